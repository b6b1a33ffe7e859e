#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/task_memory.h"
#include "standins/system/backends.h"

#include <gmock/gmock.h>

namespace
{

using namespace standin;
using testing::ElementsAre;

class StoreStandin : public testing::Test
{
protected:
    void SetUp() override { backends.Store().Open({}, store.Put()); }

    void TearDown() override
    {
        store.Reset();
        EXPECT_EQ(backends.Store().LiveObjects(), 0u);
    }

    std::vector<std::wstring> ListScales()
    {
        CqzComPtr<IzxsObjectQuery> query;
        CqzComPtr<IEnumUnknown> objects;
        ThrowIfFailed(store->CreateObjectQuery(CategoryId::Scales, TRUE, 0, query.Put()));
        query->AddInt32Condition(StoreAttr::IsTopLevel, 1);
        ThrowIfFailed(Query<IzxsObjectFinder>(store)->FindObjects(query.Get(), objects.Put()));

        std::vector<std::wstring> names;
        for (CqzComPtr<IUnknown> object; objects->Next(1, object.Put(), nullptr) == S_OK;)
        {
            TaskMemPtr<wchar_t> name;
            Query<IzxsObject>(object)->GetStringAttribute(StoreAttr::Name, name.Put());
            names.emplace_back(name.Get());
        }
        return names;
    }

    Backends backends{ParseSystem(R"({"store": {"objects": [
        {"category": "scales", "name": "Linear", "children": [{"name": "Part"}]},
        {"category": "scales", "name": "Late", "undiscovered": true},
        {"category": "software", "name": "Driver"}]}})")};
    CqzComPtr<IzxsConfiguration> store;
};

TEST_F(StoreStandin, FindsMoreAfterTheResourceExpertsHaveRun)
{
    EXPECT_THAT(ListScales(), ElementsAre(L"Linear"));
    Query<IzxsResourceExperts>(store)->RunResourceExpertsForObjects(1, &StoreClass::Scale, 0, 0);
    EXPECT_THAT(ListScales(), ElementsAre(L"Linear", L"Late"));
}

TEST_F(StoreStandin, KeepsAChangeOnlyWhenItIsCommitted)
{
    const GUID linear = backends.Store().Objects().front().id;
    ASSERT_EQ(store->RemoveObject(linear, nullptr), S_OK);
    EXPECT_THAT(ListScales(), ElementsAre());
    EXPECT_EQ(backends.Store().Objects().size(), 3u);
    store->Rollback();
    EXPECT_THAT(ListScales(), ElementsAre(L"Linear"));

    store->RemoveObject(linear, nullptr);
    store->Commit(0, 0);
    store->Rollback();
    EXPECT_EQ(backends.Store().Objects().size(), 2u);

    CqzComPtr<IErrorInfo> error;
    BstrHolder description;
    EXPECT_TRUE(FAILED(store->RemoveObject(linear, nullptr)));
    ASSERT_EQ(::GetErrorInfo(0, error.Put()), S_OK);
    error->GetDescription(description.Put());
    EXPECT_EQ(description.View(), L"Store.RemoveObject failed.");
}

} // namespace
