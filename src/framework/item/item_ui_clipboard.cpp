#include "framework/clipboard/format_enumerator.h"
#include "framework/clipboard/global_medium.h"
#include "framework/item/item_ui.h"
#include "qz/pkw/osdep/bstr_holder.h"

struct CzxItemUI::ClipboardFormat
{
    CLIPFORMAT id;
    HRESULT (CzxItemUI::*render)(STGMEDIUM&);
};

namespace
{

CLIPFORMAT Registered(const wchar_t* name) noexcept
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(name));
}

HRESULT RenderOptionalText(const std::optional<WideString>& text, STGMEDIUM& medium) noexcept
{
    return text ? RenderWideText(text->Data(), medium) : E_FAIL;
}

} // namespace

std::vector<CzxItemUI::ClipboardFormat> CzxItemUI::GetOfferedFormats() const
{
    std::vector<ClipboardFormat> formats = {
        {Registered(ClipboardFormatName::ItemGuid), &CzxItemUI::RenderZvxFormat},
        {Registered(ClipboardFormatName::ItemQZIM), &CzxItemUI::RenderQZIMFormat},
    };
    if (SupportsVellosetFormat())
        formats.push_back({Registered(ClipboardFormatName::Velloset), &CzxItemUI::RenderVellosetFormat});
    if (SupportsOpcFormat())
        formats.push_back({Registered(ClipboardFormatName::Opc), &CzxItemUI::RenderOpcFormat});
    formats.push_back({CF_UNICODETEXT, &CzxItemUI::RenderUnicodeText});
    formats.push_back({CF_TEXT, &CzxItemUI::RenderAnsiText});
    return formats;
}

CzxItemUI::ClipboardFormat CzxItemUI::FindOfferedFormat(CLIPFORMAT id) const
{
    for (const ClipboardFormat& format : GetOfferedFormats())
    {
        if (format.id == id)
            return format;
    }
    ThrowHResult(E_UNEXPECTED);
}

HRESULT CzxItemUI::EnumClipboardFormats(DWORD direction, IEnumFORMATETC** formats) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(formats);
        if (direction != DATADIR_GET)
            return E_FAIL;

        auto enumerator = CreateComObject<CzxIEnumFORMATETC>();
        for (const ClipboardFormat& format : GetOfferedFormats())
            enumerator->Add(format.id);
        result = enumerator.Detach();
        return S_OK;
    });
}

HRESULT CzxItemUI::QueryClipboardFormat(FORMATETC* format) noexcept
{
    return HostCall([&] { FindOfferedFormat(Require(format).cfFormat); });
}

HRESULT CzxItemUI::GetClipboardData(FORMATETC* format, STGMEDIUM* medium) noexcept
{
    return HostCall([&] {
        STGMEDIUM& result = RequireOut(medium);
        return (this->*FindOfferedFormat(Require(format).cfFormat).render)(result);
    });
}

WideString CzxItemUI::RequireClipboardText()
{
    BstrHolder text;
    ThrowIfFailed(GetClipboardText(text.Put()));
    if (!text)
        ThrowHResult(E_FAIL);
    return BstrToWideString(text);
}

HRESULT CzxItemUI::RenderZvxFormat(STGMEDIUM& medium)
{
    return SUCCEEDED(RenderBytes(std::as_bytes(std::span(&m_itemGuid, 1)), medium)) ? S_OK : E_FAIL;
}

HRESULT CzxItemUI::RenderQZIMFormat(STGMEDIUM& medium)
{
    return RenderWideText(QZIMToString(m_identity).Data(), medium);
}

HRESULT CzxItemUI::RenderVellosetFormat(STGMEDIUM& medium)
{
    return RenderOptionalText(GetVellosetText(), medium);
}

HRESULT CzxItemUI::RenderOpcFormat(STGMEDIUM& medium)
{
    return RenderOptionalText(GetOpcText(), medium);
}

HRESULT CzxItemUI::RenderAnsiText(STGMEDIUM& medium)
{
    const NarrowString text(RequireClipboardText());
    return RenderBytes(std::as_bytes(std::span(text.Data(), text.Length() + 1)), medium);
}

HRESULT CzxItemUI::RenderUnicodeText(STGMEDIUM& medium)
{
    return RenderWideText(RequireClipboardText().Data(), medium);
}
