#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/task_memory.h"
#include "sdk/item_ids.h"
#include "sdk/sys_discovery.h"
#include "tests/support/host/host_test.h"
#include "tests/support/task_memory_spy.h"

#include <fstream>

// These go through zxcat.zxx itself.

using namespace zx::test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace
{

class Module : public HostTest
{
protected:
    standin::NodePtr Tree()
    {
        return Host().Items().Get(CQZIM(ItemType::ConfigurationTree, ItemId::ConfigurationTree));
    }

    std::vector<GUID> ItemTypes()
    {
        // The array is allocated by the provider and freed here by the holder, after the return
        // statement has copied it.
        TaskMemPtr<GUID> types;
        UINT32 count = 0;
        ThrowIfFailed(Host().Provider().GetItemTypes(types.Put(), &count));
        return {types.Get(), types.Get() + count};
    }

    std::wstring TypeName(const GUID& type)
    {
        BstrHolder name;
        // A failure becomes a text, so that tests can compare it like any name.
        return SUCCEEDED(Host().Provider().GetItemTypeName(type, name.Put())) ? std::wstring(name.View()) : L"(failed)";
    }

    // From a folder of its own, with the satellite under the given name and one of its strings translated.
    void StartCopy(const wchar_t* satelliteName)
    {
        const fs::path module = m_folder.Path(standin::ModuleFileName).View();
        Copy(standin::ModuleFileName, module);
        // Both words have ten characters, as the replacement in place demands. The changed word
        // shows whether a string came from the satellite.
        CopyWithText(L"zxcatDEU.dll", satelliteName, L"Categories"s, L"Kategorien"s);
        StartOnOneDevice(module);
        // Called for its side effect: the first request for the types builds the registry, and
        // type names fail until then.
        ItemTypes();
    }

    // The host keeps its own libraries loaded, so this starts a copy of the module that asks for another name.
    template <class Char>
    void StartWithout(const std::basic_string<Char>& library)
    {
        // Changing one letter keeps the length: "qzsysapi.dll" becomes "_zsysapi.dll", a name that
        // is not found.
        auto absent = library;
        absent.front() = '_';
        CopyWithText(standin::ModuleFileName, standin::ModuleFileName, library, absent);
        StartOnOneDevice(m_folder.Path(standin::ModuleFileName).View());
        LoadTree();
    }

    std::wstring DeviceReport()
    {
        LoadTree();
        return ReportOf(Item(L"Voltage Input"));
    }

private:
    void StartOnOneDevice(const fs::path& module)
    {
        // The property's sysattr 16801792 is 0x1006000 in decimal, the attribute the device
        // carries, so the report has a line for it. Its caption {p} comes from the string
        // documents, "Model" or in German "Bauart", which shows the language in use.
        Install(
            R"({"devices": [{"expert": "sim", "id": "adc", "attributes": {"0x1006000": "Voltage Input"}}]})",
            {{L"a.binding.xml", "<binding sysexpert='sim'/>"},
             {L"a.def.xml", "<item><group id='g'><property id='p' caption='{p}' sysattr='16801792'/></group></item>"},
             {L"a.const.xml", "<uistrings><str name='p'>Model</str></uistrings>"},
             {L"a.const.de.xml", "<uistrings><str name='p'>Bauart</str></uistrings>"}});
        Registry().SetDword(L"Software\\Qzarnel\\Zorvex", L"ShowAllCategories", 1);
        Host().Installed().StartLocalLocator();
        // Comes last, so that documents, registry value and locator are in place when the module
        // starts.
        Host().Start(module);
    }

    static void Copy(const wchar_t* name, const fs::path& target)
    {
        // A failed ASSERT leaves this function only; the callers carry on after it.
        ASSERT_TRUE(::CopyFileW((standin::ProgramFolder() / name).c_str(), target.c_str(), FALSE));
    }

    // Copies a binary into the folder, with a text replaced by another of the same length.
    template <class Text>
    void CopyWithText(const wchar_t* name, const wchar_t* copyName, const Text& from, const Text& to)
    {
        // Gives the text as it lies in the file, without a terminator: "Categories" is 10 bytes as
        // char and 20 as wchar_t. The view borrows the text, which must outlive it.
        const auto bytes = [](const Text& text) {
            return std::string_view(reinterpret_cast<const char*>(text.data()), sizeof(text[0]) * text.size());
        };

        Copy(name, m_folder.Path(copyName).View());
        std::string image = m_folder.Read(copyName);
        // Without this check a text that does not occur would leave the copy unchanged, and the
        // test would say nothing.
        ASSERT_NE(image.find(bytes(from)), image.npos);
        // The search resumes at the place just replaced, so the new text must not contain the old
        // one, or the loop would never end. Equal lengths keep everything behind it at its offset.
        for (std::size_t at = 0; (at = image.find(bytes(from), at)) != image.npos;)
            image.replace(at, bytes(from).size(), bytes(to));
        m_folder.Write(copyName, image);
    }

    TempFolder m_folder;
};

using ModuleInGerman = Module;

} // namespace

