#include "uixml/model/command_action.h"

#include "qz/pkw/exception.h"
#include "uixml/model/command_line.h"
#include "uixml/model/constants.h"

namespace qz::wdr::uixml
{

void CommandAction::ResolveConstants(const Constants& constants)
{
    ResolveEach(segments, constants);
}

WideString BrowseAction::GetTarget(ISysItemProperties* item) const
{
    WideString target;
    for (const auto& segment : segments)
        target += WideString(segment->GetValue({}, item));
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

WideString LaunchAction::GetArguments(ISysItemProperties* item) const
{
    CommandLine line;
    for (const auto& segment : segments)
    {
        const WideString text(segment->GetValue(appId, item));
        if (dynamic_cast<const SysApiArgSegment*>(segment.Get()))
            line.AppendValue(text);
        else
            line.AppendTemplate(text);
    }
    return line.Text();
}

} // namespace qz::wdr::uixml
