#include "framework/clipboard/drag_data.h"

InterfaceMap<CzxuDragData> CzxuDragData::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxuDragData, IDataObject>();
}

void CzxuDragData::SetItem(IUnknown* object)
{
    auto item = Query<IzxItemUI3>(object);
    if (!item)
        ThrowHResult(object ? E_NOINTERFACE : E_FAIL);
    m_item = std::move(item);
}

HRESULT CzxuDragData::GetData(FORMATETC* format, STGMEDIUM* medium) noexcept
{
    return m_item ? m_item->GetClipboardData(format, medium) : E_FAIL;
}

HRESULT CzxuDragData::QueryGetData(FORMATETC* format) noexcept
{
    return m_item ? m_item->QueryClipboardFormat(format) : E_FAIL;
}

HRESULT CzxuDragData::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(formats);
        CqzComPtr<IEnumFORMATETC> enumerator;
        const HRESULT answer = m_item ? m_item->EnumClipboardFormats(direction, enumerator.Put()) : E_FAIL;
        if (FAILED(answer) || !enumerator)
            return E_FAIL;

        result = enumerator.Detach();
        return answer;
    });
}
