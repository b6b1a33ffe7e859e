#include "devices/item/device_ui.h"
#include "devices/item/properties_report.h"
#include "devices/manager/uixml_message.h"
#include "sdk/remote_system.h"
#include "sdk/result_codes.h"

namespace
{

constexpr UINT32 UixmlItemVersion = 1;
constexpr INT32 UnknownPresence = -1;

} // namespace

// Never null. A failure is thrown.
UixmlCache::DefinitionPtr CzxDeviceUI::GetDefinition()
{
    return m_uixml.GetDefinition([&] {
        UixmlCache::DefinitionPtr definition;
        ThrowIfFailed(m_manager->GetItemDefinition(DeviceKey(), &definition));
        if (!definition)
            ThrowHResult(E_FAIL);
        return definition;
    });
}

HRESULT CzxDeviceUI::GetDefinitionXml(BSTR* xml) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(xml);
        if (m_unregistered)
            return E_ABORT;

        WideString text = GetDefinition()->ToXml();
        if (HasNameConflict())
            text = BuildUixmlMessageXml(text, L"wdr_nameconflict", L"warning");

        // Fetching a remote definition takes time, in which the host may let go of the item.
        if (m_unregistered)
            return E_ABORT;
        result = BstrHolder(text).Detach();
        return S_OK;
    });
}

bool CzxDeviceUI::HasNameConflict() const noexcept
{
    const Hallmere::CqzLock lock(m_lock);
    return m_nameConflict;
}

CqzComPtr<ISysItem> CzxDeviceUI::CreateEditCopy() const
{
    if (!m_item)
        ThrowHResult(SysResult::ItemNotFound);

    CqzComPtr<ISysItem> copy;
    ThrowIfFailed(m_item->CreateEditCopy(copy.Put()));
    return copy;
}

HRESULT CzxDeviceUI::GetEditableItem(IUnknown** item) noexcept
{
    return HostCall([&] {
        IUnknown*& result = RequireOut(item);
        CqzComPtr<ISysItem> copy = CreateEditCopy();

        // Of a system that it logs in to, the host knows better whether it is there.
        if (const auto login = Query<IzxHostLogin>(AsUnknown()))
        {
            INT32 presence = UnknownPresence;
            ThrowIfFailed(login->GetLoginValues(&presence, nullptr));
            ThrowIfFailed(copy->SetInt32Property(attr::Presence, presence));
            if (const auto properties = Query<ISysItemProperties>(copy))
                properties->ClearModifiedFlags();
        }
        result = copy.Detach();
    });
}

HRESULT CzxDeviceUI::GetPropertyTexts(BSTR* texts) noexcept
{
    return m_manager->GetPropertyTexts(texts);
}

HRESULT CzxDeviceUI::GetLoginValue(INT32* value) noexcept
{
    const auto login = Query<IzxHostLogin>(AsUnknown());
    return login ? login->GetLoginValues(nullptr, value) : S_FALSE;
}

// The poll finds an update that another program has started.
HRESULT CzxDeviceUI::GetOperationState(DeviceOperation* operation) noexcept
{
    return HostCall([&] {
        Require(operation) = m_operation;
        StartFirmwareStatusPolling();
    });
}

HRESULT CzxDeviceUI::Reserved9() noexcept
{
    return S_FALSE;
}

HRESULT CzxDeviceUI::GetVersion(UINT32* version) noexcept
{
    return HostCall([&] { Require(version) = UixmlItemVersion; });
}

HRESULT CzxDeviceUI::WriteReport(void*, void*, void*, IzxReportWriter* writer) noexcept
{
    return HostCall([&] {
        const auto item = Properties();
        UpdateUixmlEnabled();
        if (!m_uixmlEnabled || !item)
            return S_FALSE;

        const auto definition = GetDefinition();
        LoadUixmlCommands(Announce::No);
        WriteUixmlPropertiesReport(*m_framework, *item, *definition, Require(writer));
        return S_OK;
    });
}
