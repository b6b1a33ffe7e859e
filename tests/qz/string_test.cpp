#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/safe_integer.h"
#include "qz/pkw/string.h"
#include "qz/pkw/tokenizer.h"
#include "qz/pkw/wide_string_vector.h"
#include "tests/support/task_memory_spy.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using namespace qz::pkw;
using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

constexpr std::size_t npos = WideString::npos;

TEST(Strings, AreTerminatedAndKeepTheirOwnNuls)
{
    EXPECT_STREQ(WideString().Data(), L"");
    EXPECT_TRUE(NarrowString(static_cast<const char*>(nullptr)).IsEmpty());

    const NarrowString text = NarrowString("a\0b", 3) + "c" + 'd' + WideString(L"e");
    EXPECT_EQ(text.View(), "a\0bcde"sv);
    EXPECT_EQ(*text.end(), '\0');
    EXPECT_EQ(WideString(text).View(), L"a\0bcde"sv);
}

TEST(Strings, GrowToTwiceTheNewLengthAndTrimWhatIsTooLarge)
{
    WideString text;
    EXPECT_EQ(text.Append(L"a").Capacity(), 2U);
    EXPECT_EQ(text.Append(L"bcde").Capacity(), 10U);
    EXPECT_EQ(text.Assign(L"vwxyz").Capacity(), 10U);
    EXPECT_EQ(text.Erase(1, 2).Capacity(), 3U);
    EXPECT_EQ(text.Replace(1, 1, L"123").Capacity(), 5U);
    EXPECT_STREQ(text.Data(), L"v123z");
    EXPECT_STREQ(text.Erase(0).Data(), L"");
}

TEST(Strings, TakeTheSourceOfAnEditFromAnywhereInThemselves)
{
    const std::string start = "0123456789";
    for (std::size_t from = 0; from <= start.size(); ++from)
    {
        for (std::size_t count = 0; from + count <= start.size(); ++count)
        {
            SCOPED_TRACE(testing::Message() << from << "+" << count);
            const std::string part = start.substr(from, count);

            NarrowString text(start.c_str());
            EXPECT_EQ(text.Append(text.Data() + from, count).Data(), start + part);
            text = NarrowString(start.c_str());
            EXPECT_EQ(text.Assign(text.Data() + from, count).Data(), part);
            text = NarrowString(start.c_str());
            EXPECT_EQ(text.Replace(2, 3, text, from, count).Data(), std::string(start).replace(2, 3, part));
        }
    }
}

TEST(Strings, RefusePositionsPastTheEndAndSizesBeyond32Bits)
{
    WideString text = L"abc";
    EXPECT_TRUE(text.SubString(3).IsEmpty());
    EXPECT_THAT([&] { text.SubString(4, 1); },
                ThrowsMessage<exception::OutOfRange2>(StrEq("Out of range: String offset out of range")));
    EXPECT_THROW(text.Erase(4), exception::OutOfRange2);
    EXPECT_THROW(text.Replace(0, 1, L"x", 2), exception::OutOfRange2);
    EXPECT_THROW(text.Append(text, 4, 1), exception::OutOfRange2);
    EXPECT_THROW(text.SubString(2, npos - 1), exception::OutOfRange);
    EXPECT_THROW(text.Append(npos - 1, L'x'), exception::OutOfRange);
    EXPECT_THROW(text.Append(npos / 2, L'x'), exception::OutOfRange);
    EXPECT_THROW(text.Assign(L"x", npos), exception::BoundExceeded2);
    EXPECT_THROW(SafeSize(0x10000) * 0x10000, exception::OutOfRange);
    EXPECT_STREQ(text.Data(), L"abc");
}

TEST(Strings, SearchExactly)
{
    const NarrowString text = "aBcaB";
    EXPECT_EQ(text.Find("aB", 1), 3U);
    EXPECT_EQ(text.Find("ab"), npos);
    EXPECT_EQ(text.Find("", 2), 2U);
    EXPECT_EQ(text.Find("", 5), npos);
    EXPECT_EQ(text.ReverseFind("aB", 2), 0U);
    EXPECT_EQ(text.ReverseFind("", 10), 5U);
    EXPECT_EQ(text.FindFirstOf("cB"), 1U);
    EXPECT_EQ(text.FindLastOf("ca", 2), 2U);
    EXPECT_EQ(NarrowString().FindLastChar('a'), npos);
}

