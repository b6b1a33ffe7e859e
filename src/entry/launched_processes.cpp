#include "entry/launched_processes.h"

#include <algorithm>

using qz::pkw::osdep::UniqueHandle;

namespace
{

constexpr DWORD ApplicationWindowStyle = WS_VISIBLE | WS_CAPTION;
constexpr int MaxTitleLength = 1024;

struct WindowSearch
{
    DWORD processId;
    HWND window = nullptr;
};

// Keeps the last application window of the process.
BOOL CALLBACK FindLaunchedProcessWindow(HWND window, LPARAM parameter) noexcept
{
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    WINDOWINFO info{sizeof(info)};
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId == search.processId && ::GetWindowInfo(window, &info) &&
        (info.dwStyle & ApplicationWindowStyle) == ApplicationWindowStyle)
        search.window = window;
    return TRUE;
}

} // namespace

void LaunchedProcesses::Add(UniqueHandle process)
{
    const Hallmere::CqzLock lock(m_lock);
    PruneExitedProcesses();
    if (process)
        m_processes.push_back(std::move(process));
}

void LaunchedProcesses::PruneExitedProcesses()
{
    std::erase_if(m_processes,
                  [](const UniqueHandle& each) { return ::WaitForSingleObject(each.Get(), 0) == WAIT_OBJECT_0; });
}

std::vector<DWORD> LaunchedProcesses::GetRunningProcessIds()
{
    const Hallmere::CqzLock lock(m_lock);
    PruneExitedProcesses();

    // A program that runs only once may have been launched twice.
    std::vector<DWORD> ids;
    for (const UniqueHandle& process : m_processes)
    {
        const DWORD id = ::GetProcessId(process.Get());
        if (std::ranges::count(ids, id) == 0)
            ids.push_back(id);
    }
    return ids;
}

std::vector<LaunchedProcesses::Application> LaunchedProcesses::FindOpenApplications()
{
    std::vector<Application> applications;
    for (const DWORD id : GetRunningProcessIds())
    {
        WindowSearch search{id};
        ::EnumWindows(FindLaunchedProcessWindow, reinterpret_cast<LPARAM>(&search));

        wchar_t title[MaxTitleLength];
        if (search.window && ::GetWindowTextW(search.window, title, MaxTitleLength) > 0)
            applications.push_back({search.window, title});
    }
    return applications;
}
