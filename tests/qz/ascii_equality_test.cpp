#include "qz/pkw/osdep/ascii_equality.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using qz::pkw::osdep::AsciiEqualsNoCase;

LCID LocaleOf(const wchar_t* name)
{
    const LCID locale = ::LocaleNameToLCID(name, 0);
    EXPECT_NE(locale, 0U);
    return locale;
}

void ExpectTheSystemsAnswers(LCID locale, const std::vector<std::wstring>& texts)
{
    for (auto left = texts.begin(); left != texts.end(); ++left)
    {
        for (auto right = left; right != texts.end(); ++right)
        {
            if (const auto quick = AsciiEqualsNoCase(*left, *right, locale))
            {
                const int order = ::CompareStringW(locale, NORM_IGNORECASE, left->c_str(), -1, right->c_str(), -1);
                ASSERT_EQ(*quick, order == CSTR_EQUAL) << std::hex << locale << ": " << *left << " and " << *right;
            }
        }
    }
}

TEST(AsciiEquality, AnswersOnlyWherePrintableAsciiSettlesIt)
{
    const LCID english = LocaleOf(L"en-US");
    EXPECT_EQ(AsciiEqualsNoCase("Co-op's", "CO-OP'S", english), true);
    EXPECT_EQ(AsciiEqualsNoCase(L"co-op", L"coop", english), false);
    EXPECT_EQ(AsciiEqualsNoCase(L"stra\u00DFe", L"strasse", english), std::nullopt);
    EXPECT_EQ(AsciiEqualsNoCase("strasse", "stra\xDF", english), std::nullopt);
    EXPECT_EQ(AsciiEqualsNoCase(L"a\x01", L"a", english), std::nullopt);

    for (const wchar_t* name : {L"de-DE", L"fr-FR", L"ja-JP", L"ko-KR", L"zh-CN"})
        EXPECT_EQ(AsciiEqualsNoCase(L"a", L"A", LocaleOf(name)), true) << name;
}

TEST(AsciiEquality, AgreesWithTheSystemOnEveryCharacterAndOnHyphensAndApostrophes)
{
    std::vector<std::wstring> texts{L""};
    for (std::size_t i = 0; texts[i].size() < 3; ++i)
    {
        for (const wchar_t c : std::wstring_view(L"-' aA"))
            texts.push_back(texts[i] + c);
    }
    for (wchar_t c = L' '; c <= L'~'; ++c)
        texts.emplace_back(1, c);
    texts.insert(texts.end(),
                 {L"\u00E9", L"e\u0301", L"a\u00AD", L"\u00ADa", L"ss", L"\u00DF", L"-a\u00E9", L"ba\u00E9"});

    for (const wchar_t* name : {L"en-US", L"ja-JP"})
        ExpectTheSystemsAnswers(LocaleOf(name), texts);
}

TEST(AsciiEquality, AgreesWithTheSystemWhereLanguagesHaveLettersOfTheirOwn)
{
    const std::vector<std::wstring> texts{L"i",  L"I",  L"ch",  L"cH",  L"CH",  L"aa",   L"aA", L"ll", L"lL",
                                          L"lj", L"lJ", L"dzs", L"dZs", L"ccs", L"cscs", L"v",  L"w",  L"y",
                                          L"ij", L"iJ", L"c'h", L"c'H", L"ng",  L"nG",   L"ae", L"aE"};
    for (const wchar_t* name :
         {L"en-US", L"tr-TR", L"az-Latn-AZ", L"cs-CZ", L"sk-SK", L"da-DK", L"nb-NO", L"hu-HU", L"hr-HR",
          L"es-ES_tradnl", L"sv-SE", L"fi-FI", L"lt-LT", L"nl-NL", L"cy-GB", L"br-FR", L"vi-VN", L"de-DE_phoneb"})
        ExpectTheSystemsAnswers(LocaleOf(name), texts);
}

} // namespace
