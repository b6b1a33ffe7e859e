#include "qz/pkw/service_locator.h"
#include "standins/server/service_locator.h"

#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <future>

namespace
{

using standin::HttpReply;
using standin::HttpServer;
using standin::ServerFault;
using testing::ElementsAre;

constexpr char Host[] = "127.0.0.2";
constexpr int Patience = 60000;

class ServiceLocatorClient : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SvcLocSocketsStartup()); }

    // This also drops the references that waits leave behind.
    void TearDown() override
    {
        while (SvcLocSocketsCleanup())
        {
        }
    }

    // "https:443", or the result code.
    static std::string WebServer(const char* host, SvcLocMode mode)
    {
        std::uint16_t port = 0;
        std::array<char, SvcLocSchemeSize> scheme{};
        const SvcLocResult result = SvcLocGetWebServerPort(host, mode, &port, scheme.data());
        return result == SvcLocResult::Found ? scheme.data() + (":" + std::to_string(port))
                                             : std::to_string(static_cast<int>(result));
    }
};

TEST_F(ServiceLocatorClient, AsksForTheSchemesInTheOrderOfTheMode)
{
    standin::ServiceLocator locator(Host);
    const auto allModes = [] {
        return std::vector{WebServer(Host, SvcLocMode::PreferHttps), WebServer(Host, SvcLocMode::PreferHttp),
                           WebServer(Host, SvcLocMode::HttpsOnly), WebServer(Host, SvcLocMode::HttpOnly)};
    };

    EXPECT_THAT(allModes(), testing::Each("-2"));
    locator.Register(SvcLocWebServerHttpPath, 80);
    EXPECT_THAT(allModes(), ElementsAre("http:80", "http:80", "-2", "http:80"));
    locator.Register(SvcLocWebServerHttpsPath, 443);
    EXPECT_THAT(allModes(), ElementsAre("https:443", "http:80", "https:443", "http:80"));
    EXPECT_EQ(locator.Http().Requests().front(), "Qzarnel%2FWeb%20Servers%2FQZ%20System%20Web%20Server%2Fhttps");
}

TEST_F(ServiceLocatorClient, TellsBadArgumentsFromAnAbsentLocator)
{
    std::uint16_t port = 0;
    EXPECT_EQ(WebServer(Host, SvcLocMode::PreferHttp), "-1");
    EXPECT_EQ(WebServer("10.0.0.300", SvcLocMode::PreferHttp), "-1");
    EXPECT_EQ(WebServer(nullptr, SvcLocMode::PreferHttp), "-3");
    EXPECT_EQ(WebServer(Host, SvcLocMode{4}), "-3");
    EXPECT_EQ(SvcLocGetWebServerPort(Host, SvcLocMode::PreferHttp, &port, nullptr), SvcLocResult::BadArguments);
    EXPECT_EQ(SvcLocGetWebServerPort(Host, SvcLocMode::HttpOnly, &port, nullptr), SvcLocResult::Unreachable);
}

TEST_F(ServiceLocatorClient, TakesThePortFromTheFirstLineThatHasOne)
{
    const std::pair<std::string, int> cases[] = {
        {"Mapping=8081\r\nPort=8080\r\n", 8081},
        {"Other=1\nPort=8080 and more\n", 8080},
        {"Mapping=65616\n", 80},
        {"Port=8080", 0},
        {std::string(1022, 'x') + "\r\nPort=1\n", 1},
        {std::string(1023, 'x') + "\r\nPort=1\n", 0},
    };
    for (const auto& [body, port] : cases)
    {
        const HttpServer server("127.0.0.1", SvcLocPort, [&](auto&) { return HttpReply{.body = body}; });
        bool sent = false;
        EXPECT_EQ(SvcLocLookupPort("localhost", "a-\xE9", &sent), port) << body;
        EXPECT_TRUE(sent);
        EXPECT_THAT(server.Requests(), ElementsAre("a%2D%E9"));
    }
}

TEST_F(ServiceLocatorClient, GetsAwayFromALocatorThatMisbehaves)
{
    // Side by side, since some of them take the whole limit of a reply.
    const auto lookUp = [](const char* host, ServerFault fault) {
        return std::async(std::launch::async, [=] {
            standin::ServiceLocator locator(host);
            locator.Http().SetFault(fault);
            return WebServer(host, SvcLocMode::HttpOnly);
        });
    };
    for (auto& result :
         std::array{lookUp("127.0.0.2", ServerFault::Silent), lookUp("127.0.0.3", ServerFault::Trickle),
                    lookUp("127.0.0.4", ServerFault::Garbage), lookUp("127.0.0.5", ServerFault::Oversized)})
        EXPECT_EQ(result.get(), "-2");
}

TEST_F(ServiceLocatorClient, WaitsUntilTheServerIsReadyThoughItClosesTheConnection)
{
    std::atomic<int> probes = 0;
    const HttpServer server("127.0.0.1", SvcLocPort, [&](auto&) {
        return HttpReply{.status = ++probes == 1 ? HttpReply::ServerError : HttpReply::Ok};
    });
    EXPECT_TRUE(SvcLocWaitForServer(nullptr, 0, SvcLocNoTimeout));
    EXPECT_THAT(server.Requests(), ElementsAre("/dumpinfo", "/dumpinfo"));
}

TEST_F(ServiceLocatorClient, StopsWaitingWhenTheTimeIsUp)
{
    EXPECT_FALSE(SvcLocWaitForServer(Host, 0, 200));

    standin::ServiceLocator locator(Host);
    EXPECT_FALSE(SvcLocWaitForServer(Host, 0, 0));
    EXPECT_EQ(locator.Http().CountRequests(), 0U);
    EXPECT_TRUE(SvcLocWaitForServer(Host, 0, Patience));

    locator.Http().SetFault(ServerFault::Silent);
    EXPECT_FALSE(SvcLocWaitForServer(Host, 0, 200));
}

TEST_F(ServiceLocatorClient, CountsItsStartUps)
{
    EXPECT_TRUE(SvcLocSocketsStartup());
    EXPECT_TRUE(SvcLocSocketsCleanup());
    EXPECT_EQ(SvcLocResolveHost("localhost"), 0x7F000001U);
    EXPECT_TRUE(SvcLocSocketsCleanup());
    EXPECT_FALSE(SvcLocSocketsCleanup());
}

} // namespace
