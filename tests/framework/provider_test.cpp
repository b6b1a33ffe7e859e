#include "framework/provider/provider.h"
#include "framework/provider/resource_loaders.h"
#include "qz/pkw/osdep/task_memory.h"
#include "resources/resource_ids.h"
#include "tests/framework/framework_test.h"

#include <future>

using namespace zx::test;
using testing::ElementsAre;

namespace
{

constexpr GUID First = NumberedGuid(1);
constexpr GUID Second = NumberedGuid(2);

// Has the test look on in the middle of its destruction, when its own part is gone and its base's is not yet.
class Fleeting : public CzxItemUI
{
public:
    static inline std::function<void()> s_whileDestroyed;

    ~Fleeting() override
    {
        if (s_whileDestroyed)
            s_whileDestroyed();
    }
};

constexpr CzxpBindableItemInfo Fleetings[] = {CzxpItemUIInfoT<Fleeting>(First)};

class BoundItems : public FrameworkTest
{
protected:
    void SetUp() override { StartWith(Fleetings); }

    void TearDown() override
    {
        Fleeting::s_whileDestroyed = nullptr;
        FrameworkTest::TearDown();
    }

    // What the look-ups of another thread find of the item.
    std::string Sightings(const QZIM& item)
    {
        auto sightings = std::async(std::launch::async, [&] {
            std::string found;
            if (Provider().FindBoundItem(item))
                found += "by its identity; ";
            if (!Provider().GetBoundItems().empty())
                found += "among all; ";
            return found;
        });
        return sightings.wait_for(Patience) == std::future_status::ready ? sightings.get() : "no answer";
    }
};

// Supplies what the module's own provider leaves empty.
class FullProvider : public CzxProvider
{
public:
    std::vector<UINT32> answers = {7, 8};

private:
    void FillStringTable(std::map<int, WideString>& table) override { table[IDS_HELP] = L"Advice"; }

    HRESULT OnGetQuestions(std::vector<GUID>& questions, std::vector<UINT32>& values) override
    {
        questions = {First, Second};
        values = answers;
        return S_OK;
    }

    std::vector<ItemTypeDescription> OnGetItemTypeRecords() override { return {{L"Widget", First, {Second}}}; }
};

} // namespace

TEST(Provider, PrefersItsOwnTextsToTheModules)
{
    const auto provider = CreateComObject<FullProvider>();
    EXPECT_EQ(LoadText(IDS_HELP).View(), L"Advice") << "by way of the default provider";
    EXPECT_EQ(LoadText(IDS_UNKNOWN, provider.Get()).View(), L"Unknown");
}

TEST(Provider, HandsOutItsQuestionsOnlyWhenEachHasAValue)
{
    const auto provider = CreateComObject<FullProvider>();
    TaskMemPtr<GUID> questions;
    TaskMemPtr<UINT32> values;
    UINT32 count = 0;
    ASSERT_EQ(provider->GetQuestions(questions.Put(), values.Put(), &count), S_OK);
    EXPECT_THAT(std::span(questions.Get(), count), ElementsAre(First, Second));
    EXPECT_THAT(std::span(values.Get(), count), ElementsAre(7, 8));

    provider->answers.pop_back();
    EXPECT_EQ(provider->GetQuestions(questions.Put(), values.Put(), &count), E_FAIL);
    EXPECT_FALSE(questions || values);
}

TEST(Provider, HandsOutCopiesOfItsItemTypeRecords)
{
    TaskMemPtr<ItemTypeRecord> records;
    UINT32 count = 0;
    ASSERT_EQ(CreateComObject<FullProvider>()->GetItemTypeRecords(records.Put(), &count), S_OK);
    ASSERT_EQ(count, 1U);

    const ItemTypeRecord& record = *records.Get();
    BstrHolder name;
    TaskMemPtr<GUID> guids;
    *name.Put() = record.name;
    *guids.Put() = record.guids;
    EXPECT_EQ(name.View(), L"Widget");
    EXPECT_EQ(record.type, First);
    EXPECT_THAT(std::span(guids.Get(), record.guidCount), ElementsAre(Second));
}

TEST_F(BoundItems, AreNeverHandedOutOnceTheirLastReferenceIsGoneThoughTheyNeverUnregistered)
{
    const CQZIM item(First, Second);
    const struct
    {
        const char* what;
        std::function<void()> release;
    } cases[] = {
        {"counting for itself",
         [&] {
             auto itemUI = CreateComObject<Fleeting>();
             itemUI->SetQZIM(item);
             itemUI->RegisterWithProvider(Provider(), ItemRole::Primary);
         }},
        {"on its own",
         [&] {
             CqzComPtr<IUnknown> itemUI;
             ASSERT_EQ(Provider().CreateItemUI(&item, nullptr, itemUI.Put()), S_OK);
         }},
        {"aggregated by a host that lets go without a word",
         [&] {
             ASSERT_TRUE(Provider().FindBoundObject(item));
             Calls().Fail("Host.UnregisterFromProvider", S_FALSE);
             Host().Items().Remove(item).Reset(); // the host's last reference
             Calls().Release("Host.UnregisterFromProvider");
         }},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.what);
        std::optional<std::string> sightings;
        Fleeting::s_whileDestroyed = [&] { sightings = Sightings(item); };
        each.release();
        EXPECT_EQ(sightings, "");
        EXPECT_FALSE(Provider().FindBoundItem(item));
    }
}
