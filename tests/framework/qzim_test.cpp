#include "framework/identity/category_qzim.h"
#include "framework/identity/qzim_enumerators.h"
#include "sdk/item_ids.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

CQZIM Device(const wchar_t* system, INT32 number = 0)
{
    CQZIM record(ItemType::Device, GUID_NULL, system);
    record.number = number;
    return record;
}

std::vector<CQZIM> ThreeDevices()
{
    return {Device(L"a"), Device(L"b"), Device(L"c")};
}

} // namespace

TEST(Qzim, OrdersByTypeInstanceExactNameAndNumber)
{
    const CQZIM ascending[] = {
        CQZIM(ItemType::Category, CategoryId::Devices, L"z"),
        CQZIM(ItemType::Category, CategoryId::Root),
        Device(nullptr, -1),
        Device(nullptr),
        Device(L"Rig"),
        Device(L"rig"),
        Device(L"rig2", -5),
    };
    for (const CQZIM& a : ascending)
    {
        for (const CQZIM& b : ascending)
            EXPECT_EQ(CompareQZIM(a, b), int{&a > &b} - int{&a < &b}) << &a - ascending << ", " << &b - ascending;
    }

    CQZIM withGuids = Device(L"");
    SetQZIMGuids(withGuids, std::array{ItemType::Category});
    EXPECT_TRUE(withGuids == Device(nullptr));
}

TEST(Qzim, CopiesDeeplyAndWritesOnlyTheFieldsThatAreSet)
{
    EXPECT_STREQ(QZIMToString(CQZIM()).Data(), L"QZIM::52~~~~~~~~");

    CQZIM copy = Device(L"old");
    {
        CQZIM source = Device(L"rig", -1);
        SetQZIMGuids(source, std::array{ItemType::Category});
        CopyQZIM(copy, source);
    }
    CopyQZIM(copy, copy);
    EXPECT_STREQ(QZIMToString(copy).Data(), L"QZIM::52~~rig~~~~-1~~{5AA38421-5A74-42D7-B9A2-C6AA3B480BDB}"
                                            L"~~{029EEF3E-A196-445D-855E-76454BD8237F}");
}

TEST(Qzim, NamesACategoryOrItsRemoteTwin)
{
    const struct
    {
        GUID category;
        const wchar_t* system;
        HRESULT result;
        GUID instance;
        const wchar_t* storedName;
        bool remote;
    } cases[] = {
        {CategoryId::Devices, L"", S_OK, CategoryId::Devices, nullptr, false},
        {CategoryId::Devices, L"rig", S_OK, CategoryId::RemoteDevices, L"rig", true},
        {CategoryId::Scales, L"http://127.0.0.1", S_OK, CategoryId::RemoteScales, nullptr, true},
        {CategoryId::Data, L"127.0.0.1::RT::a", S_OK, CategoryId::RemoteData, L"127.0.0.1::RT::a", true},
        {CategoryId::NetworkDevices, L"rig", S_OK, CategoryId::RemoteNetworkDevices, L"rig", false},
        {CategoryId::Root, nullptr, E_FAIL, CategoryId::Root, nullptr, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        CQZIM record = Device(L"stale", 7);
        bool remote = !test.remote;
        EXPECT_EQ(BuildCategoryQZIM(test.category, test.system, record, &remote), test.result);
        EXPECT_TRUE(record == CQZIM(ItemType::Category, test.instance, test.storedName));
        EXPECT_EQ(remote, test.remote);
    }
}

TEST(QzimEnumerator, EachKindEndsAShortReadInItsOwnWay)
{
    const struct
    {
        CqzComPtr<IEnumQZIM> enumerator;
        HRESULT result;
        ULONG fetched;
    } cases[] = {
        {CreateComObject<CzxpEnumQZIMOnArray>(ThreeDevices()), S_OK, 3},
        {CreateComObject<CzxpEnumQZIMOnSTL>(ThreeDevices()), S_FALSE, 3},
        {CreateSingleQZIMEnum(Device(L"a")), S_OK, 1},
    };
    for (const auto& test : cases)
    {
        std::array<CQZIM, 5> records;
        ULONG fetched = 0;
        EXPECT_EQ(test.enumerator->Next(records.size(), records.data(), &fetched), test.result);
        EXPECT_EQ(fetched, test.fetched);
        EXPECT_TRUE(records[0] == Device(L"a"));
        EXPECT_EQ(test.enumerator->Next(1, records.data(), &fetched), S_FALSE);
        EXPECT_EQ(test.enumerator->Next(1, nullptr, &fetched), E_POINTER);

        test.enumerator->Reset();
        EXPECT_EQ(test.enumerator->Skip(4), S_FALSE);
        EXPECT_EQ(ReadQZIMs(test.enumerator.Get()).size(), test.fetched == 1 ? 1u : 0u);
    }
}

TEST(QzimEnumerator, ACloneStartsAtTheFirstRecordAndOutlivesItsSource)
{
    CqzComPtr<IEnumQZIM> source = CreateComObject<CzxpEnumQZIMOnSTL>(ThreeDevices());
    ASSERT_EQ(source->Skip(2), S_OK);
    CqzComPtr<IEnumQZIM> clone;
    ASSERT_EQ(source->Clone(clone.Put()), S_OK);
    source.Reset();
    EXPECT_TRUE(ReadQZIMs(clone.Get()) == ThreeDevices());
}
