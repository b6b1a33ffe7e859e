#include "tests/support/host/host_program.h"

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

HWND HostProgram::MainWindow() const
{
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT))
    {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == ::GetProcessId(m_process.Get()) && ::IsWindowVisible(window) && !::GetWindow(window, GW_OWNER))
            return window;
    }
    return nullptr;
}

ProgramResult HostProgram::Wait() const
{
    if (::WaitForSingleObject(m_process.Get(), PatienceMilliseconds) != WAIT_OBJECT_0)
        throw std::runtime_error("qzzvx.exe did not end, after this output:\n" + m_streams.Read(L"output"));

    DWORD status = 0;
    ::GetExitCodeProcess(m_process.Get(), &status);
    return {status, m_streams.Read(L"output"), m_streams.Read(L"errors")};
}

} // namespace zx::test
