#include "standins/server/http_server.h"

#include "qz/pkw/osdep/socket_init.h"
#include "standins/server/socket.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <future>
#include <list>
#include <mutex>
#include <optional>

namespace standin
{
namespace
{

constexpr std::size_t MaxRequestSize = 1 << 20;
constexpr std::size_t PaddingBlockSize = 1 << 16;
constexpr std::size_t GarbageSize = 1 << 12;
constexpr std::size_t OversizedBodySize = 65 << 20;
constexpr DWORD TrickleIntervalMs = 10;
constexpr std::chrono::minutes Patience(1);

// Nothing unless a whole GET request arrives.
std::optional<std::string> ReadTarget(Socket& peer)
{
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos)
    {
        if (request.size() > MaxRequestSize || !peer.ReceiveMore(request))
            return std::nullopt;
    }

    constexpr std::string_view Method = "GET ";
    if (!request.starts_with(Method))
        return std::nullopt;
    return request.substr(Method.size(), request.find_first_of(" \r", Method.size()) - Method.size());
}

std::string Head(int status, std::size_t bodySize)
{
    return "HTTP/1.1 " + std::to_string(status) + (status == HttpReply::Ok ? " OK" : " Failed") +
           "\r\nContent-Length: " + std::to_string(bodySize) + "\r\nConnection: close\r\n\r\n";
}

void Trickle(Socket& peer, std::string_view reply)
{
    for (std::size_t i = 0; peer.Send(i < reply.size() ? reply.substr(i, 1) : "\n"); ++i)
    {
        if (!peer.Pause(TrickleIntervalMs))
            return;
    }
}

void SendOversized(Socket& peer, const HttpReply& reply)
{
    const std::string padding(PaddingBlockSize, ' ');
    bool sending = peer.Send(Head(reply.status, reply.body.size() + OversizedBodySize) + reply.body);
    for (std::size_t sent = 0; sending && sent < OversizedBodySize; sent += padding.size())
        sending = peer.Send(padding);
}

// Every byte value in a scrambled order, over and over.
std::string Garbage()
{
    constexpr std::size_t Stride = 167;
    std::string bytes(GarbageSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i + 1) * Stride);
    return bytes;
}

void SendReply(Socket& peer, const HttpReply& reply, ServerFault fault)
{
    const std::string head = Head(reply.status, reply.body.size());
    switch (fault)
    {
    case ServerFault::Silent:
        return;
    case ServerFault::Stall:
        peer.Send(head + reply.body.substr(0, reply.body.size() / 2));
        return;
    case ServerFault::None:
        peer.Send(head + reply.body);
        break;
    case ServerFault::Trickle:
        Trickle(peer, head + reply.body);
        break;
    case ServerFault::Garbage:
        peer.Send(Garbage());
        break;
    case ServerFault::Error:
        peer.Send(Head(HttpReply::ServerError, 0));
        break;
    case ServerFault::Oversized:
        SendOversized(peer, reply);
        break;
    }
    peer.FinishSending();
}

} // namespace

class HttpServer::Listener
{
public:
    Listener(const std::string& address, std::uint16_t port, Handler handler)
        : address(address), m_handler(std::move(handler)), m_socket(::socket(AF_INET, SOCK_STREAM, 0), m_stop)
    {
        this->port = m_socket.Listen(address, port);
        m_acceptor = std::async(std::launch::async, [this] { AcceptConnections(); });
    }

    ~Listener() { m_stop.Set(); }

    const std::string address;
    std::uint16_t port = 0;

    // The mutex guards the two members that follow it.
    std::condition_variable requestArrived;
    std::mutex mutex;
    ServerFault fault = ServerFault::None;
    std::vector<std::string> requests;

private:
    void AcceptConnections()
    {
        // Destroying one of these futures waits for its thread.
        std::list<std::future<void>> connections;
        while (std::shared_ptr<Socket> peer = m_socket.Accept())
        {
            connections.remove_if(
                [](const auto& done) { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
            connections.push_back(
                std::async(std::launch::async, [this, peer]() mutable { Serve(*std::exchange(peer, nullptr)); }));
        }
    }

    void Serve(Socket& peer)
    {
        const std::optional<std::string> target = ReadTarget(peer);
        if (!target)
            return;

        const ServerFault currentFault = Record(*target);
        SendReply(peer, Answer(*target), currentFault);

        // Closing before the client does could reset the connection and cost it the end of the reply.
        for (std::string ignored; peer.ReceiveMore(ignored);)
            ignored.clear();
    }

    ServerFault Record(const std::string& target)
    {
        const std::lock_guard lock(mutex);
        requests.push_back(target);
        requestArrived.notify_all();
        return fault;
    }

    HttpReply Answer(const std::string& target) const
    {
        try
        {
            return m_handler(target);
        }
        catch (const std::exception& error)
        {
            return {HttpReply::ServerError, error.what()};
        }
    }

    const qz::pkw::osdep::SocketInit m_sockets;
    const Handler m_handler;
    Socket::Event m_stop{qz::pkw::osdep::ResetMode::Manual};
    Socket m_socket;
    std::future<void> m_acceptor;
};

HttpServer::HttpServer(const std::string& address, std::uint16_t port, Handler handler)
    : m_listener(std::make_unique<Listener>(address, port, std::move(handler)))
{
}

HttpServer::~HttpServer() = default;

const std::string& HttpServer::Address() const noexcept
{
    return m_listener->address;
}

std::uint16_t HttpServer::Port() const noexcept
{
    return m_listener->port;
}

void HttpServer::SetFault(ServerFault fault)
{
    const std::lock_guard lock(m_listener->mutex);
    m_listener->fault = fault;
}

std::vector<std::string> HttpServer::Requests() const
{
    const std::lock_guard lock(m_listener->mutex);
    return m_listener->requests;
}

std::size_t HttpServer::CountRequests(std::string_view targetPrefix) const
{
    return static_cast<std::size_t>(
        std::ranges::count_if(Requests(), [&](const std::string& target) { return target.starts_with(targetPrefix); }));
}

bool HttpServer::WaitForRequests(std::size_t count) const
{
    std::unique_lock lock(m_listener->mutex);
    return m_listener->requestArrived.wait_for(lock, Patience, [&] { return m_listener->requests.size() >= count; });
}

std::string PercentDecode(std::string_view text)
{
    constexpr int Hexadecimal = 16;
    std::string decoded;
    while (!text.empty())
    {
        const std::string_view digits = text.substr(1, 2);
        unsigned char byte = 0;
        const bool escaped = text.front() == '%' && digits.size() == 2 &&
                             std::from_chars(digits.begin(), digits.end(), byte, Hexadecimal).ptr == digits.end();
        decoded += escaped ? static_cast<char>(byte) : text.front();
        text.remove_prefix(escaped ? 1 + digits.size() : 1);
    }
    return decoded;
}

} // namespace standin
