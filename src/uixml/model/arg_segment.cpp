#include "uixml/model/arg_segment.h"

#include "qz/pkw/exception.h"
#include "uixml/model/constants.h"
#include "uixml/model/item_values.h"

namespace qz::wdr::uixml
{

void StringArgSegment::ResolveConstants(const Constants& constants)
{
    ResolveConstant(m_text, constants);
}

Utf8String SysApiArgSegment::GetValue(const NarrowString&, ISysItemProperties* item) const
{
    const std::uint32_t attribute = sysAttr + FindExpertPosition(item, sysExpert).value_or(index);
    if (LacksValue(RequireItem(item), attribute))
        Throw(pkw::exception::InvalidArgument());
    return format->FormatItemAttribute(item, attribute, ForDisplay::Yes);
}

void SysApiArgSegment::ResolveConstants(const Constants& constants)
{
    format->ResolveConstants(constants);
}

RegisteredArgSegment::RegisteredArgSegment(NarrowString name, IntrusivePtr<ILaunchStrategy> strategy)
    : ArgSegmentDefinition(std::move(name)), m_strategy(std::move(strategy))
{
}

Utf8String RegisteredArgSegment::GetValue(const NarrowString& appId, ISysItemProperties*) const
{
    if (!m_strategy)
        Throw(pkw::exception::InvalidArgument());
    return Utf8String(m_strategy->GetApplicationValue(appId, GetName()));
}

} // namespace qz::wdr::uixml
