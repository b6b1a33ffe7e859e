#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/reg_key.h"
#include "standins/machine/redirected_registry.h"

#include <gmock/gmock.h>

namespace
{

using namespace qz::pkw::osdep;
using namespace std::string_view_literals;
using qz::pkw::exception::InvalidOperation;
using testing::EndsWith;

constexpr const wchar_t* Installer = L"Software\\Qzarnel\\Common\\Installer";

TEST(Registry, OpensKeysBelowTheBaseAndCreatesThemOnlyWhenAsked)
{
    const RedirectedRegistry registry;
    EXPECT_THROW(RegKey(RegRoot::LocalMachine, L"New"), WinError);
    EXPECT_NO_THROW(RegKey(RegRoot::LocalMachine, L"New", {.readOnly = false, .create = true}));
    EXPECT_NO_THROW(RegKey(RegRoot::LocalMachineAlias, L"Software\\Qzarnel\\New", {.base = L""}));
    EXPECT_THROW(RegKey(RegRoot{5}, L"New"), WinError);
}

TEST(Registry, ReadsValuesOfTheRightTypeAndSizeOnly)
{
    const RedirectedRegistry registry;
    registry.SetString(Installer, L"", L"default");
    registry.SetValue(Installer, L"ragged", REG_EXPAND_SZ, "%\0a\0%\0x"sv);
    registry.SetDword(Installer, L"number", 7);
    registry.SetValue(Installer, L"short", REG_DWORD, "12");
    registry.SetValue(Installer, L"long", REG_DWORD, "12345");
    registry.SetValue(Installer, L"binary", REG_BINARY, "1234");

    const RegKey key(RegRoot::LocalMachine, L"Common\\Installer");
    EXPECT_STREQ(key.GetString(L"").Data(), L"default");
    EXPECT_STREQ(key.GetString(L"ragged").Data(), L"%a%");
    EXPECT_THROW(key.GetString(L"number"), InvalidOperation);
    EXPECT_THROW(key.GetString(L"none"), WinError);

    EXPECT_EQ(key.GetRequiredDword(L"number"), 7U);
    EXPECT_EQ(key.GetDword(L"number", 3), 7U);
    EXPECT_THROW(key.GetRequiredDword(L"none"), WinError);
    for (const wchar_t* name : {L"short", L"long", L"binary"})
    {
        EXPECT_THROW(key.GetRequiredDword(name), InvalidOperation) << name;
        EXPECT_EQ(key.GetDword(name, 3), 3U) << name;
    }
}

TEST(Registry, NamesTheSharedFoldersOrLeavesThemToTheSystem)
{
    EXPECT_THAT(NarrowString(GetCommonAppDataDirectory()).Data(), EndsWith("\\Qzarnel"));
    EXPECT_THAT(NarrowString(GetQZSharedDir()).Data(), EndsWith("\\Qzarnel\\Shared"));

    const RedirectedRegistry registry;
    registry.SetString(Installer, L"QZPUBAPPDATADIR", L"D:\\Data\\");
    EXPECT_STREQ(GetCommonAppDataDirectory().Data(), L"D:\\Data\\");

    registry.SetString(Installer, L"QZDIR", L"D:\\Qz");
    registry.SetDword(Installer, L"QZSHAREDDIR", 1);
    EXPECT_STREQ(GetQZSharedDir().Data(), L"D:\\Qz\\Shared");
    registry.SetString(Installer, L"QZSHAREDDIR", L"E:\\Common");
    EXPECT_STREQ(GetQZSharedDir().Data(), L"E:\\Common");
}

} // namespace
