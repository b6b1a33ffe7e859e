#pragma once

#include "standins/system/framework_control.h"
#include "tests/robustness/races/actors.h"

#include <set>

namespace zx::test
{

// The hardware of one system, changed at random: two racks, cards that move between them, network devices, and devices
// that two experts see. Any thread may take a step.
class RestlessSystem
{
public:
    // The name is empty for the local system.
    RestlessSystem(standin::FrameworkControl& framework, std::wstring name)
        : m_framework(framework), m_name(std::move(name))
    {
    }

    void Plug(Dice& dice) const;
    void Unplug(Dice& dice) const;
    void Change(Dice& dice) const;

    // Sends news of a device to which nothing has happened.
    void SpreadRumour(Dice& dice) const;

    // What the tree must show below the category once all is quiet, as "parent > child".
    std::multiset<std::wstring> ExpectedPlaces() const;

private:
    std::optional<standin::DeviceName> PickDevice(Dice& dice) const;

    standin::FrameworkControl& m_framework;
    const std::wstring m_name;
};

} // namespace zx::test