TEST_F(Module, BringsTheFrameworkUpOnAWorkerWithItsOwnSettings)
{
    Install();
    const fs::path product = Host().Installed().DataFolder() / L"ZVX";
    fs::create_directories(product / L"Data");
    // The framework's own section wins and gives severity 7, not 3. It has no target, so 4 comes
    // from AllComponents; the 0 under zxcat belongs to another component. The stream is a
    // temporary, so the file is closed before the module starts.
    std::ofstream(product / L"Data" / L"zxdiag.ini")
        << "[qzsysapi]\nSeverity=7\n[zxcat]\nTarget=0\n[AllComponents]\nSeverity=3\nTarget=4\n";

    // Atomic because the worker writes it. The callback is set before the start so that it cannot
    // miss the call.
    std::atomic<DWORD> thread = 0;
    Calls().OnCall("Framework.Instantiate", [&] { thread = ::GetCurrentThreadId(); });
    StartModule();
    WaitUntilIdle();

    EXPECT_THAT(JobNames(), ElementsAre(L"zxcat:SysapiInit"));
    EXPECT_THAT(Calls().Names("Framework."), ElementsAre("Framework.InitDiagnostics", "Framework.Instantiate"));
    EXPECT_THAT(Calls().Arguments("Framework."), ElementsAre(EndsWith(L"\\ZVX\\Logs 7 4"), L"1 1"));
    EXPECT_NE(thread, ::GetCurrentThreadId());
    // The test created only the Data folder, so the module made this one.
    EXPECT_TRUE(fs::is_directory(product / L"Logs" / L"Other"));
    EXPECT_THAT(ViewMessages(), testing::IsEmpty());
}

TEST_F(Module, WithoutLocatorOrSettingsTellsTheRootAndGoesOn)
{
    // Has to be cleared before StartModule, which would otherwise start the locator.
    m_startsLocator = false;
    StartModule();
    WaitUntilIdle();

    const auto messages = ViewMessages(MessageName::RefreshViewWindows);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].item, CQZIM(ItemType::Category, CategoryId::Root));
    EXPECT_EQ(messages[0].delivery, Delivery::Post);
    // No settings file was written, so severity and target fall back to 1 and 1.
    EXPECT_THAT(Calls().Arguments("Framework."), ElementsAre(EndsWith(L" 1 1"), L"1 1"));
}

TEST_F(Module, WithoutTheFrameworksLibraryShowsTheTreeWithoutDevices)
{
    // This name stands in the binary as wide text, the one in the next test as narrow text. The
    // template argument picks the form to search for.
    StartWithout<wchar_t>(L"qzsysapi.dll");
    EXPECT_THAT(Calls().Names("Framework."), testing::IsEmpty());
    EXPECT_THAT(Children(L"Devices and Interfaces"), testing::IsEmpty());
    EXPECT_TRUE(HasItem(L"Software"));
}

TEST_F(Module, WithoutTheErrorReportingLibraryWorksAsEver)
{
    StartWithout<char>("qzerInterface.dll");
    // The device is still listed, so the framework came up without this library.
    EXPECT_THAT(Children(L"Devices and Interfaces"), ElementsAre(HasSubstr(L"Voltage Input")));
}

