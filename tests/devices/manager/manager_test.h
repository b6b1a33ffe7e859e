/*
 * Gives the manager tests their devices, the documents that make these visible, and the means to
 * start the module and read its tree. StartWith joins the usual steps in the order they need:
 * InstallDevices, StartQuietly, LoadTree. A test that injects a failure or watches the first pass
 * takes the steps itself and puts its own between them. The work is done by jobs, so Below and
 * RunPass wait until all is idle before they return.
 */
#pragma once

#include "devices/manager/device_manager_interface.h"
#include "sdk/item_ids.h"
#include "tests/support/host/host_test.h"

namespace zx::test
{

using namespace std::string_literals;
using standin::Announce;
using standin::Attributes;
using standin::DeviceDescription;
using standin::NodePtr;

// The real module over devices that show their ids as their names.
class ManagerTest : public HostTest
{
protected:
    static constexpr wchar_t RemoteName[] = L"http://127.0.0.2";

    // Hides a device from the bindings, and so from the tree.
    static constexpr AttributeId Undescribed = 0x2005000;

    static DeviceDescription Device(std::wstring id, Attributes attributes = {}, std::wstring expert = L"sim")
    {
        return {.expert = std::move(expert), .id = std::move(id), .attributes = std::move(attributes)};
    }

    static DeviceDescription Chassis(const std::wstring& id)
    {
        // Module is the counterpart: its ParentLink holds this id and its kind is Backplane. Both
        // have to agree with the ChildLink and ChildKind set here, or the module does not hang
        // under the chassis.
        return Device(id, {{attr::ChildLink, id}, {attr::ChildKind, DeviceKind::Backplane}, {attr::IsChassis, true}});
    }

    static DeviceDescription Module(std::wstring id, const std::wstring& chassis, INT32 slot)
    {
        return Device(std::move(id),
                      {{attr::ParentLink, chassis}, {attr::Kind, DeviceKind::Backplane}, {attr::Position, slot}});
    }

    static DeviceDescription NetworkDevice(std::wstring id, Attributes attributes = {})
    {
        // Assignment replaces a kind that the caller passed, so the device belongs to the network
        // folder in any case.
        attributes[attr::Kind] = DeviceKind::Network;
        return Device(std::move(id), std::move(attributes));
    }

    // The same device as another expert sees it, when both are given one serial number.
    static DeviceDescription Sighting(std::wstring expert, std::wstring id)
    {
        return Device(std::move(id), {{attr::SerialNumber, L"5E71"s}, {attr::DisplayName, L"Shared"s}},
                      std::move(expert));
    }

    // With a system name, the devices are that remote system's.
    void InstallDevices(const std::vector<DeviceDescription>& devices, const std::wstring& system = {})
    {
        // The binding applies to each device that lacks the attribute, whatever value a device
        // gives it. The id goes into the XML in decimal, 33574912 for 0x2005000.
        const std::string binding =
            "<binding><not><has sysattr='" + std::to_string(Undescribed) + "'/></not></binding>";
        const std::string definition = "<item><group id='main'/></item>";
        // The same documents are written twice, at the top for the local system and under target,
        // the folder that the remote configuration names, so one list serves both cases.
        Install(system.empty() ? R"({"experts": ["sim"]})"
                               : R"({"remote": [{"name": "http://127.0.0.2", "documents": "target"}]})",
                {{L"any.binding.xml", binding},
                 {L"any.def.xml", definition},
                 {L"target/any.binding.xml", binding},
                 {L"target/any.def.xml", definition}});
        // Nothing is announced, so the devices are there to be found by the first pass rather than
        // by a notification.
        for (const DeviceDescription& device : devices)
            EXPECT_TRUE(Framework().Plug(device, system, Announce::No));
    }

    // Nobody has asked for the devices yet.
    void StartQuietly()
    {
        StartModule();
        WaitUntilIdle();
    }

    void StartWith(const std::vector<DeviceDescription>& devices, const std::wstring& system = {})
    {
        InstallDevices(devices, system);
        StartQuietly();
        LoadTree();
    }

    NodePtr Devices() { return Category(CategoryId::Devices); }

    CqzComPtr<IzxcDeviceManager> Manager() { return Query<IzxcDeviceManager>(Devices()); }

    // The tree below an item, once all is idle.
    std::wstring Below(const NodePtr& top)
    {
        WaitUntilIdle();
        std::wstring text;
        // Prints the children without the item itself, so an item with nothing below it gives an
        // empty text. The item has to be in the host's tree already.
        for (const auto& child : Host().Tree().Find(top.Get())->children)
            text += Host().Tree().ToText(child.get());
        return text;
    }

    std::wstring Listing() { return Below(Devices()); }

    void RunPass()
    {
        // S_OK means that this request started a job of its own. Joining a pass that is already
        // requested or running gives S_FALSE and fails here, so call this when the manager is
        // idle.
        ASSERT_EQ(Manager()->RefreshAll(), S_OK);
        WaitUntilIdle();
    }

    void PumpUntilCalled(const standin::CallPattern& calls, std::size_t count = 1)
    {
        // Messages are handled while waiting, so a job that needs this thread can go on. At least
        // the count is asked for, since more calls may arrive between two checks.
        PumpUntil([&] { return Calls().Count(calls) >= count; });
    }
};

} // namespace zx::test
