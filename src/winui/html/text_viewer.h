#pragma once

#include "qz/pkw/osdep/unique_handle.h"
#include "winui/html/page_viewer.h"

#include <string_view>

namespace winui
{

// Shows a UTF-8 page as formatted text, in a rich edit control. It follows no links and reaches no network: an address
// is a file's path, or leads into a compiled help file, whose pages it reads from an unpacked folder beside that file.
// "mk:@MSITStore:C:\Help\zxHelp.chm::/category/Page.html" is read from "C:\Help\zxHelp\category\Page.html".
class TextViewer : public PageViewer
{
public:
    explicit TextViewer(HWND parent);

    void Navigate(const wchar_t* address) override;
    void LoadFromResource(HMODULE module, UINT id) override;
    void Resize(const RECT& bounds) noexcept override;
    void Focus() noexcept override { ::SetFocus(m_edit.Get()); }

private:
    void Show(std::string_view html);

    qz::pkw::osdep::UniqueModule m_library; // outlives the control
    qz::pkw::osdep::UniqueResource<HWND, ::DestroyWindow> m_edit;
};

} // namespace winui
