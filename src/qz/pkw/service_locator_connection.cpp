#include "qz/pkw/service_locator_connection.h"

#include "qz/pkw/service_locator_sockets.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

using qz::pkw::osdep::Deadline;

namespace
{

// Draining only spares the peer a reset. It is not worth a wait for one that keeps the connection open.
constexpr int DrainTimeoutMs = 250;

constexpr int MillisecondsPerSecond = 1000;
constexpr int MicrosecondsPerMillisecond = 1000;
constexpr std::size_t ProbeLineSize = 512;

fd_set SetOf(std::initializer_list<SOCKET> sockets) noexcept
{
    fd_set set{};
    for (const SOCKET socket : sockets)
    {
        if (socket != INVALID_SOCKET)
            set.fd_array[set.fd_count++] = socket;
    }
    return set;
}

} // namespace

void SvcLocConnection::Open() noexcept
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    u_long nonBlocking = 1;
    if (m_socket != INVALID_SOCKET && ::ioctlsocket(m_socket, FIONBIO, &nonBlocking) != 0)
        Close();
}

void SvcLocConnection::Close() noexcept
{
    if (m_socket != INVALID_SOCKET)
        ::closesocket(std::exchange(m_socket, INVALID_SOCKET));
}

void SvcLocConnection::GracefulClose(Drain drain) noexcept
{
    if (drain == Drain::Yes)
    {
        const Deadline deadline(DrainTimeoutMs);
        char ignored = 0;
        while (deadline.HasTimeLeft() && Receive({&ignored, 1}, deadline.Remaining()) == 1)
        {
        }
    }
    Close();
}

SvcLocConnection::WaitResult SvcLocConnection::Wait(Direction direction, int timeoutMs) const noexcept
{
    if (m_socket == INVALID_SOCKET)
        return WaitResult::Error;

    const bool reading = direction == Direction::Read;
    if (reading && !m_unread.empty())
        return WaitResult::Ready;

    const SOCKET auxiliary = SvcLocAuxiliarySocket();
    fd_set readable = SetOf({auxiliary, reading ? m_socket : INVALID_SOCKET});
    fd_set writable = SetOf({reading ? INVALID_SOCKET : m_socket});
    fd_set failed = SetOf({auxiliary, m_socket});
    timeval timeout{timeoutMs / MillisecondsPerSecond, timeoutMs % MillisecondsPerSecond * MicrosecondsPerMillisecond};

    const int count = ::select(0, &readable, &writable, &failed, timeoutMs < 0 ? nullptr : &timeout);
    if (count == 0)
        return WaitResult::TimedOut;
    if (count == SOCKET_ERROR || FD_ISSET(auxiliary, &readable) || FD_ISSET(auxiliary, &failed))
        return WaitResult::Aborted;
    return FD_ISSET(m_socket, reading ? &readable : &writable) ? WaitResult::Ready : WaitResult::Error;
}

bool SvcLocConnection::Connect(std::uint32_t address, std::uint16_t port, int timeoutMs) noexcept
{
    if (m_socket == INVALID_SOCKET || address == 0)
        return false;

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = ::htonl(address);
    peer.sin_port = ::htons(port);
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return true;
    if (::WSAGetLastError() != WSAEWOULDBLOCK)
        return false;
    if (WaitWritable(timeoutMs))
        return true;
    Close();
    return false;
}

template <class Byte, class Move>
int SvcLocConnection::Transfer(Direction direction, std::span<Byte> bytes, int timeoutMs, Move move) noexcept
{
    const Deadline deadline(timeoutMs);
    const int length = static_cast<int>(bytes.size());
    int moved = 0;
    while (moved < length)
    {
        const WaitResult wait = Wait(direction, deadline.Remaining());
        if (wait == WaitResult::TimedOut)
            break;

        const int count = wait == WaitResult::Ready ? move(bytes.data() + moved, length - moved) : 0;
        if (count < 1)
        {
            m_ended = true;
            break;
        }
        moved += count;
        if (deadline.HasPassed())
            break;
    }
    return moved;
}

int SvcLocConnection::Send(std::span<const char> bytes, int timeoutMs) noexcept
{
    return Transfer(Direction::Write, bytes, timeoutMs,
                    [this](const char* data, int length) { return ::send(m_socket, data, length, 0); });
}

int SvcLocConnection::Receive(std::span<char> buffer, int timeoutMs) noexcept
{
    if (m_replyDeadline.HasPassed())
        return 0;
    return Transfer(Direction::Read, buffer, m_replyDeadline.Clip(timeoutMs),
                    [this](char* data, int length) { return ReceiveBuffered(data, length); });
}

// Replies are read byte by byte. With two system calls for each, a busy machine could not finish one in time.
int SvcLocConnection::ReceiveBuffered(char* data, int length) noexcept
{
    if (m_unread.empty())
    {
        const int count = ::recv(m_socket, m_readAhead.data(), ReadAheadSize, 0);
        if (count < 1)
            return count;
        m_unread = {m_readAhead.data(), static_cast<std::size_t>(count)};
    }
    const std::size_t count = m_unread.copy(data, static_cast<std::size_t>(length));
    m_unread.remove_prefix(count);
    return static_cast<int>(count);
}

bool SvcLocConnection::SendString(const char* text, int timeoutMs) noexcept
{
    const std::string_view bytes(text);
    return std::cmp_equal(Send(bytes, timeoutMs), bytes.size());
}

bool SvcLocConnection::ReadLine(std::span<char> buffer, int timeoutMs) noexcept
{
    std::size_t length = 0;
    char byte = 0;
    while (length + 1 < buffer.size() && Receive({&byte, 1}, timeoutMs) == 1)
    {
        if (byte == '\n')
        {
            buffer[length] = '\0';
            return true;
        }
        if (byte != '\r')
            buffer[length++] = byte;
    }
    return false;
}

bool SvcLocProbeServer(SvcLocConnection& connection, int timeoutMs) noexcept
{
    connection.LimitReply(timeoutMs);
    std::array<char, ProbeLineSize> statusLine{};
    return connection.SendString("GET /dumpinfo HTTP/1.1\r\n\r\n", timeoutMs) &&
           connection.ReadLine(statusLine, timeoutMs) && std::strstr(statusLine.data(), "200 ");
}
