#include "standins/host/core/help_topic.h"

#include "qz/pkw/osdep/bstr_holder.h"

namespace standin
{
namespace
{

// Items name a page of a compiled help file as "C:\Help\zxHelp.chm::/category/Page.html".
constexpr std::wstring_view HelpFileEnd = L"::/";
constexpr wchar_t HelpScheme[] = L"mk:@MSITStore:";

} // namespace

std::wstring HelpAddressOf(ItemNode& item, HelpType type)
{
    BstrHolder answer;
    UINT32 context = 0;
    if (item.ItemUI()->GetHelpInfo(type, answer.Put(), &context) != S_OK)
        return {};

    const std::wstring path(answer.View());
    return path.find(HelpFileEnd) == path.npos || path.starts_with(HelpScheme) ? path : HelpScheme + path;
}

std::wstring FindHelpAddress(const TreeItem* place)
{
    for (; place; place = place->parent)
    {
        for (const HelpType type : {HelpType::Context, HelpType::Overview})
        {
            if (std::wstring address = HelpAddressOf(*place->node, type); !address.empty())
                return address;
        }
    }
    return {};
}

} // namespace standin
