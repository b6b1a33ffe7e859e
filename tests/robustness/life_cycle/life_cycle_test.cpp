/*
 * Loads the module, uses it and unloads it again and again, and compares counts of system
 * resources before and after. A first test leaks one resource of each kind on purpose, to prove
 * that the counts would notice. The second installs what stays for the whole run, does some rounds
 * to fill caches, and only then takes the counts that the later rounds are measured against.
 */
#include "qz/pkw/osdep/event.h"
#include "standins/server/http_client_install.h"
#include "tests/robustness/sample_system.h"
#include "tests/robustness/settings.h"
#include "tests/support/process_census.h"

#include <cstdio>
#include <list>

using namespace qz::pkw::osdep;
using namespace standin;
using namespace zx::test;

namespace
{

// The system fills its caches of fonts, classes and libraries in the first rounds.
constexpr int WarmUpRounds = 2;

// More than the slack for handles, so that one handle lost in each round fails the test.
constexpr std::uint64_t DefaultRounds = 8;

constexpr wchar_t InstallerKey[] = L"Software\\Qzarnel\\Common\\Installer";

struct Resource
{
    const char* name;
    std::size_t (*count)();
    std::size_t slack = 0; // for what is made on first use, however long the run
};

// The counts of a census are in this order and are matched by index. The kernel handles must stay
// first, since a test reads their slack from Resources[0].
constexpr Resource Resources[] = {
    {"kernel handles", CountKernelHandles, 6},
    {"GDI objects", CountGdiObjects},
    {"windows and menus", CountWindowsAndMenus},
    {"thread storage slots", CountThreadStorageSlots},
    {"libraries", CountLibraries},
    {"heap bytes", CountHeapBytes, 4 * 1024},
};

std::vector<std::size_t> TakeCensus()
{
    std::vector<std::size_t> counts;
    for (const Resource& resource : Resources)
        counts.push_back(resource.count());
    return counts;
}

class LifeCycle : public HostTest
{
protected:
    LifeCycle() { AddSampleDocuments(m_remoteDocuments, L"target", L"target/"); }

    // As on a real machine, the libraries of others stay loaded, and the shared folder stays where it is.
    void InstallForGood()
    {
        // Held until the fixture ends, so that these libraries are in both counts and do not come
        // and go with the rounds.
        for (const wchar_t* name :
             {L"qzsysapi.dll", L"zxs.dll", L"zxsutils.dll", L"zxRmCfg.dll", L"qzerInterface.dll", SharedLibraryName})
            m_libraries.emplace_back(::LoadLibraryW((BinDir() / name).c_str()));

        Documents documents;
        AddSampleDocuments(documents, L"uixml/sysconfig", L"uixml\\sysconfig\\");
        for (const auto& [name, text] : documents)
            m_sharedFolder.Write(name.c_str(), text);
        InstallHttpClient(m_sharedFolder.Path().View());
    }

    // Exit fails when the module stays loaded.
    void LoadUseAndUnload()
    {
        Install(ReadSampleFile(L"system.json"), m_remoteDocuments);
        Registry().SetString(InstallerKey, L"QZSHAREDDIR", m_sharedFolder.Path().Data());
        StartModule();
        LoadTree();
        Use();
        Exit();
        // Records kept from round to round would add up and look like a leak of the module.
        ClearRecords();
    }

private:
    void Use()
    {
        for (const wchar_t* name : {L"My System", L"Network Devices", L"Software", L"Orvane R8 Rack", L"Dunmere"})
        {
            const NodePtr item = Select(name);
            ShowEveryView();
            MenuOf(item);
            ToolbarOf(item);
            ReportOf(item);
        }

        const NodePtr meter = Select(L"Pellin Pocket Meter");
        Do(meter, L"Self-Test");
        EXPECT_EQ(Rename(meter, L"Renamed"), S_OK);
        Answer(L"Cancel");
        Do(Item(L"Pellin Sensor Hub"), L"Delete");
        Framework().Unplug({L"ports", L"com1"});
        WaitUntilIdle();
    }

    void ShowEveryView()
    {
        // The kinds are copied first, so that no view is switched while the list of views is being
        // walked.
        std::vector<GUID> kinds;
        for (const ItemView& view : Host().Selected().Views())
            kinds.push_back(view.kind);
        for (const GUID& kind : kinds)
        {
            EXPECT_TRUE(Host().Selected().ShowView(kind));
            WaitUntilIdle();
        }
    }

    Documents m_remoteDocuments;
    TempFolder m_sharedFolder;
    // Declared after the shared folder and therefore released before it is removed.
    std::vector<UniqueModule> m_libraries;
};

TEST_F(LifeCycle, TheCensusSeesEachKindOfLeak)
{
    const std::vector<std::size_t> before = TakeCensus();

    // One event more than the slack: with a slack of 6 it takes 7, because the comparison below is
    // strict.
    std::list<Event> events;
    while (events.size() < Resources[0].slack + 1)
        events.emplace_back(ResetMode::Manual);
    const UniqueResource<HGDIOBJ, ::DeleteObject> brush(::CreateSolidBrush(0));
    const UniqueResource<HMENU, ::DestroyMenu> menu(::CreatePopupMenu());
    // This counts only if the library is not loaded yet, so this test must not call
    // InstallForGood, which loads the same one.
    const UniqueModule library(::LoadLibraryW((BinDir() / SharedLibraryName).c_str()));
    const DWORD slot = ::TlsAlloc();
    const std::vector<BYTE> memory(1024 * 1024);

    const std::vector<std::size_t> after = TakeCensus();
    ::TlsFree(slot);
    for (std::size_t index = 0; index < std::size(Resources); ++index)
        EXPECT_GT(after[index], before[index] + Resources[index].slack) << Resources[index].name;
}

TEST_F(LifeCycle, LoadingUsingAndUnloadingLeavesNothingBehind)
{
    InstallForGood();
    for (int round = 0; round < WarmUpRounds; ++round)
        LoadUseAndUnload();

    const std::vector<std::size_t> before = TakeCensus();
    // The setting can weaken the test: with 6 rounds or fewer, one lost handle in each round stays
    // within the slack of 6. A failure ends the loop early.
    const std::uint64_t rounds = ReadSetting("ZXCAT_LIFE_CYCLES", DefaultRounds);
    for (std::uint64_t round = 0; round < rounds && !HasFailure(); ++round)
        LoadUseAndUnload();

    const std::vector<std::size_t> after = TakeCensus();
    for (std::size_t index = 0; index < std::size(Resources); ++index)
    {
        const Resource& resource = Resources[index];
        std::printf("%s: %zu before, %zu after\n", resource.name, before[index], after[index]);
        // Where the slack is 0, a single object left over from the whole run is enough to fail.
        EXPECT_LE(after[index], before[index] + resource.slack) << resource.name;
    }
}

} // namespace
