#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/deadline.h"

#include <winsock2.h>

#include <array>
#include <span>
#include <string_view>

// One non-blocking TCP connection of the service-locator client. Time-outs are milliseconds, negative for no limit.
class SvcLocConnection : qz::pkw::Noncopyable
{
public:
    enum class Direction
    {
        Read,
        Write
    };

    enum class WaitResult
    {
        Ready,
        Error,
        TimedOut,
        Aborted // the socket library is going away
    };

    enum class Drain
    {
        No,
        Yes
    };

    SvcLocConnection() noexcept { Open(); }
    ~SvcLocConnection() { Close(); }

    // The address is in host byte order.
    bool Connect(std::uint32_t address, std::uint16_t port, int timeoutMs) noexcept;

    // Bounds all the receiving that follows, so that a peer cannot hold the caller by sending without end.
    void LimitReply(int timeoutMs) noexcept { m_replyDeadline = qz::pkw::osdep::Deadline(timeoutMs); }

    // Each answers the number of bytes moved.
    int Send(std::span<const char> bytes, int timeoutMs) noexcept;
    int Receive(std::span<char> buffer, int timeoutMs) noexcept;

    bool SendString(const char* text, int timeoutMs) noexcept;

    // Stores a terminated line without CR and LF. The time-out holds for each byte. A line that does not fit fails.
    bool ReadLine(std::span<char> buffer, int timeoutMs) noexcept;

    // False once the peer has closed or reset the connection.
    bool IsAlive() const noexcept { return m_socket != INVALID_SOCKET && !m_ended; }

    void GracefulClose(Drain drain) noexcept;
    void Close() noexcept;

    WaitResult Wait(Direction direction, int timeoutMs) const noexcept;
    bool WaitReadable(int timeoutMs) const noexcept { return Wait(Direction::Read, timeoutMs) == WaitResult::Ready; }
    bool WaitWritable(int timeoutMs) const noexcept { return Wait(Direction::Write, timeoutMs) == WaitResult::Ready; }

private:
    static constexpr std::size_t ReadAheadSize = 512;

    void Open() noexcept;
    int ReceiveBuffered(char* data, int length) noexcept;

    template <class Byte, class Move>
    int Transfer(Direction direction, std::span<Byte> bytes, int timeoutMs, Move move) noexcept;

    SOCKET m_socket = INVALID_SOCKET;
    bool m_ended = false;
    std::array<char, ReadAheadSize> m_readAhead{};
    std::string_view m_unread; // of m_readAhead
    qz::pkw::osdep::Deadline m_replyDeadline;
};

// Whether the server at the other end answers "/dumpinfo" with status 200.
bool SvcLocProbeServer(SvcLocConnection& connection, int timeoutMs) noexcept;
