#pragma once

#include "sdk/sys_item.h"

// Each answers the id of a shared icon.

// By what kind of device the item is, and how it is attached.
int ChooseDeviceIcon(ISysItem* item);

struct DeviceCondition
{
    UINT32 status; // DeviceStatus bits
    bool present;
    bool nameConflict;
};

// The overlay; NoResource for a device that is in order.
int ChooseStateIcon(DeviceCondition condition) noexcept;
