#include "standins/machine/temp_folder.h"
#include "tests/winui/test_resources.h"
#include "winui/html/browser_viewer.h"
#include "winui/html/html_dialog.h"
#include "winui/html/text_viewer.h"
#include "winui/module_handles.h"

#include <gmock/gmock.h>

using namespace winui;

namespace
{

class HtmlPages : public testing::Test
{
protected:
    // What the innermost child shows, with a "|" for each line break.
    std::wstring ShownText() const
    {
        HWND window = m_parent.Get();
        while (const HWND child = ::GetWindow(window, GW_CHILD))
            window = child;

        std::wstring text;
        for (const wchar_t character : GetText(window))
        {
            if (character != L'\n')
                text += character == L'\r' || character == L'\v' ? L'|' : character;
        }
        return text.substr(0, text.find_last_not_of(L'|') + 1);
    }

    qz::pkw::osdep::UniqueResource<HWND, ::DestroyWindow> m_parent{
        CreateControl(L"STATIC", {.style = WS_POPUP, .size = {400, 300}})};
    TempFolder m_folder;
};

} // namespace

TEST_F(HtmlPages, AreShownAsTextFromAResource)
{
    TextViewer viewer(m_parent.Get());
    viewer.LoadFromResource(GetModuleInstance(), IDR_TEST_PAGE);
    EXPECT_EQ(ShownText(), L"Scales|A scale turns a raw value into \u00B0C.|Tasks|\u2022\tCreate one|\u2022\tApply it");
}

TEST_F(HtmlPages, AreReadFromTheFolderBesideAHelpFile)
{
    m_folder.Write(L"Help\\zxHelp\\category\\Page.html", "<p>Found</p>");
    const WideString helpFile = L"mk:@MSITStore:" + m_folder.Path(L"Help\\zxHelp.chm");

    TextViewer viewer(m_parent.Get());
    viewer.Navigate((helpFile + L"::/category/Page.html#top").Data());
    EXPECT_EQ(ShownText(), L"Found");
    viewer.Navigate((helpFile + L"::/category/Missing.html").Data());
    EXPECT_EQ(ShownText(), L"");
}

TEST_F(HtmlPages, KeepTheirTextWhateverTheMarkup)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"<ol><li>a<ol><li>b</ol><li>c</ol>", L"1.\ta|1.\tb|2.\tc"},
        {"<table><tr><th>a</th> <td>b</td><tr><td>c</table>", L"a\tb|c"},
        {" a \n b<B>c</B> <i> d</i>", L"a bc d"},
        {"&lt;&#x41;&#66;&amp;amp; &bogus; & 1 < 2", L"<AB&amp; &bogus; & 1 < 2"},
        {R"(C:\par {\rtf1 x})", LR"(C:\par {\rtf1 x})"},
        {"<a title='x>y'>a</a><!-- <p>b --><SCRIPT>if (a<b) c</SCRIPT>d", L"ad"},
        {"\xEF\xBB\xBF</ul></b>a\xFF<p class=\"never closed", L"a\uFFFD"},
    };
    TextViewer viewer(m_parent.Get());
    for (const auto& [html, text] : cases)
    {
        viewer.Navigate(m_folder.Write(L"page.html", html).Data());
        EXPECT_EQ(ShownText(), text) << html;
    }
}

TEST_F(HtmlPages, HaveABrowserControlThatFollowsItsBoundsAndLeavesNoWindow)
{
    {
        BrowserViewer viewer(m_parent.Get(), 0);
        viewer.Resize({0, 0, 120, 80});
        const RECT bounds = GetChildRect(::GetWindow(m_parent.Get(), GW_CHILD));
        EXPECT_EQ(bounds.right, 120);
        EXPECT_EQ(bounds.bottom, 80);
    }
    EXPECT_EQ(::GetWindow(m_parent.Get(), GW_CHILD), nullptr);
}

TEST_F(HtmlPages, HaveADialogThatOutlivesItsWindowHarmlessly)
{
    HtmlDialog dialog;
    ASSERT_TRUE(dialog.Create(m_parent.Get(), 0));
    m_parent.Reset();
    EXPECT_EQ(dialog.Handle(), nullptr);
    dialog.LoadFromResource(IDR_TEST_PAGE);
}
