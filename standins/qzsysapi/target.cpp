#include "standins/qzsysapi/target.h"

#include "standins/system/names.h"

namespace standin
{
namespace
{

std::wstring IndexKey(const std::wstring& expert, const std::wstring& id)
{
    return FoldName(expert + L'/' + id);
}

} // namespace

std::wstring_view Device::Name() const noexcept
{
    const std::wstring_view name = TextOf(report->attributes, attr::UserName);
    return name.empty() ? report->id : name;
}

Target::Target(const TargetDescription& description)
    : reachable(description.reachable), m_name(description.name),
      m_address(
          std::make_shared<SystemAddress>(m_name.empty() ? SystemAddress() : SystemAddress::Parse(m_name.c_str()))),
      m_publicPermissions(description.permissions), m_users(description.users)
{
    for (const std::wstring& expert : description.experts)
        AddExpert(expert);
    for (const DeviceDescription& device : description.devices)
        Plug(device);
}

void Target::AddExpert(const std::wstring& expert)
{
    if (std::ranges::none_of(m_experts, [&](const std::wstring& known) { return IsSameName(known, expert); }))
        m_experts.push_back(expert);
}

Device* Target::Plug(const DeviceDescription& description)
{
    if (Find({description.expert, description.id}))
        return nullptr;

    const auto report =
        std::make_shared<Report>(description.expert, description.id, description.attributes, ++m_lastRank);
    Device& device = m_devices.emplace_back(description, report, ItemKey::Of(Address(), Reports{report}).ToString());
    m_index[IndexKey(description.expert, description.id)] = &device;
    AddExpert(description.expert);
    return &device;
}

void Target::Unplug(const Device& device)
{
    m_index.erase(IndexKey(device.report->expert, device.report->id));
    m_devices.remove_if([&](const Device& other) { return &other == &device; });
}

Device* Target::Find(const ExpertId& id)
{
    const auto found = m_index.find(IndexKey(id.expert, id.id));
    return found == m_index.end() ? nullptr : found->second;
}

DeviceEntries Target::EntriesOf(Device& device)
{
    DeviceEntries entries;
    for (Device& other : m_devices)
    {
        if (other.report->IsSameDevice(*device.report))
            entries.push_back(&other);
    }
    return entries;
}

CqzComPtr<Item> Target::MakeItem(const DeviceEntries& entries) const
{
    Reports reports;
    for (Device* device : entries)
    {
        AdvanceFirmware(*device);
        reports.push_back(device->report);
    }
    std::wstring key = entries.size() == 1 ? entries.front()->key : ItemKey::Of(Address(), reports).ToString();
    return CreateComObject<Item>(m_address, std::move(reports), std::move(key));
}

void Target::SetId(Device& device, const std::wstring& id)
{
    const ReportPtr old = device.report;
    const auto report = std::make_shared<Report>(old->expert, id, old->attributes, old->rank);
    device.key = ItemKey::Of(Address(), Reports{report}).ToString();
    device.report = report;
    device.description.id = id;
    m_index.erase(IndexKey(old->expert, old->id));
    m_index[IndexKey(old->expert, id)] = &device;
}

void Target::SetAttributes(Device& device, Attributes attributes)
{
    const Report& old = *device.report;
    device.report = std::make_shared<Report>(old.expert, old.id, std::move(attributes), old.rank);
}

void Target::Write(const DeviceEntries& entries, const Attributes& values)
{
    const auto has = [](const Device* device, AttributeId id) { return device->report->attributes.contains(id); };
    for (Device* device : entries)
    {
        Attributes attributes = device->report->attributes;
        for (const auto& value : values)
        {
            const bool isNew = std::ranges::none_of(entries, [&](Device* entry) { return has(entry, value.first); });
            if (isNew || has(device, value.first))
                attributes[value.first] = value.second;
        }
        SetAttributes(*device, std::move(attributes));
    }
}

void Target::AdvanceFirmware(Device& device)
{
    const std::optional<FirmwareDescription>& firmware = device.description.firmware;
    if (firmware && device.firmware.Advance() && firmware->versionAttribute)
        Write({&device}, {{*firmware->versionAttribute, device.firmware.Installed().version}});
}

bool Target::LogIn(const std::wstring& user, const std::wstring& password)
{
    const auto found = std::ranges::find(m_users, user, &UserDescription::name);
    if (found == m_users.end() || found->password != password)
        return false;
    m_user = found - m_users.begin();
    return true;
}

const std::vector<std::wstring>* Target::Permissions() const noexcept
{
    if (m_user)
        return &m_users[*m_user].permissions;
    return m_publicPermissions ? &*m_publicPermissions : nullptr;
}

} // namespace standin