TEST_F(Module, ServesTheConfigurationTreeWithTheRootAsItsChild)
{
    StartModule();
    EXPECT_EQ(TypeName(ItemType::Category), L"(failed)") << "before the registry is built";
    // Fourteen category entries, then the device and the configuration tree: sixteen in a fixed
    // order.
    std::vector<GUID> types(14, ItemType::Category);
    types.insert(types.end(), {ItemType::Device, ItemType::ConfigurationTree});
    EXPECT_EQ(ItemTypes(), types);
    EXPECT_EQ(TypeName(ItemType::ConfigurationTree), L"Configurations");
    EXPECT_EQ(TypeName(ItemType::Device), L"(failed)");

    EXPECT_EQ(Tree()->Name(), L"Configuration Tree");
    CqzComPtr<IEnumQZIM> children;
    ASSERT_EQ(Query<IzxItemUI3>(Tree())->EnumChildren(children.Put()), S_OK);
    EXPECT_THAT(ReadQZIMs(children.Get()), ElementsAre(CQZIM(ItemType::Category, CategoryId::Root)));

    // Filled in beforehand to show that the provider leaves this field as the host set it.
    ProviderInfo info{.hostData = ItemType::Device};
    Host().Provider().GetProviderInfo(&info);
    EXPECT_EQ(info.kind, 7U);
    EXPECT_EQ(info.id, "{28100DCB-FCB4-4554-A4DF-B147A438D23F}"_guid);
    EXPECT_EQ(info.hostData, ItemType::Device);
}

TEST_F(Module, ExitsCleanlyInAnyOrderWhetherItsJobHasRunOrNot)
{
    for (const bool jobHasRun : {true, false})
    {
        // The letters stand for ConfirmExit, PrepareExit and Shutdown. They start in sorted order
        // because next_permutation stops after the last one; that gives all 6 orders, and 12 runs
        // with both job states.
        std::string order = "CPS";
        do
        {
            SCOPED_TRACE(order + (jobHasRun ? " after the job" : " before the job"));
            Install();
            // Keeps the queued job from running until ReleaseAll, so the whole exit happens first.
            if (!jobHasRun)
                Calls().Hold("Host.RunJob");
            StartModule();
            ASSERT_TRUE(Tree());
            if (jobHasRun)
                WaitUntilIdle();

            for (const char call : order)
            {
                if (call == 'C')
                    EXPECT_TRUE(Host().ConfirmExit(false));
                else if (call == 'P')
                    Host().PrepareExit();
                else
                    Host().Shutdown();
            }
            // A job held back runs only now, after the shutdown, and must not instantiate the
            // framework any more.
            Calls().ReleaseAll();
            WaitUntilIdle();
            EXPECT_EQ(Calls().Count("Framework.Instantiate"), jobHasRun ? 1U : 0U);
            // Checked before Exit, so the module must have let go of its framework objects through
            // the host's calls alone.
            EXPECT_EQ(Framework().LiveObjects(), 0U);
            Exit();
        } while (std::ranges::next_permutation(order).found);
    }
}

TEST_F(Module, LeavesNoTaskMemoryBehind)
{
    // The system's libraries keep some of what they allocate on first use.
    const auto run = [&] {
        StartModule();
        Tree()->Name();
        WaitUntilIdle();
        Exit();
    };
    // The unmeasured first run takes those lasting allocations, so the spy must not exist before
    // it is over.
    run();

    const TaskMemorySpy spy;
    run();
    // Shows that the spy saw allocations at all; otherwise finding no live blocks would prove
    // nothing.
    EXPECT_GT(spy.Allocations(), 0U);
    EXPECT_EQ(spy.LiveBlocks(), 0U);
}

TEST_F(Module, AnswersNullPointersWithEPointer)
{
    StartModule();
    IzxProvider5& provider = Host().Provider();
    const auto item = Query<IzxItemUI5>(Tree());
    CqzComPtr<IUnknown> object;
    UINT32 number = 0;
    STGMEDIUM medium{};

    // The two Initialize calls each leave out a different required pointer, the context and the
    // UI, so each is checked by itself. Where other arguments are valid, E_POINTER can only come
    // from the null one.
    const HRESULT results[] = {
        provider.Initialize(nullptr, nullptr, &Host().UI(), nullptr),
        provider.Initialize(&Host().Context(), nullptr, nullptr, nullptr),
        provider.GetGlobalValue(nullptr),
        provider.GetItemTypes(nullptr, &number),
        provider.GetBindTypes(nullptr, nullptr),
        provider.GetProviderInfo(nullptr),
        provider.CreateItemUI(nullptr, nullptr, object.Put()),
        provider.CreateItemUIEx(&Tree()->Id(), nullptr, 0, nullptr, nullptr),
        provider.GetItemTypeName(ItemType::Category, nullptr),
        provider.GetItemTypeRecords(nullptr, &number),
        provider.GetHostService(nullptr),
        provider.QueryHostContext(nullptr),
        Query<IzxQuestionableProvider>(&provider)->GetQuestions(nullptr, nullptr, &number),
        Query<IzxBatchToolbar>(&provider)->BatchFill(0, nullptr, nullptr),
        item->GetName(nullptr),
        item->SetName(nullptr),
        item->GetIcon(IconKind::Normal, nullptr),
        item->GetItemGuid(nullptr),
        item->GetQZIM(nullptr),
        item->GetRouteeItems(0, &number, nullptr),
        item->QueryRoutees(GUID_NULL, 0, 0, nullptr),
        item->GetClipboardData(nullptr, &medium),
        item->EnumClipboardFormats(DATADIR_GET, nullptr),
        item->QueryClipboardFormat(nullptr),
        item->FillStatusbar(0, nullptr),
        item->GetStateFlags(nullptr),
        item->GetHelpInfo(HelpType::Overview, nullptr, &number),
        item->UpdateCommandState(nullptr),
        item->GetSystemObject(nullptr),
        item->GetDisplayChildrenAsObjects(nullptr, &number),
        item->GetItemViews(0, nullptr, &number),
        item->EnumChildren(nullptr),
        item->EnumAttributes(nullptr),
        item->GetProvider(nullptr),
        Query<IzxBindable>(item)->EnumBoundItems(nullptr),
        Query<IzxUnBindable>(item)->Unbind(nullptr, nullptr),
        Query<IzxCommand>(item)->GetCommandValue(GUID_NULL, 0, nullptr),
        Query<IzxDeviceOverride>(item)->GetOverrideString(nullptr),
    };
    EXPECT_THAT(results, testing::Each(E_POINTER));
}

