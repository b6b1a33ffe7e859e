#pragma once

#include "standins/qzsysapi/notifier.h"
#include "standins/qzsysapi/target.h"

namespace standin
{

// A piece of hardware that an item key names.
struct LocatedDevice
{
    Target& target;
    DeviceEntries entries; // of all its experts, also those that the key leaves out

    Device& First() const noexcept { return *entries.front(); }
    const DeviceDescription& Behaviour() const noexcept { return First().description; }
};

// Every system of the process, locked for as long as this object lives. What it answers lives no longer than that.
// Lock order: the hardware, then the item lock or the notifier's.
class Hardware
{
public:
    Hardware();

    static Notifier& Notifications() noexcept;

    void Load(const SystemDescription& system);

    // By name, path or address; empty is the local system. Null when there is none.
    Target* FindTarget(std::wstring_view system) const;
    // The system whose login the device needs.
    Target& LoginTarget(const LocatedDevice& device) const;

    // These throw the framework's result for a system that cannot be reached, a missing device or permission.
    Target& Reach(std::wstring_view system) const;
    Target& Reach(const SystemAddress& address) const;
    static DeviceEntries Named(Target& target, const ItemKey& key);
    LocatedDevice Locate(const wchar_t* itemKey, const wchar_t* permission = nullptr) const;

    static void Announce(const Target& target, NotificationKind kind, const DeviceEntries& entries);

private:
    struct State;
    static State& GetState() noexcept;

    State& m_state;
    qz::pkw::osdep::CriticalSectionGuard m_guard;
};

} // namespace standin
