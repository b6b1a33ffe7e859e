#include "qz/pkw/ini_reader.h"
#include "standins/machine/temp_folder.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::string_view_literals;

class IniReader : public testing::Test
{
protected:
    IniLoadResult Load(std::string_view bytes)
    {
        return IniLoadFile(m_document, NarrowString(m_folder.Write(L"a.ini", bytes)).Data());
    }

    std::string Contents() const
    {
        std::string text;
        for (const IniSection& section : m_document.sections)
        {
            text += "[" + section.name + "]";
            for (const IniEntry& entry : section.entries)
                text += entry.key + "=" + entry.value + "|";
        }
        return text;
    }

    TempFolder m_folder;
    IniDocument m_document;
};

TEST_F(IniReader, MergesRepeatsJoinsNumberedLinesAndSkipsNonsense)
{
    const std::pair<std::string_view, std::string_view> cases[]{
        {"\xEF\xBB\xBF[a]\r\nx=1\n\ry=2\rz=3\0w=4"sv, "[a]x=1|y=2|z=3|w=4|"},
        {"[ Net ] tail\nk = v\n[b]\n[net]\nj=1\nK=w", "[Net]k=w|j=1|[b]"},
        {"x=1\n[s]\n ;a=1\nb=\n=2\nplain\n[]\n[open=1\nc=1;2", "[s]c=1;2|"},
        {"[s]\na=\" x \"\nb='x'\nc=\"", "[s]a= x |b='x'|c=\"|"},
        {"[s]\nA Line1=x\nB Line7=y\nC Line1=z\nD=1\nT Line2=a\nU Line1x=b", "[s]A=xy|C=z|D=1|T Line2=a|U Line1x=b|"},
        {"", ""},
    };
    for (const auto& [bytes, contents] : cases)
    {
        EXPECT_EQ(Load(bytes), IniLoadResult::Loaded);
        EXPECT_EQ(Contents(), contents);
    }

    const std::string longValue(10'000, 'v');
    Load("[s]\nk=" + longValue);
    EXPECT_EQ(Contents(), "[s]k=" + longValue + "|");
}

TEST_F(IniReader, KeepsTheDocumentWhenAFileCannotBeUsed)
{
    Load("[s]\nx=1");
    for (const std::string_view bytes : {"\xFF\xFE["sv, "\xFE\xFF"sv, "\0\0\xFE\xFF"sv})
        EXPECT_EQ(Load(bytes), IniLoadResult::UnsupportedEncoding);
    EXPECT_EQ(IniLoadFile(m_document, nullptr), IniLoadResult::FileNotFound);
    EXPECT_EQ(IniLoadFile(m_document, NarrowString(m_folder.Path(L"none")).Data()), IniLoadResult::FileNotFound);
    EXPECT_EQ(IniLoadFile(m_document, NarrowString(m_folder.Path()).Data()), IniLoadResult::CannotOpen);
    EXPECT_EQ(Contents(), "[s]x=1|");
}

TEST_F(IniReader, ReadsUnsignedDecimalNumbersOnly)
{
    using enum IniValueResult;
    constexpr std::uint32_t Untouched = 99;
    const std::tuple<std::string, IniValueResult, std::uint32_t> cases[]{
        {"\" 42 \"", Found, 42},           {"+7", Found, 7},
        {"4294967295", Found, UINT32_MAX}, {"4294967296", InvalidNumber, Untouched},
        {"-7", InvalidNumber, Untouched},  {"+ 7", InvalidNumber, Untouched},
        {"7a", InvalidNumber, Untouched},  {"\" \"", Missing, Untouched},
        {"", Missing, Untouched},
    };
    for (const auto& [text, result, expected] : cases)
    {
        Load("[s]\nx=" + text);
        std::uint32_t value = Untouched;
        EXPECT_EQ(IniGetInteger(m_document, "S", " X ", value), result) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

} // namespace
