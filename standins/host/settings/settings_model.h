#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/device_item.h"
#include "standins/host/settings/page_builder.h"

#include <functional>

namespace standin
{
class Host;
}

namespace standin::settings
{

// The Settings view without its controls: the device's page, the unsaved edits, and the state of its operations. It
// belongs to the UI thread.
class SettingsModel : qz::pkw::Noncopyable
{
public:
    SettingsModel(Host& host, std::function<void()> onChanged) : m_host(host), m_onChanged(std::move(onChanged)) {}

    // Life and view messages (settings_model.cpp).

    // Throws E_NOINTERFACE for an item that UIXML does not describe.
    void Open(IUnknown& item);
    void Close() noexcept; // the edits are lost

    // False for a message that is no view message.
    bool OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam);

    const Page& CurrentPage() const noexcept { return m_built.page; }
    Status CurrentStatus() const;
    bool IsBusy() const noexcept; // with an operation that allows no edit and no command
    const std::wstring& DefinitionText() const noexcept { return m_definitionText; }

    // Edits (settings_model.cpp).

    // As if the text had been typed or chosen for the property with that id or caption. Answers the complaint, or
    // nothing. A text that is refused also withdraws the property's earlier edit.
    std::wstring Set(std::wstring_view property, const std::wstring& text);
    std::wstring Set(AttributeId attribute, const std::wstring& text);

    // An edit counts, and is saved, only while the rules leave its property writable.
    UINT32 UnsavedCount() const;

    // Commands (settings_commands.cpp).

    // As if the button with that id or caption had been pressed. Answers the complaint, or nothing.
    std::wstring Run(std::wstring_view command);
    void ShowChild(const GUID& device) const;

private:
    void Reload();
    void ReadDevice();
    void ReadPermissions();
    void Rebuild();
    void Revert();
    void ApplyEdits();
    void OnStarted(DeviceOperation operation);
    void OnCompleted(const OperationResult& result);
    std::map<AttributeId, Value> ValuesToSave() const;

    void OfferSaving();
    void ChangePassword();
    void UpdateFirmware();
    void EraseFirmware();
    void ReportStart(DeviceOperation operation, HRESULT result);

    Host& m_host;
    const std::function<void()> m_onChanged;

    CqzComPtr<IzxUixmlItem> m_item; // null while the view has no window
    CqzComPtr<ISysItem> m_saved;    // the device's values; null while they cannot be read
    HRESULT m_readResult = S_OK;
    std::wstring m_definitionText;
    XmlElement m_definition;
    std::optional<Group> m_children;
    bool m_needsLogin = false;

    Edits m_edits;
    BuiltPage m_built;

    DeviceOperation m_operation = DeviceOperation::Idle;
    std::optional<int> m_percent;
    std::optional<Status> m_result; // of the last operation
    bool m_resultIsOfRefresh = false;
};

} // namespace standin::settings
