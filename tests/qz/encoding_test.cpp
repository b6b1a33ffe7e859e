#include "qz/pkw/exception.h"
#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/code_page.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/utf8.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using namespace qz::pkw;

TEST(Encodings, Utf8WritesEveryUnitAsASequenceOfItsOwn)
{
    EXPECT_EQ(Utf8String(L"a\u00E9\u20AC\xD83D\xDE00").View(), "a\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80");

    WideString everyUnit;
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit)
        everyUnit += static_cast<wchar_t>(unit);
    EXPECT_TRUE(WideString(Utf8String::FromWide(everyUnit)).View() == everyUnit.View());
}

TEST(Encodings, Utf8RefusesMalformedOverlongAndFourByteSequences)
{
    for (const char* bytes : {"\x80", "\xC0\x80", "\xC1\xBF", "\xC3", "\xC3(", "\xE0\x9F\xBF", "a\xE2\x82",
                              "\xE2\x82\xC0", "\xF0\x9F\x98\x80", "\xFF"})
        EXPECT_THROW(Utf8ToWideString(bytes), exception::InvalidSequence) << testing::PrintToString(bytes);
}

TEST(Encodings, Utf8StopsAtTheEndOfTheOutput)
{
    std::array<char, 4> bytes{'-', '-', '-', '-'};
    EXPECT_THROW(WideToUtf8(L"\u00E9\u00E9", std::span(bytes).first(3)), exception::BufferOverflow);
    EXPECT_EQ(std::string_view(bytes.data(), bytes.size()), "\xC3\xA9--");

    std::array<wchar_t, 1> units{};
    EXPECT_THROW(Utf8ToWide("ab", units), exception::BufferOverflow);
    EXPECT_THROW(Utf8ToWide("ab", {}), exception::InvalidArgument);
}

TEST(Encodings, CodePagesAreChosenByExactName)
{
    const osdep::CodePage japanese = osdep::GetCodePageID("cp932");
    std::array<wchar_t, 1> wide{};
    EXPECT_EQ(osdep::AnsiToWide("\x95\x5C", wide, japanese), 1U);
    EXPECT_EQ(wide[0], L'\u8868');
    EXPECT_EQ(osdep::WideToAnsiLength(L"\u8868", japanese), 2U);

    EXPECT_THROW(osdep::AnsiToWide("ab", wide), osdep::WinError);
    EXPECT_THROW(osdep::AnsiToWide("ab", {}), osdep::WinError);
    EXPECT_THROW(osdep::GetCodePageID("CP932"), exception::InvalidLocale);
}

TEST(Encodings, GuidsAreReadInEitherCaseAndWrittenInUpperCase)
{
    constexpr GUID Sample{0x0123ABCD, 0x45EF, 0x6789, {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0x06, 0x17}};
    EXPECT_STREQ(GuidToString(Sample).Data(), L"{0123ABCD-45EF-6789-A0B1-C2D3E4F50617}");
    EXPECT_TRUE(Guid(L"{0123abcd-45ef-6789-a0b1-C2D3E4F50617}") == Sample);
    EXPECT_FALSE(Guid::Create() == Guid::Create());

    for (const wchar_t* text :
         {L"", L"0123ABCD-45EF-6789-A0B1-C2D3E4F50617", L"{0123ABCD-45EF-6789-A0B1-C2D3E4F50617} ",
          L"{0123ABCG-45EF-6789-A0B1-C2D3E4F50617}", L"{0123ABCD 45EF-6789-A0B1-C2D3E4F50617}"})
    {
        SCOPED_TRACE(text);
        EXPECT_THROW(Guid{text}, exception::BadGuidString);
        GUID guid = Sample;
        EXPECT_EQ(GuidFromString(text, guid), 1);
        EXPECT_TRUE(guid == GUID{});
    }
}

} // namespace
