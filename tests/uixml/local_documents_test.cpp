#include "qz/pkw/osdep/unique_handle.h"
#include "standins/machine/temp_folder.h"
#include "tests/uixml/documents.h"
#include "uixml/local_documents.h"
#include "uixml/ui_language.h"

#include <filesystem>

namespace
{

class LocalDocuments : public testing::Test
{
protected:
    UixmlResult Read(const std::vector<WideString>& names, const WideString& language = L"en")
    {
        m_text = {};
        return ReadLocalDefinitions(m_folder.Path(L"sysconfig"), names, language, m_text);
    }

    WideString Write(const WideString& name, std::string_view text)
    {
        return m_folder.Write(L"sysconfig\\" + name, text);
    }
    std::string Text() const { return std::string(m_text.View()); }

    const TempFolder m_folder;
    NarrowString m_text;
};

} // namespace

TEST_F(LocalDocuments, GivesTheRootElementThatOpensAFileItsId)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<item/>", "a "},
        {"<?XML version='1.0'?> \r\n<ITEM\r\nweight='1'></ITEM>\r\n", "a "},
        {"\xEF\xBB\xBF<?xml version='1.0'?><item><message>a:b</message></item>", "a "},
        {"\xEF\xBB\xBF<item/>", "a "},
        {"<u:item xmlns:u='http://www.qzarnel.example/uixml/item/2014'/>", "a "},
        {"<!-- first -->\n<item/>", " "},
        {"<?xml version='1.0'?>\n <item/>", " "},
        {"<items/>", ""},
        {"", ""},
    };
    for (const auto& [file, ids] : cases)
    {
        Write(L"a.def.xml", file);
        ASSERT_EQ(Read({L"a"}), UixmlResult::Success);
        EXPECT_EQ(IdsOf(ParseItems(Text())), ids) << file;
    }
}

TEST_F(LocalDocuments, TakesBindingIdsFromAnyFileName)
{
    EXPECT_EQ(ReadLocalBindings(m_folder.Path(L"sysconfig"), m_text), UixmlResult::Success);
    EXPECT_EQ(Text(), "");

    Write(L"R&D's \u00E4.v2.binding.xml", "<binding/>");
    Write(L"other.def.xml", "<binding/>");
    EXPECT_EQ(ReadLocalBindings(m_folder.Path(L"sysconfig"), m_text), UixmlResult::Success);
    EXPECT_STREQ(WideString(IdsOf(ParseBindingList(Text())).c_str()).Data(), L"R&D's \u00E4.v2 ");
}

TEST_F(LocalDocuments, FallsBackThroughTheLanguages)
{
    const std::pair<const wchar_t*, std::vector<std::string>> cases[] = {
        {L"zh-SG", {".zh-SG", ".zh-Hans", ".zh", ""}},
        {L"zh-TW", {".zh-TW", ".zh", ""}},
        {L"de-AT", {".de", ""}},
        {L"d", {""}},
    };
    const auto fileOf = [](const std::string& variant) { return WideString(("a.const" + variant + ".xml").c_str()); };
    Write(L"a.def.xml", "<item><group caption='{c}'/></item>");
    for (const auto& [language, variants] : cases)
    {
        for (const std::string variant : {".zh-SG", ".zh-TW", ".zh-Hans", ".zh", ".de-AT", ".de", ".d", ""})
            Write(fileOf(variant), "<uistrings><str name='c'>" + variant + "</str></uistrings>");

        for (const std::string& variant : variants)
        {
            ASSERT_EQ(Read({L"a"}, language), UixmlResult::Success);
            EXPECT_EQ(ParseItems(Text()).at(0)->groups.at(0)->caption.View(), variant);
            std::filesystem::remove(m_folder.Path(L"sysconfig\\" + fileOf(variant)).View());
        }
        ASSERT_EQ(Read({L"a"}, language), UixmlResult::Success);
        EXPECT_EQ(ParseItems(Text()).at(0)->groups.at(0)->caption.View(), "{c}");
    }
}

TEST_F(LocalDocuments, NeverLeavesTheFolderAndGivesNothingWhenANameIsMissing)
{
    Write(L"a.def.xml", "<item/>");
    m_folder.Write(L"outside.def.xml", "<item/>");
    for (const WideString& name :
         {WideString(L"b"), WideString(L"..\\outside"), WideString(L"../outside"), m_folder.Path(L"outside")})
    {
        EXPECT_EQ(Read({L"a", name}), UixmlResult::DefinitionMissing);
        EXPECT_EQ(Text(), "");
    }
}

TEST_F(LocalDocuments, FailsForAnUnreadableFileUnlessItHoldsConstants)
{
    const auto writeLocked = [&](const wchar_t* name) {
        return qz::pkw::osdep::AdoptFileHandle(
            ::CreateFileW(Write(name, "<no/>").Data(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    };
    const qz::pkw::osdep::UniqueHandle locks[] = {writeLocked(L"b.binding.xml"), writeLocked(L"b.def.xml"),
                                                  writeLocked(L"a.const.en.xml")};
    Write(L"a.binding.xml", "<binding/>");
    Write(L"a.def.xml", "<item/>");
    Write(L"a.const.xml", "<uistrings/>");

    EXPECT_EQ(ReadLocalBindings(m_folder.Path(L"sysconfig"), m_text), UixmlResult::FetchFailed);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Read({L"b"}), UixmlResult::FetchFailed);
    EXPECT_EQ(Read({L"a"}), UixmlResult::Success);
    EXPECT_THAT(Text(), testing::HasSubstr("<uistrings/>"));
}

TEST(UiLanguage, IsEnglishUnlessTranslated)
{
    EXPECT_STREQ(LanguageTagOf(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN)), "de");
    EXPECT_STREQ(LanguageTagOf(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)), "zh-CN");
    EXPECT_STREQ(LanguageTagOf(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL)), "en");
    EXPECT_STREQ(LanguageTagOf(MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN)), "en");
}
