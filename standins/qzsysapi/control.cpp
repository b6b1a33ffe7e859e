#include "standins/qzsysapi/hardware.h"
#include "standins/system/framework_control.h"

namespace standin
{
namespace
{

// What the action answers for the system; false, no value or nothing when there is none.
template <class Action>
auto WithTarget(const std::wstring& system, Action action) noexcept
{
    std::invoke_result_t<Action, Target&> result{};
    HostCall([&] {
        const Hardware hardware;
        if (Target* target = hardware.FindTarget(system))
            result = action(*target);
    });
    return result;
}

template <class Action>
auto WithDevice(const DeviceName& name, Action action) noexcept
{
    return WithTarget(name.system, [&](Target& target) {
        Device* device = target.Find({name.expert, name.id});
        return device ? action(target, *device) : std::invoke_result_t<Action, Target&, Device&>{};
    });
}

void Tell(Announce announce, const Target& target, NotificationKind kind, Device& device)
{
    if (announce == Announce::Yes)
        Hardware::Announce(target, kind, {&device});
}

DeviceState StateOf(Device& device)
{
    Target::AdvanceFirmware(device);
    const FirmwareImage& firmware = device.firmware.Installed();
    DeviceState state{device.description, device.key, firmware.bytes, firmware.version};
    state.description.attributes = device.report->attributes;
    state.description.calibrationPassword.reset();
    return state;
}

class Control final : public FrameworkControl
{
public:
    void Load(const SystemDescription& system, CallGate& gate) noexcept override
    {
        activeGate = &gate;
        Hardware::Notifications().Start();
        Hardware().Load(system);
    }

    void Unload() noexcept override
    {
        Hardware::Notifications().Stop();
        Hardware().Load({});
        activeGate = nullptr;
    }

    bool Plug(const DeviceDescription& description, const std::wstring& system, Announce announce) noexcept override
    {
        return WithTarget(system, [&](Target& target) {
            standin::Device* device = target.Plug(description);
            if (device)
                Tell(announce, target, NotificationKind::Added, *device);
            return device != nullptr;
        });
    }

    bool Unplug(const DeviceName& name, Announce announce) noexcept override
    {
        return WithDevice(name, [&](Target& target, auto& device) {
            // Whoever hears of it can look only after the hardware is unlocked.
            Tell(announce, target, NotificationKind::Removed, device);
            target.Unplug(device);
            return true;
        });
    }

    bool Change(const DeviceName& name, const Attributes& values, Announce announce) noexcept override
    {
        return WithDevice(name, [&](Target& target, auto& device) {
            Target::Write({&device}, values);
            Tell(announce, target, NotificationKind::Changed, device);
            return true;
        });
    }

    bool RemoveAttribute(const DeviceName& name, AttributeId id, Announce announce) noexcept override
    {
        return WithDevice(name, [&](Target& target, auto& device) {
            Attributes attributes = device.report->attributes;
            attributes.erase(id);
            Target::SetAttributes(device, std::move(attributes));
            Tell(announce, target, NotificationKind::Changed, device);
            return true;
        });
    }

    bool SetFirmwareStatus(const DeviceName& name, INT32 state, INT32 progress,
                           const std::wstring& detail) noexcept override
    {
        return WithDevice(name, [&](Target& target, auto& device) {
            standin::Device& first = *target.EntriesOf(device).front();
            first.firmware.SetStatus({state, progress, detail});
            return first.description.firmware.has_value();
        });
    }

    bool Notify(NotificationKind kind, const std::vector<std::wstring>& itemKeys,
                const std::wstring& system) noexcept override
    {
        return WithTarget(system, [&](Target& target) {
            Hardware::Notifications().Post(target.Name(), kind, itemKeys);
            return true;
        });
    }

    bool IsQuiet() noexcept override { return Hardware::Notifications().IsQuiet(); }
    void WaitUntilQuiet() noexcept override { Hardware::Notifications().WaitUntilQuiet(); }

    std::size_t Registrations(const std::wstring& system) noexcept override
    {
        return WithTarget(system,
                          [](Target& target) { return Hardware::Notifications().Registrations(target.Name()); });
    }

    bool SetReachable(const std::wstring& system, bool reachable) noexcept override
    {
        return WithTarget(system, [&](Target& target) {
            target.reachable = reachable;
            return true;
        });
    }

    bool IsReachable(const std::wstring& system) noexcept override
    {
        return WithTarget(system, [](Target& target) { return target.reachable; });
    }

    bool LogIn(const std::wstring& system, const std::wstring& user, const std::wstring& password) noexcept override
    {
        return WithTarget(system, [&](Target& target) { return target.reachable && target.LogIn(user, password); });
    }

    bool LogOut(const std::wstring& system) noexcept override
    {
        return WithTarget(system, [](Target& target) {
            target.LogOut();
            return true;
        });
    }

    std::optional<std::wstring> Permissions(const std::wstring& system) noexcept override
    {
        return WithTarget(system, [](Target& target) -> std::optional<std::wstring> {
            if (!target.Permissions())
                return std::nullopt;

            std::wstring list;
            for (const std::wstring& permission : *target.Permissions())
                list += permission + L'\n';
            return list;
        });
    }

    std::optional<std::wstring> LoginTarget(const std::wstring& itemKey) noexcept override
    {
        std::optional<std::wstring> name;
        HostCall([&] {
            const Hardware hardware;
            name = hardware.LoginTarget(hardware.Locate(itemKey.c_str())).Name();
        });
        return name;
    }

    std::optional<DeviceState> Device(const DeviceName& name) noexcept override
    {
        return WithDevice(name, [](Target&, auto& device) { return std::optional(StateOf(device)); });
    }

    std::vector<DeviceName> Devices(const std::wstring& system) noexcept override
    {
        return WithTarget(system, [](Target& target) {
            std::vector<DeviceName> names;
            for (const auto& device : target.Devices())
                names.push_back({device.report->expert, device.report->id, target.Name()});
            return names;
        });
    }

    bool HasCalibrationPassword(const DeviceName& name, const std::wstring& password) noexcept override
    {
        return WithDevice(name,
                          [&](Target&, auto& device) { return device.description.calibrationPassword == password; });
    }

    std::optional<UINT32> Timeout(const std::wstring& system) noexcept override
    {
        return WithTarget(system, [](Target& target) { return target.timeout; });
    }

    std::size_t LiveObjects() noexcept override { return liveObjects; }
};

} // namespace
} // namespace standin

standin::FrameworkControl* __cdecl qzsysGetStandinControl()
{
    static standin::Control control;
    return &control;
}
