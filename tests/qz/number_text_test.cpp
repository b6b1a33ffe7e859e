#include "qz/pkw/osdep/float_text.h"
#include "qz/pkw/osdep/integer_text.h"
#include "qz/pkw/osdep/user_locale.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using namespace qz::pkw::osdep;
using qz::pkw::exception::UnableToConvert;

template <class T>
struct ParseCase
{
    const char* text;
    unsigned radix;
    std::optional<T> value; // nothing when the text is refused
};

template <class T>
void ExpectParses(T (*parse)(std::string_view, unsigned), std::initializer_list<ParseCase<T>> cases)
{
    for (const auto& [text, radix, value] : cases)
    {
        if (value)
            EXPECT_EQ(parse(text, radix), *value) << text;
        else
            EXPECT_THROW(parse(text, radix), UnableToConvert) << text;
    }
}

TEST(NumberText, WritesIntegersWithASignInRadixTenOnly)
{
    EXPECT_STREQ(IntegerToString(0, 2).Data(), L"0");
    EXPECT_STREQ(IntegerToString(INT32_MIN).Data(), L"-2147483648");
    EXPECT_STREQ(IntegerToString(-1, 16).Data(), L"FFFFFFFF");
    EXPECT_EQ(IntegerToString(UINT64_MAX, 2).Length(), 64U);
    EXPECT_THROW(IntegerToString(5, 1), UnableToConvert);
    EXPECT_THROW(IntegerToString(5, 37), UnableToConvert);
}

TEST(NumberText, ReadsLenientlyButNeverOverflows)
{
    ExpectParses<int>(StringToInteger<char, int>, {{" \t42abc", 10, 42},
                                                   {"", 10, 0},
                                                   {"-0", 10, 0},
                                                   {"\xE9", 36, 0},
                                                   {"-2147483648", 10, INT32_MIN},
                                                   {"2147483648", 10, {}},
                                                   {"-2147483649", 10, {}},
                                                   {"FFFFFFFF", 16, -1},
                                                   {"1", 0, {}}});
    ExpectParses<unsigned>(
        StringToInteger<char, unsigned>,
        {{"-1", 10, UINT32_MAX}, {"-ff", 16, 255}, {"0x1F", 16, 31}, {"0x", 16, 0}, {"4294967296", 10, {}}});

    constexpr auto Parse64 = StringToInteger<wchar_t, std::uint64_t>;
    EXPECT_EQ(Parse64(L"18446744073709551615", 10), UINT64_MAX);
    EXPECT_THROW(Parse64(L"18446744073709551616", 10), UnableToConvert);
}

TEST(NumberText, ReadsStrictlyOnlyWholeNumbers)
{
    ExpectParses<unsigned char>(StringToIntegerStrict<char, unsigned char>, {{"+255", 10, 255},
                                                                             {"-1", 10, 255},
                                                                             {"256", 10, {}},
                                                                             {"42a", 10, {}},
                                                                             {" 7", 10, {}},
                                                                             {"", 10, {}},
                                                                             {"-", 10, {}}});
}

TEST(NumberText, ConvertsFloatsInTheClassicLocale)
{
    EXPECT_EQ(StringToFloat(" 1.5abc", ClassicLocaleName), 1.5);
    EXPECT_EQ(StringToFloat(L"1,5", nullptr), 1);
    EXPECT_THROW(StringToFloat("abc", nullptr), UnableToConvert);

    EXPECT_STREQ(FloatToString(1234.5, nullptr, Notation::Fixed, 3).Data(), "1234.500");
    EXPECT_STREQ(FloatToString<wchar_t>(2.5, ClassicLocaleName, Notation::Scientific, 3).Data(), L"2.500e+00");
    EXPECT_THROW(FloatToString(1, nullptr, Notation::Fixed, -1), UnableToConvert);
    EXPECT_THROW(FloatToString(1, nullptr, Notation::Fixed, INT32_MAX), UnableToConvert);
}

TEST(NumberText, UsesTheUsersSeparators)
{
    const WideString thousands = GetUserLocaleText(LOCALE_STHOUSAND);
    const WideString expected =
        L"1" + thousands + L"234" + thousands + L"567" + GetUserLocaleText(LOCALE_SDECIMAL) + L"25";
    EXPECT_STREQ(FloatToString<wchar_t>(1234567.25, UserLocaleName, Notation::Fixed, 2).Data(), expected.Data());
    EXPECT_EQ(StringToFloat(expected, UserLocaleName), 1234567.25);
}

TEST(NumberText, UsesTheSeparatorsOfANamedLocale)
{
    EXPECT_STREQ(FloatToString(1234.5, "de-DE", Notation::Fixed, 2).Data(), "1.234,50");
    EXPECT_EQ(StringToFloat("1,5", "de-DE"), 1.5);
    EXPECT_THROW(StringToFloat("1", "no such locale"), qz::pkw::exception::InvalidLocale);
}

} // namespace
