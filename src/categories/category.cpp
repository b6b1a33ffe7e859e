/*
 * Implements a category of the host's tree, described by a row of resource ids and keys. The
 * constructor takes the name, icons, help address and the right to create objects from that row
 * and the category selection. Initialize then accepts or refuses the item and ties it to its
 * provider. After that the host asks for names, pages, views and menus, and the "create new"
 * command is held back while children are loading.
 */
#include "categories/category.h"

#include "categories/category_selection.h"
#include "framework/commands/command_descriptor.h"
#include "framework/process/module_paths.h"
#include "framework/views/view_factory.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/path.h"
#include "sdk/command_ids.h"
#include "sdk/item_ids.h"
#include "sdk/shared_resources.h"
#include "winui/module_handles.h"
#include "winui/resource_strings.h"

// The selection is read once, here, so a later change to it does not affect a category that
// already exists. A helpPageId of 0 means that there is no help page, and no address is built.
CzxZvxCategory::CzxZvxCategory(const CategoryIdentity& row) : m_row(row), m_name(LoadText(row.nameId))
{
    SetIconId(IconKind::Normal, row.iconId);
    SetIconId(IconKind::Selected, row.openIconId);
    if (row.helpPageId != 0)
        SetHelpUrl(row.helpFormatId, row.helpPageId);
    m_createNewEnabled = GetCategorySelection().createNew.contains(row.createNewKey);
}

CzxZvxCategory::~CzxZvxCategory()
{
    ReleaseCachedConfiguration();
}

InterfaceMap<CzxZvxCategory> CzxZvxCategory::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxZvxCategory>;
    static constexpr Entry Map[] = {Entry::Simple<IzxHelloViewItem>(), Entry::Simple<IzxHelloViewItem2>(),
                                    Entry::Chain<CzxItemUI>()};
    return Map;
}

HRESULT CzxZvxCategory::Initialize(const GUID& itemGuid, IzxsObject*, IzxsStorage*, IzxHostUI*, CzxProvider& provider)
{
    // Devices find their manager in this category, also where the root does not list it.
    if (itemGuid != CategoryId::Devices && !GetCategorySelection().supported.contains(itemGuid))
        return E_FAIL;

    SetOwner(itemGuid, provider);
    m_stateFlags = ItemState::Visible | ItemState::HasChildren;
    OnInitialized();
    return S_OK;
}

// Returns a copy made under the lock, so a caller can go on using the text while SetName replaces
// it on another thread.
WideString CzxZvxCategory::Name() const
{
    const Hallmere::CqzLock lock(m_nameLock);
    return m_name;
}

HRESULT CzxZvxCategory::GetName(BSTR* name) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(name);
        // Detach hands the new string over to the caller, who has to free it.
        result = BstrHolder(Name()).Detach();
    });
}

HRESULT CzxZvxCategory::SetName(BSTR name) noexcept
{
    return HostCall([&] {
        const Hallmere::CqzLock lock(m_nameLock);
        m_name.Assign(name);
    });
}

HRESULT CzxZvxCategory::GetSystemObject(IUnknown** object) noexcept
{
    // The out pointer is cleared although the call fails, so that a caller who ignores the result
    // does not use a stale pointer. Null is accepted.
    if (object)
        *object = nullptr;
    return E_ACCESSDENIED;
}

// The help files lie beside the folder of the plug-ins.
void CzxZvxCategory::SetHelpUrl(UINT formatId, UINT pageId)
{
    WideString folder = GetOwnModuleDirectory();
    // Removing the last component turns a module folder such as C:\Suite\Plugins into C:\Suite.
    // The message takes that folder as its first insert and the page as its second.
    RemoveLastPathComponent(folder);
    const WideString page = LoadStringResource(pageId);
    m_helpUrl = LoadAndFormatMessage(GetResourceModule(), formatId, {folder.Data(), page.Data()});
}

HRESULT CzxZvxCategory::GetPageResourceId(UINT32* id) noexcept
{
    return HostCall([&] { Require(id) = m_row.helloPageId; });
}

HRESULT CzxZvxCategory::GetPageUrl(BSTR* url) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(url);
        result = BstrHolder(m_helpUrl).Detach();
    });
}

HRESULT CzxZvxCategory::CreateItemViews(UINT32 flags, ItemViews& views)
{
    // The base class adds its views first, so the help view comes after them, and only where the
    // flags ask for tabbed views.
    ThrowIfFailed(CzxZvxCategoryBase::CreateItemViews(flags, views));
    if (WantsTabbedViews(flags))
        views.push_back(CreateHelpView(*this));
    return S_OK;
}

CommandTable<CzxZvxCategory> CzxZvxCategory::GetCommandTable() noexcept
{
    static constexpr ZvxCmdEntry<CzxZvxCategory> Table[] = {
        {.command = CommandGuid::CreateNew,
         .execute = &CzxZvxCategory::OnCreateNew,
         .updateState = &CzxZvxCategory::OnUpdateCreateNew},
    };
    return Table;
}

HRESULT CzxZvxCategory::OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    return OfferCreateNew(flags, sink, position);
}

HRESULT CzxZvxCategory::OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    return OfferCreateNew(flags, sink, position);
}

// Shared by the popup menu and the toolbar, so that both offer the command under the same
// condition. Where the selection does not allow it, nothing is added and the call still succeeds.
// Loading, in contrast, leaves the command in place and only disables it.
HRESULT CzxZvxCategory::OfferCreateNew(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    static constexpr CzxpCommandDesc CreateNew{
        .command = {CommandGuid::CreateNew}, .textId = IDS_CREATE_NEW, .imageId = SharedIcon::CreateNew};

    if (m_createNewEnabled)
        MenuWriter{flags, sink, position, Provider()}.Add(CreateNew);
    return S_OK;
}

// Asks the object that aggregates the category, whose plug-ins may be loading children too.
bool CzxZvxCategory::IsLoading() noexcept
{
    const auto item = Query<IzxItemUI5>(AsUnknown());
    BOOL loading = FALSE;
    // An object without IzxItemUI5, or one whose call fails, counts as not loading, so the command
    // stays available there.
    return item && SUCCEEDED(item->IsLoadingChildren(&loading)) && loading;
}

void CzxZvxCategory::OnCreateNew()
{
    // Loading is tested again here, because it may have begun after the command's state was last
    // updated. The command then does nothing, as it does without a provider host.
    if (const auto host = CzxProvider::GetDefaultProviderHost(); host && !IsLoading())
        host->CreateNewObject(&Identity(), m_row.createNewClass, GUID_NULL, 0);
}

void CzxZvxCategory::OnUpdateCreateNew(CommandState& state)
{
    EnableCommand(state, !IsLoading());
}
