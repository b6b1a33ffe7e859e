#pragma once

#include "devices/manager/change_set.h"
#include "qz/pkw/string.h"

// What is to happen after a change.
enum class FollowUp
{
    None,
    RefreshAll, // the change is more than an update of single devices can cover
};

// Tells the host of a settled change set of one system. When a pass follows, which reports the rest, it only has item
// UIs dropped, made and renewed. The host calls back into the manager, so the device-map lock must not be held.
void ReportChanges(const ChangeSet& changes, const WideString& system, FollowUp followUp);
