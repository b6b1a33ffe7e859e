#include "uixml/model/command_action.h"

#include "qz/pkw/exception.h"
#include "uixml/model/constants.h"

namespace qz::wdr::uixml
{

void CommandAction::ResolveConstants(const Constants& constants)
{
    ResolveEach(segments, constants);
}

WideString CommandAction::JoinSegments(const NarrowString& appId, ISysItemProperties* item) const
{
    WideString text;
    for (const auto& segment : segments)
        text += WideString(segment->GetValue(appId, item));
    return text;
}

WideString BrowseAction::GetTarget(ISysItemProperties* item) const
{
    WideString target = JoinSegments({}, item);
    if (target.IsEmpty())
        Throw(pkw::exception::InvalidArgument());
    return target;
}

LaunchAction::LaunchAction(NarrowString applicationId, const ILaunchStrategy* strategy)
    : appId(std::move(applicationId))
{
    if (!strategy)
        return;
    WideString path = strategy->GetApplicationValue(appId, "Path");
    if (strategy->IsValidPath(path))
        m_path = std::move(path);
}

} // namespace qz::wdr::uixml
