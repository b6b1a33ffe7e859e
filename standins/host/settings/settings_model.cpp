#include "standins/host/settings/settings_model.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/hresult.h"
#include "sdk/remote_system.h"
#include "standins/host/settings/operation_text.h"

#include <algorithm>
#include <utility>

namespace standin::settings
{
namespace
{

constexpr int Complete = 100;

bool IsUserName(AttributeId id) noexcept
{
    return id - attr::UserName < attr::MaxListLength;
}

CqzComPtr<ISysItem> AsSystemItem(const CqzComPtr<IUnknown>& object)
{
    CqzComPtr<ISysItem> item = Query<ISysItem>(object);
    ThrowIfFailed(item ? S_OK : E_NOINTERFACE);
    return item;
}

} // namespace

void SettingsModel::Open(IUnknown& item)
{
    m_item = Query<IzxUixmlItem>(&item);
    ThrowIfFailed(m_item ? S_OK : E_NOINTERFACE);
    m_item->GetOperationState(&m_operation);
    Reload();
}

void SettingsModel::Close() noexcept
{
    if (m_item)
        m_item->SetUnsavedChangeCount(0);
    m_item = nullptr;
    m_saved = nullptr;
    m_edits.clear();
    m_built = {};
}

bool SettingsModel::OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT Refresh = ::RegisterWindowMessageW(MessageName::RefreshViewWindows);
    static const UINT Apply = ::RegisterWindowMessageW(MessageName::ViewApply);
    static const UINT Discard = ::RegisterWindowMessageW(MessageName::ViewRevert);
    static const UINT Started = ::RegisterWindowMessageW(MessageName::OperationStarted);
    static const UINT Completed = ::RegisterWindowMessageW(MessageName::OperationCompleted);
    static const UINT Permissions = ::RegisterWindowMessageW(MessageName::PermissionsUpdated);
    static const UINT Firmware = ::RegisterWindowMessageW(MessageName::FirmwareStatusUpdated);

    if (!m_item)
        return false;

    if (message == Refresh || message == Permissions)
        Reload();
    else if (message == Apply)
        ApplyEdits();
    else if (message == Discard)
        Revert();
    else if (message == Started)
        OnStarted(static_cast<DeviceOperation>(wParam));
    else if (message == Completed)
        OnCompleted(Require(reinterpret_cast<const OperationResult*>(lParam)));
    else if (message != Firmware)
        return false;
    else if (IsBusy() && lParam >= 0)
    {
        m_percent = std::min<int>(lParam, Complete);
        m_onChanged();
    }
    return true;
}

Status SettingsModel::CurrentStatus() const
{
    if (m_operation != DeviceOperation::Idle && m_operation != DeviceOperation::Refreshing)
        return {.notice = {.text = DescribeRunning(m_operation)}, .isBusy = true, .percent = m_percent};
    if (FAILED(m_readResult))
    {
        return {{Severity::Error, L"The settings of this device cannot be shown."},
                L"Its UIXML documents may be missing or malformed, or its system out of reach. " +
                    DescribeFailure(m_readResult)};
    }
    if (m_result)
        return *m_result;

    const UINT32 count = UnsavedCount();
    if (count != 0)
    {
        return {{Severity::Information, std::to_wstring(count) + (count == 1 ? L" change is" : L" changes are") +
                                            L" not saved yet." + (m_needsLogin ? L" Saving needs a login." : L"")}};
    }
    if (m_operation == DeviceOperation::Refreshing)
        return {{.text = DescribeRunning(m_operation)}};
    return {{.text = m_needsLogin ? L"No unsaved changes. Saving needs a login." : L"No unsaved changes."}};
}

std::wstring SettingsModel::Set(std::wstring_view property, const std::wstring& text)
{
    const PropertyRow* row = CurrentPage().FindProperty(property);
    return row ? Set(row->attribute, text) : L"The page has no property \"" + std::wstring(property) + L"\".";
}

std::wstring SettingsModel::Set(AttributeId attribute, const std::wstring& text)
{
    const auto element = m_built.editable.find(attribute);
    if (element == m_built.editable.end())
        return L"The property is read-only.";
    if (IsBusy())
        return L"The device is busy.";

    // The text of the saved value may be rounded or out of range, and still is no edit.
    const Property property(*element->second, *m_saved);
    const std::optional<Value> saved = property.Read();
    const std::wstring savedText = saved ? property.Format().ToEditText(*saved) : L"";
    Entry entry = text == savedText ? Entry{saved} : property.Accept(text);
    std::wstring complaint = entry.complaint;

    if (entry.value == saved && complaint.empty())
        m_edits.erase(attribute);
    else
        m_edits[attribute] = {text, std::move(entry)};
    m_result.reset();
    Rebuild();
    return complaint;
}

UINT32 SettingsModel::UnsavedCount() const
{
    return ValuesToSave().size();
}