TEST_F(Module, SharesTheDefaultProviderWhileItLivesAndMakesOthersAnew)
{
    // Loaded without the host, to call the entry point directly. Declared first so that the
    // library is freed after the providers below are released, since their code lies in it.
    const qz::pkw::osdep::UniqueModule module(
        ::LoadLibraryW((standin::ProgramFolder() / standin::ModuleFileName).c_str()));
    const auto entry = reinterpret_cast<standin::ProviderEntry>(::GetProcAddress(module.Get(), "zxGetProvider"));
    const auto get = [&](const void* target) {
        CqzComPtr<IzxProvider> provider;
        ThrowIfFailed(entry(target, provider.Put()));
        return provider;
    };
    EXPECT_EQ(entry(nullptr, nullptr), E_POINTER);

    // Made before the default provider, to show that being first does not make a provider the
    // default. A target asks for a new one, null for the shared one.
    const auto early = get(this);
    auto local = get(nullptr);
    const auto late = get(this);
    EXPECT_NE(local, early);
    EXPECT_NE(late, early);
    EXPECT_EQ(get(nullptr), local);

    // Zero means that this was the last reference: the module remembers the default provider
    // without keeping it alive.
    EXPECT_EQ(local.Detach()->Release(), 0U);
    // A new default is made; neither of the living providers takes its place. It is not compared
    // with the old one, whose address may be used again.
    EXPECT_THAT(get(nullptr), testing::AllOf(testing::Ne(early), testing::Ne(late)));
}

TEST_F(Module, IgnoresASatelliteOfAnotherLanguage)
{
    StartCopy(L"zxcatDEU.dll");
    EXPECT_EQ(TypeName(ItemType::Category), L"Categories");
}

// The alias gives these tests a suite name of their own; the fixture class is the same.
TEST_F(ModuleInGerman, TakesItsStringsFromTheSatelliteUntilItShutsDown)
{
    StartCopy(L"zxcatDEU.dll");
    EXPECT_EQ(TypeName(ItemType::Category), L"Kategorien");
    EXPECT_EQ(Tree()->Name(), L"Configuration Tree");
    EXPECT_THAT(DeviceReport(), HasSubstr(L"Bauart"));

    Host().PrepareExit();
    Host().Shutdown();
    // The provider still answers after the shutdown, but from the module's own strings.
    EXPECT_EQ(TypeName(ItemType::Category), L"Categories");
    Exit();
    // GetModuleHandleW adds no reference, so this only looks whether the satellite is still
    // loaded.
    EXPECT_EQ(::GetModuleHandleW(L"zxcatDEU.dll"), nullptr);
}

TEST_F(ModuleInGerman, KeepsItsOwnStringsWithoutTheSatellite)
{
    // The German satellite is stored under the French name, so the one looked for is not there.
    StartCopy(L"zxcatFRA.dll");
    EXPECT_EQ(TypeName(ItemType::Category), L"Categories");
    EXPECT_THAT(DeviceReport(), HasSubstr(L"Model")) << "the documents follow the module's language";
}
