#pragma once

#include "qz/pkw/noncopyable.h"

#include <winsock2.h>

namespace qz::pkw::osdep
{

inline constexpr WORD WinsockVersion = MAKEWORD(1, 1);

// Keeps Winsock started while it lives. When the start fails, the socket calls say so.
class SocketInit : Noncopyable
{
public:
    SocketInit() noexcept
    {
        WSADATA data;
        m_started = ::WSAStartup(WinsockVersion, &data) == 0;
    }

    ~SocketInit()
    {
        if (m_started)
            ::WSACleanup();
    }

private:
    bool m_started = false;
};

} // namespace qz::pkw::osdep
