#include "framework/views/item_view.h"

#include "framework/diagnostics/timing_scope.h"
#include "framework/provider/host_services.h"
#include "framework/views/view_host.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/scope_exit.h"

InterfaceMap<CzxpItemView> CzxpItemView::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxpItemView>;
    static constexpr Entry Map[] = {Entry::Simple<IzxItemView>(), Entry::Simple<IzxItemView2>(),
                                    Entry::Simple<IzxItemView3>(), Entry::Chain<CzxItemUISimple>()};
    return Map;
}

void CzxpItemView::InitViewEntry(CzxItemUI* owner, CzxpViewEntry entry) noexcept
{
    m_owner = owner;
    m_entry = std::move(entry);
}

HRESULT CzxpItemView::GetViewId(ViewId* id) noexcept
{
    return HostCall([&] { Require(id) = {m_entry.guid, 0}; });
}

HRESULT CzxpItemView::GetCaption(BSTR* caption) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(caption);
        result = BstrHolder(m_entry.caption).Detach();
    });
}

HRESULT CzxpItemView::GetFlags(UINT32* flags) noexcept
{
    return HostCall([&] { Require(flags) = m_entry.flags; });
}

HRESULT CzxpItemView::GetIcon(HICON* icon) noexcept
{
    return HostCall([&] { Require(icon) = m_entry.icon; });
}

HRESULT CzxpItemView::GetExtraValue(INT32* value) noexcept
{
    return HostCall([&] { Require(value) = m_entry.extraValue; });
}

std::shared_ptr<CzxDisplay> CzxpItemView::Display() const noexcept
{
    std::shared_ptr<CzxDisplay> display = m_display.lock();
    return display && display->Handle() ? display : nullptr;
}

template <class Call>
HRESULT CzxpItemView::Timed(const char* function, Call call) const noexcept
{
    return HostCall([&] {
        NarrowString item;
        if (m_owner && CzxTimingScope::IsTimingEnabled())
            item = NarrowString(GetItemStringProperty(m_owner->AsUnknown(), ViewHost(m_owner).context.Get()));
        const CzxTimingScope timing(function, {}, item);
        return call();
    });
}

HRESULT CzxpItemView::Forward(const char* function, HRESULT (CzxDisplay::*operation)(), HRESULT withoutDisplay) noexcept
{
    const auto display = Display();
    return display ? Timed(function, [&] { return (*display.*operation)(); }) : withoutDisplay;
}

HRESULT CzxpItemView::ZvxCreateWindow(HWND parent, HWND* window) noexcept
{
    return HostCall([&] {
        RequireOut(window);
        if (const auto existing = Display())
        {
            ::SetParent(existing->Handle(), parent);
            *window = existing->Handle();
            return S_OK;
        }

        const std::shared_ptr<CzxDisplay> display = CreateDisplay(m_owner);
        m_display = display;
        const HRESULT result = Timed("CzxDisplay::ZvxCreateWindow", [&] { return display->ZvxCreateWindow(parent); });
        if (FAILED(result))
            display->Destroy();
        *window = display->Handle();
        return result;
    });
}

HRESULT CzxpItemView::DestroyWindow() noexcept
{
    if (const auto display = Display())
        display->Destroy();
    return S_OK;
}

HRESULT CzxpItemView::Deactivating() noexcept
{
    return Forward("CzxDisplay::Deactivating", &CzxDisplay::Deactivating, S_OK);
}

HRESULT CzxpItemView::Activate() noexcept
{
    Forward("CzxDisplay::Activate", &CzxDisplay::Activate, S_OK);
    return S_OK;
}

HRESULT CzxpItemView::Deactivate() noexcept
{
    Forward("CzxDisplay::Deactivate", &CzxDisplay::Deactivate, S_OK);
    return S_OK;
}

HRESULT CzxpItemView::ViewDocked() noexcept
{
    return Forward("CzxDisplay::ViewDocked", &CzxDisplay::ViewDocked, S_OK);
}

HRESULT CzxpItemView::ViewUndocked() noexcept
{
    return Forward("CzxDisplay::ViewUndocked", &CzxDisplay::ViewUndocked, S_OK);
}

HRESULT CzxpItemView::NotifyClose() noexcept
{
    return Forward("CzxDisplay::NotifyClose", &CzxDisplay::NotifyClose, E_NOTIMPL);
}

// A view has no commands of its own. What its display does not take goes on to the routees.
HRESULT CzxpItemView::OnExecute(const GUID& command, INT32 argument)
{
    const auto display = Display();
    return display && display->Execute(command, argument) == S_OK ? S_OK : S_FALSE;
}

HRESULT CzxpItemView::OnUpdateState(CommandState& state)
{
    const auto display = Display();
    return display && display->UpdateState(state) == S_OK ? S_OK : S_FALSE;
}

HRESULT CzxpItemView::OnReservedCommand7(void* reserved)
{
    const auto display = Display();
    return display && display->ReservedCommand7(reserved) == S_OK ? S_OK : S_FALSE;
}

HRESULT CzxpItemView::OnReservedCommand8(void* reserved)
{
    const auto display = Display();
    return display && display->ReservedCommand8(reserved) == S_OK ? S_OK : S_FALSE;
}

// The entries are the display's, so there has to be one.
HRESULT CzxpItemView::DispatchFill(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept
{
    if (sink && !Display())
    {
        HWND parent = nullptr;
        HWND window = nullptr;
        if (const ViewHost host(m_owner); host.ui)
            host.ui->GetViewParentWindow(&parent);
        ZvxCreateWindow(parent, &window);
    }
    return CzxItemUISimple::DispatchFill(kind, flags, sink);
}

template <class Placement>
HRESULT CzxpItemView::FillFromDisplay(FillKind kind, UINT32 flags, IzxHostItemSink& sink)
{
    const auto display = Display();
    if (!display)
        return S_OK;

    const CommandId topLevel;
    CommandId previous;
    const auto placement = Query<Placement>(&sink);
    const bool placed = placement && SUCCEEDED(placement->SetPlacement(&topLevel, &previous));
    const qz::pkw::ScopeExit restore([&] {
        if (placed)
            placement->SetPlacement(&previous, nullptr);
    });
    display->Fill(kind, flags | FillFlags::ForDisplay, sink);
    return S_OK;
}

HRESULT CzxpItemView::OnFillMenu(UINT32 flags, IzxHostItemSink& sink, UINT32&)
{
    return FillFromDisplay<IzxMenuPlacement>(FillKind::Menu, flags, sink);
}

HRESULT CzxpItemView::OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32&)
{
    return FillFromDisplay<IzxMenuPlacement>(FillKind::PopupMenu, flags, sink);
}

HRESULT CzxpItemView::OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32&)
{
    return FillFromDisplay<IzxToolbarPlacement>(FillKind::Toolbar, flags, sink);
}
