#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/event.h"

#include <winsock2.h>

#include <memory>
#include <string>
#include <string_view>

namespace standin
{

// A TCP socket whose calls block until they are done or the stop event is set.
class Socket : qz::pkw::Noncopyable
{
public:
    using Event = qz::pkw::osdep::Event;

    // Takes the handle over. The event must outlive the socket.
    Socket(SOCKET handle, const Event& stop);
    ~Socket();

    // Answers the port. Throws std::runtime_error.
    std::uint16_t Listen(const std::string& address, std::uint16_t port);

    // Null once stopped.
    std::unique_ptr<Socket> Accept();

    // False when the peer is gone or the socket was stopped.
    bool Send(std::string_view bytes);
    bool ReceiveMore(std::string& received);

    // Tells the peer that nothing follows.
    void FinishSending() noexcept;

    // False when stopped meanwhile.
    bool Pause(DWORD milliseconds) const { return !m_stop.Wait(milliseconds); }

private:
    bool WaitForActivity();

    SOCKET m_handle;
    const Event& m_stop;
    Event m_activity{qz::pkw::osdep::ResetMode::Auto};
};

} // namespace standin
