#include "framework/store/store_library.h"
#include "tests/support/host/host_test.h"

using namespace zx::test;

namespace
{

constexpr wchar_t HostKey[] = L"Software\\Qzarnel\\Zorvex";

class StoreLibrary : public HostTest
{
protected:
    void SetUp() override
    {
        Install();
        Forget();
    }

    void Forget()
    {
        for (const wchar_t* name : {L"SelfRegisteredZxsPath", L"CurrentZxsPath", L"SelfRegisteredPath", L"CurrentPath"})
        {
            Registry().SetString(HostKey, name, L"");
            Registry().DeleteValue(HostKey, name);
        }
    }

    static HRESULT Open(ZxsLibrary& library)
    {
        HRESULT result = E_UNEXPECTED;
        const auto configuration = library.ZxsGetConfigurationCall(StoreOpen::ForBrowsing, nullptr, &result);
        EXPECT_EQ(static_cast<bool>(configuration), SUCCEEDED(result));
        return result;
    }

    const WideString m_folder{standin::Backends::LibraryFolder().c_str()};
};

} // namespace

TEST_F(StoreLibrary, IsFoundThroughAnyOfTheFourValues)
{
    const std::pair<const wchar_t*, bool> cases[] = {{L"SelfRegisteredZxsPath", false},
                                                     {L"CurrentZxsPath", false},
                                                     {L"SelfRegisteredPath", true},
                                                     {L"CurrentPath", true}};
    for (const auto& [name, namesHostFolder] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(name));
        Forget();
        Registry().SetString(HostKey, name, m_folder);
        ZxsLibrary library;
        EXPECT_EQ(Open(library), S_OK);
        EXPECT_EQ(library.GetSelfRegisteredPath().View(), namesHostFolder ? m_folder.View() : L"");
    }
}

TEST_F(StoreLibrary, WhenMissingFailsRequestsButNotTheAcquisition)
{
    ZxsLibrary library;
    EXPECT_EQ(library.AcquireZxsLibrary(), S_OK);
    EXPECT_EQ(Open(library), E_FAIL);
    library.ZxsFreeCall(nullptr);
    EXPECT_EQ(library.ReleaseZxsLibrary(), S_OK);
    EXPECT_EQ(library.ReleaseZxsLibrary(), E_FAIL);
}

TEST_F(StoreLibrary, TakesAnUnterminatedFolderAndRefusesOneThatIsTooLong)
{
    Registry().SetValue(HostKey, L"CurrentPath", REG_SZ,
                        {reinterpret_cast<const char*>(m_folder.Data()), 2 * m_folder.Length()});
    ZxsLibrary unterminated;
    EXPECT_EQ(unterminated.GetSelfRegisteredPath().View(), m_folder.View());

    // It still names the right folder, but leaves no room for the file's name.
    WideString padded = m_folder;
    while (padded.Length() < MAX_PATH - 4)
        padded += L".\\";
    Registry().SetString(HostKey, L"CurrentPath", padded);
    ZxsLibrary noRoom;
    EXPECT_EQ(Open(noRoom), E_FAIL);

    Registry().SetString(HostKey, L"CurrentPath", padded + WideString(1000, L'x'));
    EXPECT_TRUE(ZxsLibrary().GetSelfRegisteredPath().IsEmpty());
}

TEST_F(StoreLibrary, IsInitialisedOnceAndReadsTheRegistryAgainAfterTheLastRelease)
{
    Registry().SetString(HostKey, L"CurrentPath", m_folder);
    ZxsLibrary library;
    library.AcquireForModule();
    library.AcquireForModule();
    library.AcquireZxsLibrary();
    library.ReleaseForModule();
    library.ReleaseForModule();
    EXPECT_EQ(Store().Initializations(), 1);

    Calls().Fail("Store.GetConfiguration", E_ACCESSDENIED);
    EXPECT_EQ(Open(library), E_ACCESSDENIED);

    Forget();
    EXPECT_EQ(library.ReleaseZxsLibrary(), S_OK);
    EXPECT_EQ(Store().Initializations(), 0);
    EXPECT_EQ(Open(library), E_FAIL);
}
