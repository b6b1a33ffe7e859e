#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/shared_library.h"
#include "sdk/remote_system.h"
#include "standins/machine/redirected_registry.h"
#include "standins/system/system_description.h"

#include <gtest/gtest.h>

TEST(WebServerPortStandin, AnswersWhatTheSystemFolderInstalls)
{
    const qz::pkw::osdep::SharedLibrary library(L"zxRmCfg.dll");
    const auto getPort = library.GetFunction<decltype(&zxrcGetSystemWebServerPort)>("zxrcGetSystemWebServerPort");
    const RedirectedRegistry registry;
    UINT16 port = 0;
    BstrHolder scheme;
    EXPECT_TRUE(FAILED(getPort("localhost", &port, scheme.Put())));

    constexpr char System[] = R"({"registry": {"Software\\Qzarnel\\WebServer": {"Port": 8443, "Scheme": "https"}}})";
    standin::InstallRegistryKeys(standin::ParseSystem(System).registry);
    EXPECT_EQ(getPort("localhost", &port, scheme.Put()), S_OK);
    EXPECT_EQ(port, 8443);
    EXPECT_EQ(scheme.View(), L"https");
}
