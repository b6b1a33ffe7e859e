#include "qz/pkw/curl_loader.h"
#include "qz/pkw/osdep/shared_library.h"
#include "standins/server/system_web_server.h"
#include "tests/support/shared_folder.h"
#include "tests/support/tls_front.h"

#include <gmock/gmock.h>

namespace
{

using namespace CurlLoader;
using qz::pkw::osdep::SharedLibrary;
using standin::ServerFault;
using testing::HasSubstr;

struct Transfer
{
    int result = 0;
    long status = 0;
    std::string body;
    std::string error = std::string(256, '\0');
};

Transfer Get(const std::string& url, long stallSeconds = 60)
{
    constexpr std::size_t BodyLimit = 1 << 20;
    constexpr Option ErrorBuffer{10010};
    const WriteCallback append = [](char* data, std::size_t size, std::size_t count, void* body) {
        return static_cast<std::string*>(body)->append(data, size * count).size() > BodyLimit ? 0 : size * count;
    };

    Transfer transfer;
    const UniqueEasy easy(EasyInit());
    EasySetopt(easy.Get(), Option::Url, url.c_str());
    EasySetopt(easy.Get(), Option::WriteFunction, append);
    EasySetopt(easy.Get(), Option::WriteData, &transfer.body);
    EasySetopt(easy.Get(), ErrorBuffer, transfer.error.data());
    EasySetopt(easy.Get(), Option::LowSpeedLimit, 100L);
    EasySetopt(easy.Get(), Option::LowSpeedTime, stallSeconds);
    transfer.result = EasyPerform(easy.Get());
    EasyGetinfo(easy.Get(), Info::ResponseCode, &transfer.status);
    return transfer;
}

class HttpClientLoader : public testing::Test
{
protected:
    int SslUsers() const { return m_ssl.GetFunction<int (*)()>("QZSSLINIT_UserCount")(); }

    SharedFolder m_shared;
    SharedLibrary m_ssl{m_shared.Files().Path(L"qzssl\\qzsslinit.dll")};
};

TEST_F(HttpClientLoader, LoadsOnceOnFirstUse)
{
    EXPECT_EQ(EasyPerform(nullptr), FailedInit);
    EXPECT_EQ(SslUsers(), 0);

    EXPECT_TRUE(UniqueEasy(EasyInit()));
    EXPECT_TRUE(UniqueEasy(EasyInit()));
    EXPECT_EQ(SslUsers(), 1);
}

TEST_F(HttpClientLoader, LeavesNothingBehindAfterAFailedLoadAndTriesAgain)
{
    const auto client = m_shared.Path() / "qzcurl" / "lumbrex.dll";
    std::filesystem::remove(client);
    EXPECT_EQ(EasyInit(), nullptr);

    // A library without the entry points.
    std::filesystem::copy_file(m_shared.Path() / "qzssl" / "qzsslinit.dll", client);
    EXPECT_EQ(EasyInit(), nullptr);
    EXPECT_EQ(::GetModuleHandleW(client.c_str()), nullptr);
    EXPECT_EQ(SslUsers(), 0);
    EXPECT_EQ(EasySetopt(nullptr, Option::Url, ""), FailedInit);

    m_ssl.Unload();
    standin::InstallHttpClient(m_shared.Path());
    EXPECT_TRUE(UniqueEasy(EasyInit()));
}

class StandInWebServer : public testing::Test
{
protected:
    Transfer Request(const std::string& target) const { return Get(m_target.web.Url() + target); }

    SharedFolder m_shared;
    TempFolder m_documents;
    standin::TargetServer m_target{"127.0.0.2", m_documents.Path().View()};
};

TEST_F(StandInWebServer, JoinsTheFilesOfItsFolder)
{
    m_documents.Write(L"a&b.binding.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<u:binding/>");
    m_documents.Write(L"a&b.def.xml", "<?xml version=\"1.0\"?><item/>\n");
    m_documents.Write(L"a&b.const.xml", "<neutral/>");
    m_documents.Write(L"a&b.const.zh-Hans.xml", "<hans/>");
    m_documents.Write(L"c.def.xml", "<item/>");
    m_documents.Write(L"sub\\d.def.xml", "<item/>");

    EXPECT_EQ(Request("/qzsysapi/itembindings").body, "<allbindings><u:binding id=\"a&#38;b\"/>\n</allbindings>");
    EXPECT_EQ(Request("/qzsysapi/itemdefs?items=a%26b,c&loc=zh-SG").body,
              "<definitions><item id=\"a&#38;b\"/>\n<hans/>\n<item id=\"c\"/>\n</definitions>");
    EXPECT_THAT(Request("/qzsysapi/itemdefs?items=a%26b&loc=de-AT").body, HasSubstr("<neutral/>"));
    EXPECT_EQ(Request("/qzsysapi/itemdefs?items=c,missing&loc=en").status, 404);
    EXPECT_EQ(Request("/qzsysapi/itemdefs?items=sub%5Cd&loc=en").status, 404);
    EXPECT_EQ(m_target.web.Http().CountRequests(standin::DefinitionsTarget), 4U);
}

TEST_F(StandInWebServer, FailsAsItIsTold)
{
    constexpr int WriteError = 23;
    constexpr int TimedOut = 28;
    m_target.web.Http().SetFault(ServerFault::Error);
    EXPECT_EQ(Request(standin::BindingsTarget).status, 500);
    m_target.web.Http().SetFault(ServerFault::Garbage);
    EXPECT_NE(Request(standin::BindingsTarget).result, Ok);
    m_target.web.Http().SetFault(ServerFault::Oversized);
    EXPECT_EQ(Request(standin::BindingsTarget).result, WriteError);
    m_target.web.Http().SetFault(ServerFault::Stall);
    EXPECT_EQ(Get(m_target.web.Url() + standin::BindingsTarget, 1).result, TimedOut);
}

TEST_F(StandInWebServer, IsReachedOverTlsOnlyWithATrustedCertificateForItsName)
{
    const TlsFront trusted(m_target.web.Http(), "127.0.0.2");
    const TlsFront untrusted(m_target.web.Http(), "127.0.0.2");
    const TlsFront misnamed(m_target.web.Http(), "other.example");
    EXPECT_NE(Get(trusted.Url()).result, Ok) << "without any authority";

    m_shared.TrustAuthority(trusted.Authority());
    m_shared.TrustAuthority(misnamed.Authority());
    EXPECT_THAT(Get(untrusted.Url()).error, HasSubstr("trust error"));
    EXPECT_THAT(Get(misnamed.Url()).error, HasSubstr("failed to match connection hostname"));
    EXPECT_EQ(m_target.web.Http().CountRequests(), 0U);

    const Transfer transfer = Get(trusted.Url() + standin::BindingsTarget);
    EXPECT_EQ(transfer.result, Ok) << transfer.error.c_str();
    EXPECT_EQ(transfer.body, "<allbindings></allbindings>");
}

TEST_F(StandInWebServer, SaysWhyItCannotListen)
{
    const auto fails = [](const char* text) { return testing::ThrowsMessage<std::runtime_error>(HasSubstr(text)); };
    EXPECT_THAT([] { standin::ServiceLocator("127.0.0.2"); }, fails("127.0.0.2:3580: the port is taken"));
    EXPECT_THAT([] { standin::ServiceLocator("0.0.0.0"); }, fails("no loopback address"));
}

} // namespace
