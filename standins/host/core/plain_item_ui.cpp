/*
 * Answers name, icon and state flags from what Describe has stored, while the header declines the
 * rest of the interface.
 */
#include "standins/host/core/plain_item_ui.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "standins/host/core/images.h"

namespace standin
{

InterfaceMap<PlainItemUI> PlainItemUI::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<PlainItemUI, IzxItemUI, IzxItemUI2, IzxItemUI3>();
}

void PlainItemUI::Describe(std::wstring name, int icon, UINT32 flags)
{
    m_name = std::move(name);
    m_icon = icon;
    m_flags = flags;
}

HRESULT PlainItemUI::GetName(BSTR* name) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(name);
        // The caller gets its own copy of the string and has to free it.
        result = BstrHolder(m_name.c_str()).Detach();
    });
}

HRESULT PlainItemUI::GetIcon(IconKind kind, HICON* icon) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(icon);
        // Other kinds load nothing and end in E_FAIL, which relies on RequireOut having cleared
        // the output.
        if (kind == IconKind::Normal || kind == IconKind::Selected)
            result = LoadSharedIcon(m_icon);
        return result ? S_OK : E_FAIL;
    });
}

HRESULT PlainItemUI::GetStateFlags(UINT32* flags) noexcept
{
    return HostCall([&] { RequireOut(flags) = m_flags; });
}

} // namespace standin
