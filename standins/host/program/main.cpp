#include "qz/pkw/scope_exit.h"
#include "standins/host/core/text.h"
#include "standins/host/program/document_check.h"
#include "standins/host/script/console.h"
#include "standins/host/script/script_runner.h"
#include "standins/host/window/host_window.h"

#include <fstream>
#include <iostream>

namespace fs = std::filesystem;
using namespace standin;

namespace
{

constexpr wchar_t Usage[] = L"usage: qzzvx --system DIR [--script FILE]\n"
                            L"  --system DIR   the folder with system.json and uixml/sysconfig\n"
                            L"  --script FILE  take the steps from a file (- for standard input) and open no window\n";

constexpr int ExitUsage = 2;

class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const std::wstring& problem) : std::runtime_error(ToUtf8(problem + L"; try --help")) {}
};

struct Options
{
    std::optional<fs::path> system;
    std::optional<fs::path> script;
    bool help = false;
};

Options ParseOptions(std::span<wchar_t*> arguments)
{
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();)
    {
        const std::wstring option = *next++;
        if (option == L"--help" || option == L"-h")
            return {.help = true};
        if (option != L"--system" && option != L"--script")
            throw UsageError(L"there is no option " + option);
        if (next == arguments.end())
            throw UsageError(option + L" needs a value");
        (option == L"--system" ? options.system : options.script) = *next++;
    }
    if (!options.system)
        throw UsageError(L"--system is missing");
    return options;
}

// Whatever has the locator's port, perhaps another host, may answer in its place.
void Start(Host& host)
{
    Backends::Calls().SetLogging(CallScript::Logging::Nothing);
    try
    {
        host.Installed().StartLocalLocator();
    }
    catch (const std::runtime_error& error)
    {
        PrintWarning(std::string("the local service locator is not started: ") + error.what());
    }
    host.Start();
}

void Stop(Host& host)
{
    for (const std::string& leak : host.Stop())
        PrintWarning(leak);
}

int RunScript(SystemDescription system, const fs::path& path)
{
    std::ifstream file;
    if (path != L"-")
    {
        file.open(path, std::ios::binary);
        if (!file)
            throw std::runtime_error("cannot read the script " + ToUtf8(path.native()));
    }

    ScriptRunner runner;
    Host host(std::move(system), runner.Front());
    Start(host);
    const bool succeeded = runner.Run(host, file.is_open() ? file : std::cin);
    host.ConfirmExit(true);
    Stop(host);
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

std::unique_ptr<HostWindow> OpenWindow()
{
    std::unique_ptr<HostWindow> window;
    if (FAILED(HostCall([&] { window = std::make_unique<HostWindow>(); })))
        throw std::runtime_error("cannot open a window; under Wine, DISPLAY must name a running X server");
    return window;
}

int RunWindow(SystemDescription system)
{
    const std::unique_ptr<HostWindow> window = OpenWindow();
    Host host(std::move(system), window->Front());
    Start(host);
    host.Installed().StartLocalWebServer();
    window->Run(host);
    Stop(host);
    return EXIT_SUCCESS;
}

int Run(const Options& options)
{
    if (options.help)
    {
        Print(Usage);
        return EXIT_SUCCESS;
    }

    SystemDescription system = ReadSystemFolder(*options.system);
    for (const std::string& fault : FindDocumentFaults(system))
        PrintWarning(fault);

    ThrowIfFailed(::OleInitialize(nullptr));
    const qz::pkw::ScopeExit ole(::OleUninitialize);
    ::InitCommonControls();
    return options.script ? RunScript(std::move(system), *options.script) : RunWindow(std::move(system));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    try
    {
        return Run(ParseOptions({argv + 1, argv + argc}));
    }
    catch (const UsageError& error)
    {
        PrintError(error.what());
        return ExitUsage;
    }
    catch (const std::exception& error)
    {
        PrintError(error.what());
    }
    catch (...)
    {
        PrintError("the host failed with " + ToUtf8(ResultText(HResultFromCaughtException())));
    }
    return EXIT_FAILURE;
}
