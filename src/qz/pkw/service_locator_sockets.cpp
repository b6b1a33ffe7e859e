#include "qz/pkw/service_locator_sockets.h"

#include "qz/pkw/osdep/critical_section.h"
#include "qz/pkw/osdep/socket_init.h"
#include "qz/pkw/service_locator.h"

#include <utility>

using namespace qz::pkw::osdep;

namespace
{

class SocketLibrary
{
public:
    bool Startup() noexcept
    {
        const CriticalSectionGuard guard(m_lock);
        if (m_references == 0)
        {
            WSADATA data;
            if (!m_started && ::WSAStartup(WinsockVersion, &data) != 0)
                return false;
            m_started = true;

            if (m_auxiliary == INVALID_SOCKET)
                m_auxiliary = ::socket(AF_INET, SOCK_STREAM, 0);
            if (m_auxiliary == INVALID_SOCKET)
            {
                Stop();
                return false;
            }
        }
        ++m_references;
        return true;
    }

    bool Cleanup() noexcept
    {
        const CriticalSectionGuard guard(m_lock);
        if (m_references == 0)
            return false;
        if (m_references == 1)
        {
            if (m_auxiliary == INVALID_SOCKET)
                return false;
            ::closesocket(std::exchange(m_auxiliary, INVALID_SOCKET));
            if (!Stop())
                return false;
        }
        --m_references;
        return true;
    }

    SOCKET AuxiliarySocket() noexcept
    {
        const CriticalSectionGuard guard(m_lock);
        return m_auxiliary;
    }

private:
    bool Stop() noexcept
    {
        m_started = m_started && ::WSACleanup() != 0;
        return !m_started;
    }

    // Guards the members that follow.
    CriticalSection m_lock;
    std::uint32_t m_references = 0;
    bool m_started = false;
    SOCKET m_auxiliary = INVALID_SOCKET;
};

SocketLibrary socketLibrary;

} // namespace

bool SvcLocSocketsStartup() noexcept
{
    return socketLibrary.Startup();
}

bool SvcLocSocketsCleanup() noexcept
{
    return socketLibrary.Cleanup();
}

SOCKET SvcLocAuxiliarySocket() noexcept
{
    return socketLibrary.AuxiliarySocket();
}
