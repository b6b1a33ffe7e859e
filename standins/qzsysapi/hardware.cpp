#include "standins/qzsysapi/hardware.h"

#include "sdk/result_codes.h"
#include "standins/system/names.h"

namespace standin
{
namespace
{

const HRESULT Unreachable = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);

std::wstring_view WithoutSlashes(std::wstring_view system) noexcept
{
    return system.substr(std::min(system.find_first_not_of(L'/'), system.size()));
}

} // namespace

struct Hardware::State
{
    qz::pkw::osdep::CriticalSection lock;
    std::list<Target> targets{}; // the local one first

    State() { targets.emplace_back(TargetDescription()); }
};

Hardware::State& Hardware::GetState() noexcept
{
    static State state;
    return state;
}

Notifier& Hardware::Notifications() noexcept
{
    // A process may end without Stop, and a thread object that was not joined must not be destroyed.
    static union Storage
    {
        Storage() : notifier() {}
        ~Storage()
        {
            if (!notifier.IsStarted())
                notifier.~Notifier();
        }
        Notifier notifier;
    } storage;
    return storage.notifier;
}

Hardware::Hardware() : m_state(GetState()), m_guard(m_state.lock) {}

void Hardware::Load(const SystemDescription& system)
{
    std::list<Target> targets;
    targets.emplace_back(system.local);
    for (const TargetDescription& remote : system.remote)
        targets.emplace_back(remote);
    m_state.targets = std::move(targets);
}

Target* Hardware::FindTarget(std::wstring_view system) const
{
    const std::wstring_view name = WithoutSlashes(system);
    for (Target& target : m_state.targets)
    {
        if (IsSameName(WithoutSlashes(target.Name()), name) ||
            IsSameName(WithoutSlashes(target.Address().ToString()), name))
            return &target;
    }
    return SystemAddress::Parse(WideString(name)).kind == AddressKind::Local ? &m_state.targets.front() : nullptr;
}

Target& Hardware::Reach(std::wstring_view system) const
{
    Target* target = FindTarget(system);
    if (!target || !target->reachable)
        ThrowHResult(Unreachable);
    return *target;
}

Target& Hardware::Reach(const SystemAddress& address) const
{
    return address.kind == AddressKind::Local ? Reach(L"") : Reach(address.ToString().View());
}

DeviceEntries Hardware::Named(Target& target, const ItemKey& key)
{
    DeviceEntries entries;
    for (const ExpertId& id : key.ids)
    {
        if (Device* device = target.Find(id))
            entries.push_back(device);
    }
    if (entries.empty())
        ThrowHResult(SysResult::ItemNotFound);
    return entries;
}

LocatedDevice Hardware::Locate(const wchar_t* itemKey, const wchar_t* permission) const
{
    const ItemKey key = ItemKey::Parse(itemKey);
    Target& target = Reach(key.address);
    LocatedDevice device{target, target.EntriesOf(*Named(target, key).front())};
    Target::AdvanceFirmware(device.First());

    const std::vector<std::wstring>* granted = permission ? LoginTarget(device).Permissions() : nullptr;
    if (granted && std::ranges::count(*granted, permission) == 0)
        ThrowHResult(SysResult::PermissionDenied);
    return device;
}

Target& Hardware::LoginTarget(const LocatedDevice& device) const
{
    const std::wstring& guard = device.Behaviour().guardedBy;
    return guard.empty() ? device.target : Reach(guard);
}

void Hardware::Announce(const Target& target, NotificationKind kind, const DeviceEntries& entries)
{
    if (!target.reachable)
        return;

    std::vector<std::wstring> keys;
    for (const Device* device : entries)
        keys.push_back(device->key);
    Notifications().Post(target.Name(), kind, keys);
}

} // namespace standin
