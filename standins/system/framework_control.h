#pragma once

#include "standins/system/call_gate.h"
#include "standins/system/system_description.h"

namespace standin
{

// One expert's entry for a device.
struct DeviceName
{
    std::wstring expert;
    std::wstring id;
    std::wstring system; // empty for the local one
};

struct DeviceState
{
    DeviceDescription description; // as it is now, without its password
    std::wstring itemKey;
    std::vector<BYTE> firmwareImage;
    std::wstring firmwareVersion;
};

enum class Announce
{
    Yes,
    No // only a pass or a refresh finds the change
};

// The hardware behind qzsysapi.dll, and the logins of its systems. Any thread may use it.
// A system is given by its name, path or address. False or no value means that there is no such system or device.
class FrameworkControl
{
public:
    // Replaces every system. The gate must last as long as the process.
    virtual void Load(const SystemDescription& system, CallGate& gate) noexcept = 0;
    // Forgets the systems and ends the notification thread.
    virtual void Unload() noexcept = 0;

    // Also false when the expert has that id already.
    virtual bool Plug(const DeviceDescription& device, const std::wstring& system = {},
                      Announce announce = Announce::Yes) noexcept = 0;
    virtual bool Unplug(const DeviceName& device, Announce announce = Announce::Yes) noexcept = 0;
    virtual bool Change(const DeviceName& device, const Attributes& values,
                        Announce announce = Announce::Yes) noexcept = 0;
    virtual bool RemoveAttribute(const DeviceName& device, AttributeId id,
                                 Announce announce = Announce::Yes) noexcept = 0;
    // Starts, advances or ends a firmware operation, as another program or the device would.
    virtual bool SetFirmwareStatus(const DeviceName& device, INT32 state, INT32 progress = 0,
                                   const std::wstring& detail = {}) noexcept = 0;

    virtual bool Notify(NotificationKind kind, const std::vector<std::wstring>& itemKeys,
                        const std::wstring& system = {}) noexcept = 0;
    // No notification is queued or being delivered, and its thread holds no handler.
    virtual bool IsQuiet() noexcept = 0;
    // Pumps no messages. Call it before unloading a library that has registered a handler.
    virtual void WaitUntilQuiet() noexcept = 0;
    virtual std::size_t Registrations(const std::wstring& system = {}) noexcept = 0;

    virtual bool SetReachable(const std::wstring& system, bool reachable) noexcept = 0;
    virtual bool IsReachable(const std::wstring& system) noexcept = 0;

    // Also false for a wrong user or password.
    virtual bool LogIn(const std::wstring& system, const std::wstring& user, const std::wstring& password) noexcept = 0;
    virtual bool LogOut(const std::wstring& system) noexcept = 0;
    // Each followed by a line feed. No value for a system that enforces none.
    virtual std::optional<std::wstring> Permissions(const std::wstring& system) noexcept = 0;
    // The name of the system whose login the item needs: its own, or the one that guards it.
    virtual std::optional<std::wstring> LoginTarget(const std::wstring& itemKey) noexcept = 0;

    virtual std::optional<DeviceState> Device(const DeviceName& device) noexcept = 0;
    virtual std::vector<DeviceName> Devices(const std::wstring& system = {}) noexcept = 0;
    virtual bool HasCalibrationPassword(const DeviceName& device, const std::wstring& password) noexcept = 0;
    // The latest that was set, in milliseconds.
    virtual std::optional<UINT32> Timeout(const std::wstring& system = {}) noexcept = 0;
    virtual std::size_t LiveObjects() noexcept = 0;

protected:
    ~FrameworkControl() = default;
};

} // namespace standin

// Exported by qzsysapi.dll.
extern "C" standin::FrameworkControl* __cdecl qzsysGetStandinControl();
