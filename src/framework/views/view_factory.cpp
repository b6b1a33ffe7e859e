/*
 * Builds the table and help views that an item offers. The public functions settle the caption,
 * the icon and the placement, and CreateView makes the view object and initialises it with them
 * before anyone else sees it. Icons and default texts are loaded through the owner's provider.
 */
#include "framework/views/view_factory.h"

#include "framework/item/item_ui.h"
#include "framework/views/help_view.h"
#include "framework/views/item_view.h"
#include "framework/views/table/table_view.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "resources/resource_ids.h"
#include "sdk/shared_resources.h"

namespace
{

template <class Display>
CqzComPtr<IzxItemView3> CreateView(CzxItemUI& owner, const GUID& kind, WideString caption, int iconId, INT32 placement)
{
    const CqzComPtr<CzxpItemView> view = CzxpItemViewT<Display>::CreateInstance();
    view->InitViewEntry(&owner, {kind, std::move(caption), LoadIconById(iconId, owner.Provider()), placement});
    return view;
}

} // namespace

bool WantsTabbedViews(UINT32 flags) noexcept
{
    // True for no flags at all and for Tabbed alone; one other bit makes it false.
    return (flags & ~ViewFlags::Tabbed) == 0;
}

CqzComPtr<IzxItemView3> CreateTableView(CzxItemUI& owner, const wchar_t* caption)
{
    return CreateView<CzxTableView>(owner, ViewGuid::Table, caption, SharedIcon::Table, 0);
}

CqzComPtr<IzxItemView3> CreateTableView(CzxItemUI& owner, IzxTableViewModel& model, INT32 placement)
{
    BstrHolder title;
    // A failed call and an empty title count alike as having no title.
    const bool hasTitle = SUCCEEDED(model.GetTableViewTitle(title.Put())) && !title.View().empty();
    const WideString caption = hasTitle ? title.Get() : LoadText(SharedString::TableView, owner.Provider());
    return CreateView<CzxTableView>(owner, ViewGuid::Table, caption, SharedIcon::Table, placement);
}

CqzComPtr<IzxItemView3> CreateHelpView(CzxItemUI& owner)
{
    return CreateView<CHelloHelpView>(owner, ViewGuid::Help, LoadText(IDS_HELP, owner.Provider()), SharedIcon::Help, 0);
}
