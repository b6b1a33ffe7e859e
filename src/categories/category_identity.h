#pragma once

#include "resources/resource_ids.h"
#include "sdk/interface.h"

// What tells one category from another. Each class has a constant row of these.
struct CategoryIdentity
{
    int nameId;
    int iconId;
    int openIconId;

    // The store's name for the category's objects: the local CategoryId, also in a remote category.
    GUID category{};

    // "Create New..." is offered when the key is in the create-new set, and asks the host for an object of the class.
    GUID createNewKey{};
    GUID createNewClass{};

    // The help page as a resource of the module, and as two string ids that make its address. 0: there is none.
    UINT helloPageId = 0;
    UINT helpFormatId = IDS_HELP_URL_LOCAL;
    UINT helpPageId = 0;

    // Whether the resource experts may run as a job, while the host shows the category as loading.
    bool asynchronousChildren = false;
};
