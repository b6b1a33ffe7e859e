#pragma once

#include "qz/pkw/noncopyable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace standin
{

// How a server misbehaves.
enum class ServerFault
{
    None,
    Silent,    // takes the request and sends nothing until the client or the server gives up
    Stall,     // sends the head and half of the body, then nothing
    Trickle,   // sends the reply a byte at a time, and then line feeds for ever
    Garbage,   // sends bytes that are no HTTP
    Error,     // answers 500
    Oversized, // sends the body followed by blanks, 65 MB in all
};

struct HttpReply
{
    static constexpr int Ok = 200;
    static constexpr int BadRequest = 400;
    static constexpr int NotFound = 404;
    static constexpr int ServerError = 500;

    int status = Ok;
    std::string body;
};

// Answers GET requests on a loopback address, each connection on a thread of its own. Thread-safe.
class HttpServer : qz::pkw::Noncopyable
{
public:
    using Handler = std::function<HttpReply(const std::string& target)>;

    static constexpr std::uint16_t AnyPort = 0;

    // Listens when it returns. Throws std::runtime_error, naming address and port, when it cannot.
    HttpServer(const std::string& address, std::uint16_t port, Handler handler);

    // Drops the open connections.
    ~HttpServer();

    const std::string& Address() const noexcept;
    std::uint16_t Port() const noexcept;

    // Holds for the requests that arrive afterwards.
    void SetFault(ServerFault fault);

    // The targets requested so far, as they were sent. A request is listed before it is answered.
    std::vector<std::string> Requests() const;
    std::size_t CountRequests(std::string_view targetPrefix = {}) const;

    // Blocks until that many requests have arrived. False after a minute.
    bool WaitForRequests(std::size_t count) const;

private:
    class Listener;
    std::unique_ptr<Listener> m_listener;
};

std::string PercentDecode(std::string_view text);

} // namespace standin
