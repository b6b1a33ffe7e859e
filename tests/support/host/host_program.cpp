#include "tests/support/host/host_program.h"

#include "standins/host/core/text.h"

#include <algorithm>
#include <array>

using namespace qz::pkw::osdep;

namespace zx::test
{
namespace
{

constexpr DWORD PatienceMilliseconds = 100'000;

UniqueHandle OpenInheritable(const WideString& path)
{
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    return AdoptFileHandle(::CreateFileW(path.Data(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherited, OPEN_ALWAYS, 0, nullptr));
}

} // namespace

HostProgram::HostProgram(const std::filesystem::path& binaries, const std::wstring& arguments, std::string_view input)
{
    const UniqueHandle in = OpenInheritable(m_streams.Write(L"input", input));
    const UniqueHandle out = OpenInheritable(m_streams.Path(L"output"));
    const UniqueHandle errors = OpenInheritable(m_streams.Path(L"errors"));
    STARTUPINFOW startup{.cb = sizeof(startup),
                         .dwFlags = STARTF_USESTDHANDLES,
                         .hStdInput = in.Get(),
                         .hStdOutput = out.Get(),
                         .hStdError = errors.Get()};

    std::wstring commandLine = L'"' + (binaries / L"qzzvx.exe").native() + L"\" " + arguments;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
        throw std::runtime_error("cannot start qzzvx.exe");
    m_process.Reset(started.hProcess);
    const UniqueHandle thread(started.hThread);
}

HostProgram::~HostProgram()
{
    ::TerminateProcess(m_process.Get(), EXIT_FAILURE);
    ::WaitForSingleObject(m_process.Get(), PatienceMilliseconds);
}

// Top-level windows, from the top of the order.
std::vector<HWND> HostProgram::VisibleWindows() const
{
    std::vector<HWND> windows;
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT))
    {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == ::GetProcessId(m_process.Get()) && ::IsWindowVisible(window))
            windows.push_back(window);
    }
    return windows;
}

HWND HostProgram::MainWindow() const
{
    const std::vector<HWND> windows = VisibleWindows();
    const auto main = std::ranges::find_if(windows, [](HWND window) { return !::GetWindow(window, GW_OWNER); });
    return main != windows.end() ? *main : nullptr;
}

std::string HostProgram::DescribeWindows() const
{
    const auto describe = [](HWND window) {
        if (!window)
            return std::string("none");
        std::array<wchar_t, MAX_PATH> className{};
        ::GetClassNameW(window, className.data(), static_cast<int>(className.size()));
        return standin::ToUtf8(className.data()) + " \"" + standin::ToUtf8(standin::WindowText(window)) + '"';
    };

    std::string titles;
    for (HWND window : VisibleWindows())
        titles += "\n  " + describe(window);
    std::string text = "Its visible windows:" + (titles.empty() ? " none" : titles);

    // Where its keyboard input goes.
    GUITHREADINFO input{.cbSize = sizeof(input)};
    if (const HWND main = MainWindow(); main && ::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &input))
    {
        text += "\nIts active window: " + describe(input.hwndActive) + "; focus: " + describe(input.hwndFocus) +
                "; capture: " + describe(input.hwndCapture) + (input.flags & GUI_INMENUMODE ? "; in a menu" : "");
    }
    return text + "\nThe foreground window: " + describe(::GetForegroundWindow());
}

ProgramResult HostProgram::Wait() const
{
    if (::WaitForSingleObject(m_process.Get(), PatienceMilliseconds) != WAIT_OBJECT_0)
    {
        throw std::runtime_error("qzzvx.exe did not end. " + DescribeWindows() + "\nIts output:\n" +
                                 m_streams.Read(L"output"));
    }

    DWORD status = 0;
    ::GetExitCodeProcess(m_process.Get(), &status);
    return {status, m_streams.Read(L"output"), m_streams.Read(L"errors")};
}

} // namespace zx::test
