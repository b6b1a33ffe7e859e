#include "devices/manager/uixml_message.h"

#include "resources/resource_ids.h"
#include "winui/resource_strings.h"

WideString BuildUixmlMessageXml(const WideString& ownDefinitions, const wchar_t* id, const wchar_t* severity)
{
    WideString xml = L"<definitions>";
    xml.Append(ownDefinitions.View());
    xml.Append(L"<item><group id=\"settings\"><message id=\"").Append(id);
    xml.Append(L"\" severity=\"").Append(severity).Append(L"\">");
    xml.Append(LoadStringResource(IDS_NAME_NOT_UNIQUE).View());
    xml.Append(L"</message></group></item></definitions>");
    return xml;
}
