#pragma once

#include "standins/qzsysapi/firmware.h"
#include "standins/qzsysapi/item.h"
#include "standins/system/system_description.h"

#include <list>
#include <unordered_map>

namespace standin
{

// One expert's entry for a piece of hardware.
struct Device
{
    DeviceDescription description; // its attributes are those it was plugged with; the report has the current ones
    ReportPtr report;
    std::wstring key;
    Firmware firmware;

    std::wstring_view Name() const noexcept;
};

// The entries of one piece of hardware. The first says how it behaves.
using DeviceEntries = std::vector<Device*>;

// One system with its devices and its login. The hardware's lock guards it.
class Target
{
public:
    explicit Target(const TargetDescription& description);

    const std::wstring& Name() const noexcept { return m_name; }
    const SystemAddress& Address() const noexcept { return *m_address; }
    const std::vector<std::wstring>& Experts() const noexcept { return m_experts; }
    std::list<Device>& Devices() noexcept { return m_devices; }

    // Null when the id is taken.
    Device* Plug(const DeviceDescription& description);
    void Unplug(const Device& device);

    Device* Find(const ExpertId& id);
    DeviceEntries EntriesOf(Device& device);
    CqzComPtr<Item> MakeItem(const DeviceEntries& entries) const;

    void SetId(Device& device, const std::wstring& id);
    static void SetAttributes(Device& device, Attributes attributes);
    // Each goes to the entries that have the attribute, or else to the first.
    static void Write(const DeviceEntries& entries, const Attributes& values);
    static void AdvanceFirmware(Device& device);

    bool LogIn(const std::wstring& user, const std::wstring& password);
    void LogOut() noexcept { m_user.reset(); }
    const std::vector<std::wstring>* Permissions() const noexcept; // null when none are enforced

    bool reachable;
    std::optional<UINT32> timeout;

private:
    void AddExpert(const std::wstring& expert);

    std::wstring m_name;
    std::shared_ptr<const SystemAddress> m_address;
    std::vector<std::wstring> m_experts;
    std::list<Device> m_devices;
    std::unordered_map<std::wstring, Device*> m_index;
    unsigned m_lastRank = 0;

    std::optional<std::vector<std::wstring>> m_publicPermissions;
    std::vector<UserDescription> m_users;
    std::optional<std::size_t> m_user;
};

} // namespace standin
