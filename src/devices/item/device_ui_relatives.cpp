#include "devices/item/device_ui.h"
#include "framework/identity/qzim_enumerators.h"
#include "framework/provider/host_services.h"
#include "sdk/item_ids.h"

namespace
{

// The first object that one of the device's experts keeps for it.
std::optional<GUID> FindExpertObject(ItemAttributes item) noexcept
{
    for (UINT32 i = 0; i < attr::MaxListLength; ++i)
    {
        const std::optional<GUID> id = item.Guid(attr::ExpertObjectId + i);
        if (id != GUID_NULL)
            return id;
    }
    return std::nullopt;
}

// The sink's answer; nothing for a value that a table cannot show.
std::optional<HRESULT> FillCell(IzxChildTableSink& sink, const GUID& child, ItemAttributes item, AttributeId id)
{
    const std::optional<PropertyType> type = item.Type(id);
    if (type == PropertyType::String)
    {
        if (const std::optional<WideString> text = item.String(id))
            return sink.SetCellText(child, id, text->Data());
    }
    else if (type == PropertyType::Int32)
    {
        if (const std::optional<INT32> number = item.I32(id))
            return sink.SetCellInt32(child, id, *number);
    }
    return std::nullopt;
}

CQZIM MakeQZIMBeside(const QZIM& item, const GUID& type, const GUID& instance)
{
    return {type, instance, GetSystemName(item).empty() ? nullptr : item.systemName};
}

} // namespace

HRESULT CzxDeviceUI::EnumParents(IEnumQZIM** parents) noexcept
{
    return HostCall([&] {
        IEnumQZIM*& enumerator = RequireOut(parents);
        CQZIM parent;
        const HRESULT result = ThrowIfFailed(m_manager->GetParent(DeviceKey(), &parent));
        enumerator = CreateSingleQZIMEnum(parent).Detach();
        return result;
    });
}

HRESULT CzxDeviceUI::EnumChildren(IEnumQZIM** children) noexcept
{
    return HostCall([&] { return m_manager->EnumChildren(DeviceKey(), &RequireOut(children)); });
}

HRESULT CzxDeviceUI::EnumBoundItems(IEnumQZIM** items) noexcept
{
    return HostCall([&] {
        IEnumQZIM*& enumerator = RequireOut(items);
        const std::optional<GUID> expertObject = FindExpertObject(Attributes());
        if (!expertObject)
            return CzxDataViewCarrier::EnumBoundItems(items);

        std::vector<CQZIM> bound;
        if (CqzComPtr<IEnumQZIM> inherited; CzxDataViewCarrier::EnumBoundItems(inherited.Put()) == S_OK)
            bound = ReadQZIMs(inherited.Get());
        bound.push_back(MakeQZIMBeside(Identity(), ItemType::ExpertObject, *expertObject));
        enumerator = CreateComObject<CzxpEnumQZIMOnSTL>(std::move(bound)).Detach();
        return S_OK;
    });
}

HRESULT CzxDeviceUI::FillChildTable(UINT32 count, const AttributeId* ids, IzxChildTableSink* sink) noexcept
{
    return HostCall([&] {
        if (m_unregistered)
            return E_ABORT;
        const std::span columns(&Require(ids), count);
        Require(sink);

        CqzComPtr<IEnumQZIM> children;
        ThrowIfFailed(m_manager->EnumChildren(DeviceKey(), children.Put()));

        HRESULT result = S_FALSE;
        for (const CQZIM& child : ReadQZIMs(children.Get()))
        {
            CqzComPtr<IUnknown> acquired;
            if (FAILED(m_manager->AcquireDevice(child.instance, acquired.Put())))
                continue;
            m_manager->ReleaseDevice(child.instance); // only the child's own item UI keeps it in use

            const auto item = Query<ISysItem>(acquired);
            for (const AttributeId id : columns)
                result = FillCell(*sink, child.instance, item.Get(), id).value_or(result);
        }
        return result;
    });
}

HRESULT CzxDeviceUI::ShowChildItem(GUID child) noexcept
{
    return HostCall([&] {
        return NotifyHostItem(MakeQZIMBeside(Identity(), ItemType::Device, child),
                              ItemEvent::Select | ItemEvent::Posted);
    });
}
