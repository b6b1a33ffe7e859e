/*
 * Checks the building and parsing of monikers, which hold an address, a list of ids and a list of
 * values, parted by slashes. Entries are split at commas, and values pair with ids by position.
 * Listed puts each entry in brackets, so that an empty list and a list with one empty entry look
 * different.
 */
#include "sdk/result_codes.h"
#include "sysitem/item_moniker.h"

#include <gtest/gtest.h>

#include <string>

using qz::pkw::WideStringVector;

namespace
{

constexpr HRESULT Malformed = SysResult::MalformedMoniker;

std::wstring Listed(const WideStringVector& list)
{
    std::wstring text;
    for (const WideString& entry : list)
        text += L"[" + std::wstring(entry.View()) + L"]";
    return text;
}

} // namespace

TEST(ItemMoniker, EscapesSeparatorsInValuesAndRefusesThemInIds)
{
    WideString moniker;
    // The comma and the slash would split the value, so they are written as %2C and %2F; a percent
    // sign already there passes unchanged.
    EXPECT_EQ(MonikerBuild({}, L"dev", L"a,b/c%41", moniker), S_OK);
    EXPECT_STREQ(moniker.Data(), L"//localhost/dev/a%2Cb%2Fc%41");

    EXPECT_EQ(MonikerBuildLists(SystemAddress::Parse(L"https://h:8"), {L"e", L"f"}, {L"", L"v"}, moniker), S_OK);
    EXPECT_STREQ(moniker.Data(), L"https://h:8/e,f/,v");

    EXPECT_EQ(MonikerBuild({}, L"a,b", L"v", moniker), Malformed);
    EXPECT_EQ(MonikerBuild({}, L"a/b", L"v", moniker), Malformed);
    EXPECT_EQ(MonikerBuild(SystemAddress::Parse(L"//a,b"), L"e", L"v", moniker), Malformed);
}

TEST(ItemMoniker, ParsesAsMuchAsTheCallerAsksFor)
{
    // Null stands for a failure.
    const struct
    {
        const wchar_t* moniker;
        // An empty text means success with no entries.
        const wchar_t* ids;
        // Checked only when values are asked for: a count unlike that of the ids, or a broken
        // escape such as %G1, then fails. Escapes are decoded once, after the split, so %2c stays
        // one value and %2541 becomes %41.
        const wchar_t* values;
    } cases[] = {
        {L"http://h/e/v", L"[e]", L"[v]"},   {L"http://h/a,,b/%2c,%2F%2541,", L"[a][][b]", L"[,][/%41][]"},
        {L"localhost", L"", nullptr},        {L"http://h", L"", nullptr},
        {L"http://h/", L"", nullptr},        {L"http://h/e", L"[e]", nullptr},
        {L"http://h/e/", L"[e]", nullptr},   {L"http://h/e1,e2/v", L"[e1][e2]", nullptr},
        {L"http://h/e/v%", L"[e]", nullptr}, {L"http://h/e/%G1", L"[e]", nullptr},
        {L"http://h//v", nullptr, nullptr},  {L"http://h/e/v/x", nullptr, nullptr},
        {L"a/b", nullptr, nullptr},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(testing::PrintToString(each.moniker));
        SystemAddress address;
        // Stale entries show that a successful parse replaces the lists instead of adding to them.
        WideStringVector ids{L"stale"};
        WideStringVector values{L"stale"};

        EXPECT_EQ(MonikerParse(each.moniker, address, ids, nullptr), each.ids ? S_OK : Malformed);
        if (each.ids)
        {
            EXPECT_EQ(Listed(ids), each.ids);
        }
        EXPECT_EQ(MonikerParse(each.moniker, address, ids, &values), each.values ? S_OK : Malformed);
        if (each.values)
        {
            EXPECT_EQ(Listed(values), each.values);
        }
    }
}

TEST(ItemMoniker, GivesTheAddressEvenWhenTheRestIsMalformed)
{
    SystemAddress address;
    WideStringVector ids;
    EXPECT_EQ(MonikerParse(L"https://h:8443//v", address, ids, nullptr), Malformed);
    EXPECT_STREQ(address.ToString().Data(), L"https://h:8443");
}
