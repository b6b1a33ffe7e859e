#include "devices/manager/device_manager.h"
#include "framework/module/module_state.h"
#include "uixml/item_manager.h"

#include <utility>

using Hallmere::CqzLock;
using qz::wdr::uixml::UixmlResult;

std::unique_ptr<CzxDeviceManager::XmlItemManager> CzxDeviceManager::CreateUixmlManager() const
{
    return std::make_unique<XmlItemManager>(SystemAddress::Parse(m_connection.GetTargetName()),
                                            NarrowString(GetUixmlLocale()));
}

HRESULT CzxDeviceManager::RekeyUixmlItem(const wchar_t* oldKey, const wchar_t* newKey) noexcept
{
    return HostCall([&] {
        const CqzLock lock(m_deviceMapLock);
        if (m_uixml)
            m_uixml->RekeyItem(oldKey, newKey);
    });
}

HRESULT CzxDeviceManager::UpdateItemBindings(REFGUID device, BOOL* changed) noexcept
{
    return HostCall([&] {
        const CqzLock lock(m_deviceMapLock);
        return UpdateItemBindingsCore(Query<ISysItemProperties>(Entry(device).item).Get(), changed);
    });
}

HRESULT CzxDeviceManager::UpdateItemBindings(IUnknown* item, BOOL* changed) noexcept
{
    return HostCall([&] {
        const auto properties = Query<ISysItemProperties>(&Require(item));
        const CqzLock lock(m_deviceMapLock);
        return UpdateItemBindingsCore(properties.Get(), changed);
    });
}

HRESULT CzxDeviceManager::UpdateItemBindingsCore(ISysItemProperties* item, BOOL* changed)
{
    if (changed)
        *changed = FALSE;
    if (!m_uixml)
        m_uixml = CreateUixmlManager();

    // A load that brings nothing is tried again by the next call.
    if (!m_uixml->HasBindings())
        m_uixml->LoadBindings();

    bool bindingsChanged = false;
    const bool isBound = m_uixml->UpdateItemBindings(item, &bindingsChanged);
    if (changed)
        *changed = bindingsChanged;
    return isBound ? S_OK : S_FALSE;
}

HRESULT CzxDeviceManager::GetItemDefinition(REFGUID device, ItemDefinitionPtr* definition) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(definition);
        const CqzLock lock(m_deviceMapLock);
        const auto item = Query<ISysItemProperties>(Entry(device).item);
        if (!m_uixml || !m_uixml->HasBindings())
            return E_FAIL;
        return m_uixml->GetItemDefinition(item.Get(), result) == UixmlResult::Success ? S_OK : E_FAIL;
    });
}

// A target whose connection was renewed may have restarted with other software, and so with other documents.
void CzxDeviceManager::FollowTargetGeneration()
{
    if (!IsTargetAvailable())
        return;

    const UINT32 generation = GetTargetGeneration();
    {
        const CqzLock lock(m_deviceMapLock);
        if (std::exchange(m_targetGeneration, generation) == generation || !m_uixml)
            return;
    }

    // The request goes out without the lock. Should it fail, the first item that asks repeats it.
    std::unique_ptr<XmlItemManager> renewed = CreateUixmlManager();
    HostCall([&] { renewed->LoadBindings(); });
    {
        const CqzLock lock(m_deviceMapLock);
        m_uixml = std::move(renewed);
    }
    ResetDeviceUIsUixml();
}
