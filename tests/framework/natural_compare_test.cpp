/*
 * Checks a text comparison that orders digit runs by their value and ignores case. The first test
 * fixes the outcome for chosen pairs in both directions. The second builds every short text over
 * four characters and verifies that the comparison never contradicts itself, which sorting relies
 * on.
 */
#include "framework/text/natural_compare.h"

#include <gmock/gmock.h>

TEST(NaturalCompare, OrdersNumbersByValueAndIgnoresCase)
{
    // In each pair the first text comes before the second. Equal values put fewer leading zeros
    // first, as in a1 and a01, but only when nothing else differs: a001 comes before a1x. Null
    // counts as empty, and the last pair exceeds 64 bits, so digits cannot simply be parsed into
    // an integer.
    const std::pair<const wchar_t*, const wchar_t*> ascending[] = {
        {L"Dev2", L"dev10"}, {L"a1", L"a01"},
        {L"x1", L"x001"},    {L"a", L"ab"},
        {L"", L"x"},         {nullptr, L"x"},
        {L"a001", L"a1x"},   {L"a0", L"a00"},
        {L"a9", L"aa"},      {L"99999999999999999998", L"99999999999999999999"},
    };
    for (const auto& [first, second] : ascending)
    {
        EXPECT_LT(NaturalCompareNoCase(first, second), 0) << second;
        EXPECT_GT(NaturalCompareNoCase(second, first), 0) << second;
    }
    EXPECT_EQ(NaturalCompareNoCase(L"DEV2", L"dev2"), 0);
    EXPECT_EQ(NaturalCompareNoCase(nullptr, L""), 0);
}

// A comparison is a consistent order exactly when it agrees with the ranks in one sorted list.
TEST(NaturalCompare, IsAConsistentOrder)
{
    std::vector<std::wstring> texts{L""};
    // The list grows while it is walked, hence the index and no iterator. It ends at the first
    // text of four characters, with 1 + 4 + 16 + 64 + 256 = 341 texts.
    for (std::size_t i = 0; texts[i].size() < 4; ++i)
    {
        for (const wchar_t next : {L'0', L'1', L'a', L'-'})
            texts.push_back(texts[i] + next);
    }
    const auto compare = [](const std::wstring& a, const std::wstring& b) {
        return NaturalCompareNoCase(a.c_str(), b.c_str());
    };
    std::ranges::stable_sort(texts, [&](const auto& a, const auto& b) { return compare(a, b) < 0; });

    std::vector<int> ranks{0};
    // Neighbours that compare equal share a rank; otherwise the rank goes up by one.
    for (std::size_t i = 1; i < texts.size(); ++i)
        ranks.push_back(ranks.back() + (compare(texts[i - 1], texts[i]) != 0));
    for (std::size_t a = 0; a < texts.size(); ++a)
    {
        for (std::size_t b = 0; b < texts.size(); ++b)
            ASSERT_TRUE((compare(texts[a], texts[b]) <=> 0) == (ranks[a] <=> ranks[b])) << texts[a] << ' ' << texts[b];
    }
}
