#include "devices/manager/pass_lock.h"

#include "framework/module/module_state.h"
#include "qz/pkw/osdep/hresult.h"

#include <array>

PassLock::PassLock() : m_mutex(::CreateMutexW(nullptr, FALSE, nullptr))
{
    if (!m_mutex)
        ThrowHResult(HRESULT_FROM_WIN32(::GetLastError()));
}

void PassLock::Lock()
{
    WaitUnlessShuttingDown(m_mutex.Get());
}

void PassLock::Unlock() noexcept
{
    ::ReleaseMutex(m_mutex.Get());
}

void WaitUnlessShuttingDown(HANDLE object)
{
    if (::WaitForSingleObject(object, 0) == WAIT_OBJECT_0)
        return;

    const std::array handles{object, GetShutdownEvent().Handle()};
    if (WaitForObjectsPumpingMessages(handles, std::nullopt, qz::pkw::osdep::UserInput::Drop) != WAIT_OBJECT_0)
        ThrowHResult(E_ABORT);
}
