#include "framework/provider/provider.h"
#include "framework/provider/resource_loaders.h"
#include "qz/pkw/osdep/task_memory.h"
#include "resources/resource_ids.h"
#include "tests/framework/framework_test.h"

using namespace zx::test;
using testing::ElementsAre;

namespace
{

constexpr GUID First = NumberedGuid(1);
constexpr GUID Second = NumberedGuid(2);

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
