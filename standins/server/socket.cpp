#include "standins/server/socket.h"

#include <array>
#include <stdexcept>

namespace standin
{
namespace
{

constexpr std::size_t ReceiveBlockSize = 4096;
constexpr u_char LoopbackNetwork = 127;

// Now and then Wine stops reporting new connections of a listening socket, so a wait ends after this in any case and
// the caller tries again.
constexpr DWORD RetryIntervalMs = 250;

bool WouldBlock() noexcept
{
    return ::WSAGetLastError() == WSAEWOULDBLOCK;
}

[[noreturn]] void ThrowCannotListen(const std::string& address, std::uint16_t port, const std::string& reason)
{
    throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + ": " + reason);
}

} // namespace

Socket::Socket(SOCKET handle, const Event& stop) : m_handle(handle), m_stop(stop)
{
    ::WSAEventSelect(m_handle, m_activity.Handle(), FD_ACCEPT | FD_READ | FD_WRITE | FD_CLOSE);
}

Socket::~Socket()
{
    ::closesocket(m_handle);
}

std::uint16_t Socket::Listen(const std::string& address, std::uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = ::inet_addr(address.c_str());
    local.sin_port = ::htons(port);
    if (local.sin_addr.s_net != LoopbackNetwork)
        ThrowCannotListen(address, port, "that is no loopback address (127.x.x.x)");

    auto* const name = reinterpret_cast<sockaddr*>(&local);
    int size = sizeof local;
    if (::bind(m_handle, name, size) != 0 || ::listen(m_handle, SOMAXCONN) != 0 ||
        ::getsockname(m_handle, name, &size) != 0)
    {
        const int error = ::WSAGetLastError();
        ThrowCannotListen(address, port,
                          error == WSAEADDRINUSE || error == WSAEACCES ? "the port is taken"
                                                                       : "socket error " + std::to_string(error));
    }
    return ::ntohs(local.sin_port);
}

std::unique_ptr<Socket> Socket::Accept()
{
    do
    {
        if (const SOCKET peer = ::accept(m_handle, nullptr, nullptr); peer != INVALID_SOCKET)
            return std::make_unique<Socket>(peer, m_stop);
    } while (WaitForActivity());
    return nullptr;
}

bool Socket::Send(std::string_view bytes)
{
    while (!bytes.empty())
    {
        const int count = ::send(m_handle, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (count > 0)
            bytes.remove_prefix(static_cast<std::size_t>(count));
        else if (!WouldBlock() || !WaitForActivity())
            return false;
    }
    return true;
}

bool Socket::ReceiveMore(std::string& received)
{
    std::array<char, ReceiveBlockSize> block{};
    while (!m_stop.IsSet())
    {
        const int count = ::recv(m_handle, block.data(), block.size(), 0);
        if (count >= 0)
        {
            received.append(block.data(), static_cast<std::size_t>(count));
            return count > 0;
        }
        if (!WouldBlock() || !WaitForActivity())
            break;
    }
    return false;
}

void Socket::FinishSending() noexcept
{
    ::shutdown(m_handle, SD_SEND);
}

bool Socket::WaitForActivity()
{
    const std::array handles{m_stop.Handle(), m_activity.Handle()};
    const DWORD woken = ::WaitForMultipleObjects(handles.size(), handles.data(), FALSE, RetryIntervalMs);
    if (woken != WAIT_OBJECT_0 + 1)
        return woken == WAIT_TIMEOUT;
    WSANETWORKEVENTS events;
    return ::WSAEnumNetworkEvents(m_handle, nullptr, &events) == 0;
}

} // namespace standin
