/*
 * Plays the hardware of one system: it plugs, unplugs and changes random devices, spreads false
 * notifications and works out what the tree should show. The devices live in the framework, and
 * this code keeps no list of its own. The makers choose ids, racks and serial numbers from small
 * sets, so that devices clash, move and are seen twice. ExpectedPlaces applies the naming and
 * grouping to the devices present, and it needs hardware that nobody changes meanwhile.
 */
#include "tests/robustness/races/restless_system.h"

#include "standins/system/names.h"

#include <map>

using namespace standin;

namespace zx::test
{
namespace
{

constexpr std::size_t MostDevices = 20;
constexpr std::size_t IdsOfAKind = 4;
constexpr std::size_t Slots = 8;
constexpr std::size_t Revisions = 1000;

// A rack has its id as its child link, and a card names one of these as its parent link. The rack
// need not be plugged in.
constexpr const wchar_t* Racks[] = {L"left", L"right"};
constexpr const wchar_t* Experts[] = {L"sim", L"usb"};

// The ids are few, so that a device is often plugged again before its removal has been heard of.
std::wstring SomeId(const wchar_t* kind, Dice& dice)
{
    return kind + std::to_wstring(dice.Below(IdsOfAKind));
}

Attributes SomeSlot(Dice& dice)
{
    return {{attr::ParentLink, std::wstring(dice.Pick(Racks))},
            {attr::Position, static_cast<INT32>(dice.Below(Slots))}};
}

DeviceDescription MakeRack(Dice& dice)
{
    const std::wstring id = dice.Pick(Racks);
    return {
        .expert = L"sim", .id = id, .attributes = {{attr::ChildLink, id}, {attr::ChildKind, DeviceKind::Backplane}}};
}

DeviceDescription MakeCard(Dice& dice)
{
    DeviceDescription card{.expert = L"cards", .id = SomeId(L"card", dice), .attributes = SomeSlot(dice)};
    card.attributes.insert({{attr::Kind, DeviceKind::Backplane}, {attr::CanRename, true}});
    card.idIsName = dice.OneIn(2);
    return card;
}

DeviceDescription MakeNetworkDevice(Dice& dice)
{
    return {.expert = L"net",
            .id = SomeId(L"far", dice),
            .attributes = {{attr::Kind, DeviceKind::Network}, {attr::CanRename, true}}};
}

// It looks the same whichever expert it is shown by.
DeviceDescription MakeSighting(Dice& dice)
{
    const std::wstring id = SomeId(L"shared", dice);
    // The id serves as the serial number too, so sightings by both experts count as one device.
    return {.expert = dice.Pick(Experts), .id = id, .attributes = {{attr::SerialNumber, id}}};
}

std::wstring NameInTree(const DeviceDescription& device)
{
    const Attributes& values = device.attributes;
    std::wstring name(TextOf(values, attr::DisplayName));
    // The id stands in for a missing user name. Device card1 with display name "Model 7" at
    // position 3 gives 3: Model 7 "card1", while equal names are written once, as in 3: card1.
    const std::wstring userName(values.contains(attr::UserName) ? TextOf(values, attr::UserName) : device.id);
    if (userName != name)
        name += L" \"" + userName + L'"';
    if (values.contains(attr::Position))
        name = std::to_wstring(std::get<INT32>(values.at(attr::Position))) + L": " + name;
    return name;
}

} // namespace

void RestlessSystem::Plug(Dice& dice) const
{
    // Cards and sightings are listed twice, so each comes up in a third of the draws and the other
    // two in a sixth.
    static constexpr DeviceDescription (*Makers[])(Dice&) = {MakeRack,          MakeCard,     MakeCard,
                                                             MakeNetworkDevice, MakeSighting, MakeSighting};
    DeviceDescription device = dice.Pick(Makers)(dice);
    device.attributes[attr::DisplayName] = device.id;
    // At the limit the new device is dropped, though its random numbers have been used.
    if (m_framework.Devices(m_name).size() < MostDevices)
        m_framework.Plug(device, m_name);
}

void RestlessSystem::Unplug(Dice& dice) const
{
    if (const auto device = PickDevice(dice))
        m_framework.Unplug(*device);
}

void RestlessSystem::Change(Dice& dice) const
{
    const auto device = PickDevice(dice);
    if (!device)
        return;

    // A shared device may be seen by two experts with different texts. NameInTree does not read
    // the host name, so the expected name does not depend on whose description is kept.
    const AttributeId text = device->id.starts_with(L"shared") ? attr::HostName : attr::DisplayName;
    const Attributes revised{{text, L"Model " + std::to_wstring(dice.Below(Revisions))}};
    // About half of the changes to a card move it to a random rack and position instead.
    m_framework.Change(*device, device->expert == L"cards" && dice.OneIn(2) ? SomeSlot(dice) : revised);
}

void RestlessSystem::SpreadRumour(Dice& dice) const
{
    static constexpr NotificationKind Kinds[] = {NotificationKind::Added, NotificationKind::Removed,
                                                 NotificationKind::Changed};
    const auto device = PickDevice(dice);
    // The device may have gone since it was picked, and there is no rumour then. Otherwise one
    // notification names a real item and one unknown item, whatever has happened to them.
    if (const auto state = device ? m_framework.Device(*device) : std::nullopt)
        m_framework.Notify(dice.Pick(Kinds), {state->itemKey, state->itemKey + L"-unknown"}, m_name);
}

std::multiset<std::wstring> RestlessSystem::ExpectedPlaces() const
{
    // By serial number where there is one, so that a device counts once however many experts see it.
    std::map<std::wstring, DeviceDescription> devices;
    for (const DeviceName& name : m_framework.Devices(m_name))
    {
        // Throws if the device has been unplugged since the list was taken, so no actor may be
        // running.
        const DeviceState state = m_framework.Device(name).value();
        const std::wstring serial(TextOf(state.description.attributes, attr::SerialNumber));
        // Of two sightings with the same serial number the later one replaces the other.
        devices[serial.empty() ? name.id : serial] = state.description;
    }

    std::multiset<std::wstring> places;
    for (const auto& [id, device] : devices)
    {
        std::wstring parent;
        if (device.expert == L"net")
            parent = L"Network Devices";
        // Works because racks have no serial number and are thus listed by their id, which is what
        // the link holds. With rack left plugged in, a card linked to it gives "left > 3: card1",
        // and without it " > 3: card1".
        if (const auto rack = devices.find(std::wstring(TextOf(device.attributes, attr::ParentLink)));
            rack != devices.end())
            parent = NameInTree(rack->second);
        places.insert(parent + L" > " + NameInTree(device));
    }
    // The group is a node of the tree too, present once if there is at least one network device.
    if (std::ranges::any_of(devices, [](const auto& device) { return device.second.expert == L"net"; }))
        places.insert(L" > Network Devices");
    return places;
}

std::optional<DeviceName> RestlessSystem::PickDevice(Dice& dice) const
{
    // The list is a snapshot, so with other threads at work the device may be gone before the
    // caller uses it.
    const std::vector<DeviceName> devices = m_framework.Devices(m_name);
    return devices.empty() ? std::nullopt : std::optional(dice.Pick(devices));
}

} // namespace zx::test