TEST(Strings, CompareIgnoringCaseSegmentBySegment)
{
    const struct
    {
        std::string_view left, right;
        int order;
    } cases[]{
        {"abc", "ABC", 0},
        {"a", "B", -1},
        {"", "a", -1},
        {"ab", "abc", -1},
        {"ab\0x"sv, "AB\0X"sv, 0},
        {"ab\0x"sv, "ab\0y"sv, -1},
        {"ab\0"sv, "ab\0\0"sv, -1},
        {"a\0b"sv, "ab\0"sv, -1},
    };
    const auto sign = [](int order) { return (order > 0) - (order < 0); };
    const auto check = [&](const auto& left, const auto& right, int order) {
        EXPECT_EQ(sign(left.Compare(right)), order);
        EXPECT_EQ(sign(right.Compare(left)), -order);
        EXPECT_EQ(left == right, order == 0);
    };
    for (const auto& [left, right, order] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::pair(left, right)));
        check(NarrowString(left), NarrowString(right), order);
        check(WideString(NarrowString(left)), WideString(NarrowString(right)), order);
        check(Utf8String(left), Utf8String(right), order);
    }

    EXPECT_TRUE(NarrowString("ab\0x"sv) == "AB");
    EXPECT_EQ(WideString(L"xABy").Compare(1, 2, L"abc", 2), 0);
    EXPECT_EQ(CompareNoCaseW(L"b", L"A"), 1);
    EXPECT_EQ((std::set<WideString>{L"key", L"KEY"}.size()), 1U);
}

TEST(Strings, FoldTheCaseOfLettersBeyondAscii)
{
    EXPECT_TRUE(WideString(L"caf\u00E9") == L"CAF\u00C9");
    EXPECT_TRUE(WideString(L"caf\u00E9") != L"cafe");
    EXPECT_TRUE(Utf8String(L"caf\u00E9") == Utf8String(L"CAF\u00C9"));
    EXPECT_THROW(static_cast<void>(Utf8String("\xFF") == Utf8String("\xFF")), exception::InvalidSequence);
}

TEST(Strings, KeepTheirTextAndLeakNothingWhenMemoryRunsOut)
{
    TaskMemorySpy spy;
    {
        WideString text = L"abc";
        EXPECT_EQ(spy.LiveBlocks(), 1U);

        spy.FailAllocation(1);
        EXPECT_THAT([&] { text.Assign(L"something longer"); }, ThrowsMessage<std::bad_alloc>(StrEq("bad allocation")));
        EXPECT_STREQ(text.Data(), L"abc");

        // Without room to spare, an append settles for the exact size.
        spy.FailAllocation(1);
        EXPECT_EQ(text.Append(L"d").Capacity(), 4U);
        EXPECT_TRUE(spy.HasFailed());

        const WideStringVector texts{text, text};
        EXPECT_EQ(spy.LiveBlocks(), 4U);
    }
    EXPECT_EQ(spy.LiveBlocks(), 0U);
}

TEST(Strings, SplitIntoTokensWithOrWithoutTheEmptyOnes)
{
    const auto split = [](const char* text, EmptyTokens empty) {
        std::vector<std::string> tokens;
        for (Tokenizer<NarrowString> tokenizer(text, ",;", empty); tokenizer.HasMoreTokens();)
            tokens.emplace_back(tokenizer.NextToken().View());
        return tokens;
    };
    EXPECT_THAT(split(",a,;bc,", EmptyTokens::Skip), ElementsAre("a", "bc"));
    EXPECT_THAT(split(",a,;bc,", EmptyTokens::Keep), ElementsAre("", "a", "", "bc", ""));
    EXPECT_THAT(split("", EmptyTokens::Skip), IsEmpty());
    EXPECT_THAT(split("", EmptyTokens::Keep), ElementsAre(""));
}

TEST(Strings, TellANullBstrFromAnEmptyOne)
{
    EXPECT_TRUE(BstrFromNarrow(nullptr) == BstrHolder());
    EXPECT_FALSE(BstrFromNarrow("") == BstrHolder());
    EXPECT_FALSE(BstrHolder(L"a") == BstrHolder(L"A"));
    EXPECT_TRUE(BstrToWideString(BstrHolder()).IsEmpty());
    EXPECT_STREQ(BstrToNarrowString(BstrFromNarrow("Text")).Data(), "Text");
}

} // namespace
