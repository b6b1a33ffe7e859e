/*
 * Shows pages as formatted text in a rich edit control. Both ways of loading end in Show, which
 * decodes the bytes as UTF-8, converts them to RTF and replaces the control's text. Addresses
 * within a compiled help file are mapped to plain files in a folder beside it. A page that cannot
 * be found is shown as an empty one.
 */
#include "winui/html/text_viewer.h"

#include "winui/html/rich_text.h"
#include "winui/window.h"

#include <richedit.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace winui
{
namespace
{

constexpr std::wstring_view HelpScheme = L"mk:@MSITStore:";
constexpr std::wstring_view HelpFileEnd = L"::/";

std::filesystem::path PathOfPage(std::wstring_view address)
{
    const std::size_t end = address.find(HelpFileEnd);
    if (!address.starts_with(HelpScheme) || end == address.npos)
        return address;

    // From mk:@MSITStore:C:\Help\guide.chm::/intro.htm#top comes C:\Help\guide\intro.htm: the help
    // file's name without its extension is the folder, and the anchor is dropped.
    std::filesystem::path helpFile(address.substr(HelpScheme.size(), end - HelpScheme.size()));
    const std::wstring_view page = address.substr(end + HelpFileEnd.size());
    return (helpFile.replace_extension() / page.substr(0, page.find(L'#'))).make_preferred();
}

bool IsInstalled(const wchar_t* fontName)
{
    constexpr FONTENUMPROCW StopAtTheFirst = [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM)
                                                 CALLBACK { return 0; };
    const qz::pkw::osdep::UniqueResource<HDC, ::DeleteDC> screen(::CreateCompatibleDC(nullptr));
    // The enumeration returns what the callback returned last, so 0 means that the font was found.
    return screen && ::EnumFontFamiliesW(screen.Get(), fontName, StopAtTheFirst, 0) == 0;
}

// Wine's message font is bold in one size only: in the others, its bold letters are merely set wider.
std::wstring PageFontName()
{
    constexpr wchar_t Preferred[] = L"DejaVu Sans";
    if (IsInstalled(Preferred))
        return Preferred;

    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics.lfMessageFont.lfFaceName;
}

// What is not UTF-8 becomes the replacement character, so that the rest of the page is still shown.
std::wstring Decode(std::string_view bytes)
{
    // UTF-8 never has fewer bytes than UTF-16 has units for the same text, so this is room enough;
    // the call's result then gives the real length.
    std::wstring text(bytes.size(), L'\0');
    text.resize(::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                      static_cast<int>(text.size())));
    return text;
}

} // namespace

// Loading the library registers the control's window class, so m_library has to be initialized
// before m_edit.
TextViewer::TextViewer(HWND parent)
    : m_library(::LoadLibraryExW(L"msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      m_edit(CreateControl(
          MSFTEDIT_CLASS,
          {.parent = parent, .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY}))
{
}

void TextViewer::Navigate(const wchar_t* address)
{
    std::ifstream file(PathOfPage(address), std::ios::binary);
    Show(std::string(std::istreambuf_iterator<char>(file), {}));
}

void TextViewer::LoadFromResource(HMODULE module, UINT id)
{
    const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_HTML);
    if (!resource)
        return Show({});
    // Resource data need not end in a zero, so its size goes along.
    Show({static_cast<const char*>(::LockResource(::LoadResource(module, resource))),
          ::SizeofResource(module, resource)});
}

void TextViewer::Resize(const RECT& bounds) noexcept
{
    ::MoveWindow(m_edit.Get(), bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

void TextViewer::Show(std::string_view html)
{
    const std::string richText = HtmlToRichText(Decode(html), PageFontName());
    // The control recognizes RTF by its opening characters. The code page does not affect the
    // text, because the writer escapes whatever is not ASCII.
    SETTEXTEX options{ST_DEFAULT, CP_ACP};
    ::SendMessageW(m_edit.Get(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&options),
                   reinterpret_cast<LPARAM>(richText.c_str()));
    ::SendMessageW(m_edit.Get(), EM_SETSEL, 0, 0);
}

} // namespace winui
