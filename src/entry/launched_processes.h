#pragma once

#include "qz/pkw/osdep/sync_object.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/string.h"

#include <vector>

// The applications that the module started and that still run. Any thread may call it.
class LaunchedProcesses
{
public:
    struct Application
    {
        HWND window;
        WideString title;
    };

    void Add(qz::pkw::osdep::UniqueHandle process);

    // Those that show a window with a title, in the order of their launch.
    std::vector<Application> FindOpenApplications();

private:
    void PruneExitedProcesses();
    std::vector<DWORD> GetRunningProcessIds();

    Hallmere::CqzCS m_lock;
    std::vector<qz::pkw::osdep::UniqueHandle> m_processes;
};
