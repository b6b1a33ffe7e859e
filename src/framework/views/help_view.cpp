#include "framework/views/help_view.h"

#include "framework/item/item_ui.h"
#include "qz/pkw/osdep/bstr_holder.h"

#include <mshtmhst.h>

HRESULT CHelloHelpView::ZvxCreateWindow(HWND parent)
{
    CreateDisplayWindow(parent, L"CHelloHelpView");

    IUnknown* item = m_owner ? m_owner->AsUnknown() : nullptr;
    HRESULT result = E_NOINTERFACE;
    if (const auto addressed = Query<IzxHelloViewItem2>(item))
    {
        BstrHolder address;
        result = addressed->GetPageUrl(address.Put());
        if (SUCCEEDED(result) && CreatePageDialog())
            m_page.Navigate(address.Get());
    }
    else if (const auto numbered = Query<IzxHelloViewItem>(item))
    {
        UINT32 id = 0;
        result = numbered->GetPageResourceId(&id);
        if (SUCCEEDED(result) && CreatePageDialog())
            m_page.LoadFromResource(id);
    }
    return result;
}

bool CHelloHelpView::CreatePageDialog() noexcept
{
    constexpr DWORD HostFlags = DOCHOSTUIFLAG_DPI_AWARE | DOCHOSTUIFLAG_FLAT_SCROLLBAR |
                                DOCHOSTUIFLAG_DISABLE_SCRIPT_INACTIVE | DOCHOSTUIFLAG_NO3DBORDER |
                                DOCHOSTUIFLAG_DISABLE_HELP_MENU;
    static_assert(HostFlags == 0x40000096);
    return m_page.Create(Handle(), HostFlags);
}

winui::MessageResult CHelloHelpView::OnMessage(const winui::Message& message)
{
    if (message.id == WM_SIZE && m_page.Handle())
        winui::FillParent(m_page.Handle());
    else if (message.id == WM_SETFOCUS && m_page.Handle())
        ::SetFocus(m_page.Handle());
    return std::nullopt;
}
