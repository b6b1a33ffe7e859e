#include "uixml/model/parsed_id.h"

namespace qz::wdr::uixml
{

NarrowString MakeParsedId(std::string_view prefix, std::string_view itemId, std::string_view groupId,
                          std::string_view tableId, std::string_view elementId)
{
    NarrowString id(prefix);
    id.Append(itemId).Append(".");
    for (const std::string_view container : {groupId, tableId})
    {
        if (!container.empty())
            id.Append(container).Append(".");
    }
    id += elementId;
    return id;
}

} // namespace qz::wdr::uixml