// The edits stay, but for those that the device has caught up with.
void SettingsModel::Reload()
{
    m_built = {};
    m_saved = nullptr;
    m_readResult = HostCall([this] { ReadDevice(); });
    if (FAILED(m_readResult))
        m_definitionText.clear();
    std::erase_if(m_edits, [this](const auto& edit) {
        return m_saved && edit.second.entry.value && ReadValue(*m_saved, edit.first) == edit.second.entry.value;
    });
    Rebuild();
}

void SettingsModel::ReadDevice()
{
    BstrHolder text;
    ThrowIfFailed(m_item->GetDefinitionXml(text.Put()));
    if (text.View() != m_definitionText)
    {
        m_definition = XmlElement::Parse(text.View());
        m_definitionText = text.View();
    }

    const auto children = Query<IzxcChildTableDataSource>(m_item);
    m_children = children ? ReadChildDevices(*children) : std::nullopt;
    ReadPermissions();

    CqzComPtr<IUnknown> copy;
    ThrowIfFailed(m_item->GetEditableItem(copy.Put()));
    m_saved = AsSystemItem(copy);
}

void SettingsModel::ReadPermissions()
{
    BstrHolder permissions;
    m_needsLogin =
        m_item->GetPermissions(permissions.Put()) == S_OK &&
        (L'\n' + std::wstring(permissions.View()))
                .find(L'\n' + std::wstring(Permission::SetSystemConfiguration) + L'\n') == std::wstring::npos;
}

// The rules see the edits, in a copy that is never committed.
void SettingsModel::Rebuild()
{
    if (m_saved)
    {
        m_readResult = HostCall([this] {
            CqzComPtr<ISysItem> edited;
            ThrowIfFailed(m_saved->CreateEditCopy(edited.Put()));
            for (const auto& [id, edit] : m_edits)
            {
                if (edit.entry.value)
                    WriteValue(*edited, id, *edit.entry.value);
            }
            m_built = BuildPage(m_definition, *edited, m_edits);
            if (m_children)
                m_built.page.groups.push_back(*m_children);
            if (UnsavedCount() != 0)
                OfferSaving();
        });
    }
    m_item->SetUnsavedChangeCount(UnsavedCount());
    m_onChanged();
}

// A save is followed by a revert too, and its result must stay.
void SettingsModel::Revert()
{
    if (!std::exchange(m_edits, {}).empty())
        m_result.reset();
    Reload();
}

// Every attempt to save has a new change set. A new name goes its own way, since it may raise questions.
void SettingsModel::ApplyEdits()
{
    CqzComPtr<IUnknown> object;
    ThrowIfFailed(m_item->GetChangeSet(object.Put()));
    const CqzComPtr<ISysItem> changes = AsSystemItem(object);

    std::optional<std::wstring> name;
    for (const auto& [id, value] : ValuesToSave())
    {
        if (IsUserName(id) && TypeOf(value) == PropertyType::String)
            name = std::get<std::wstring>(value);
        else
            WriteValue(*changes, id, value);
    }

    // The key comes last: a set that could not be filled names no device, and so its commit fails.
    ThrowIfFailed(m_item->GetEditableItem(object.Put()));
    WriteValue(*changes, attr::ItemKey, ReadValue(*AsSystemItem(object), attr::ItemKey).value());
    if (name)
        ThrowIfFailed(m_item->SetPendingName(name->c_str()));
}

// A refresh follows most operations, and leaves their result alone.
void SettingsModel::OnStarted(DeviceOperation operation)
{
    m_operation = operation;
    m_percent.reset();
    if (operation != DeviceOperation::Refreshing || std::exchange(m_resultIsOfRefresh, false))
        m_result.reset();
    if (operation == DeviceOperation::Refreshing)
        std::erase_if(m_edits, [](const auto& edit) { return !edit.second.entry.value; });
    Rebuild();
}

void SettingsModel::OnCompleted(const OperationResult& result)
{
    if (result.operation == m_operation)
        m_operation = DeviceOperation::Idle;

    const bool isRefresh = result.operation == DeviceOperation::Refreshing;
    if (std::optional<Status> status = DescribeResult(result); status || !isRefresh)
    {
        m_result = std::move(status);
        m_resultIsOfRefresh = isRefresh;
    }

    // The item learns of the saved values only later, and the page must not fall back meanwhile.
    if (result.operation == DeviceOperation::Saving && result.result == S_OK && m_saved)
    {
        for (const auto& [id, value] : ValuesToSave())
            WriteValue(*m_saved, id, value);
        m_edits.clear();
    }
    Rebuild();
}

std::map<AttributeId, Value> SettingsModel::ValuesToSave() const
{
    std::map<AttributeId, Value> values;
    for (const auto& [id, edit] : m_edits)
    {
        if (edit.entry.value && m_built.editable.contains(id))
            values.emplace(id, *edit.entry.value);
    }
    return values;
}

bool SettingsModel::IsBusy() const noexcept
{
    return m_operation >= DeviceOperation::Resetting && m_operation <= DeviceOperation::ErasingFirmware;
}

} // namespace standin::settings
