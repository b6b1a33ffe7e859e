#include "categories/host_help.h"

#include "framework/provider/resource_loaders.h"
#include "framework/store/store_library.h"
#include "resources/resource_ids.h"

WideString HostHelpTopic(const wchar_t* topic)
{
    const WideString folder = ZxsLibrary::Instance().GetSelfRegisteredPath();
    return folder.IsEmpty() ? WideString() : folder + LoadText(IDS_HELP_FILE) + topic;
}
