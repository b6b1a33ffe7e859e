/*
 * Lets the module act on the host's user interface: show messages and menus, report item events,
 * reach view windows, create views and start tasks. A call that goes through Enter is logged
 * before it has any effect, so a failure planned by a test stops it cleanly. The work itself lies
 * with Host, its selection or the front end. Renames and menu commands are posted, so that they
 * run after the module's call has returned. The object keeps no state but a plain reference to the
 * host, which must outlive it.
 */
#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/guid.h"
#include "standins/host/core/host.h"

using qz::pkw::GuidToString;

namespace standin
{
namespace
{

// Logs the call, and throws the failure that a test has planned for it.
void Enter(std::string_view call, std::initializer_list<std::wstring_view> arguments)
{
    // Arguments are joined by single spaces: "10" and "20" give "10 20". No space is added while
    // the text is still empty, so an empty first argument leaves no trace. The views may point to
    // temporaries, which live until the caller's statement ends.
    std::wstring text;
    for (const std::wstring_view argument : arguments)
        text.append(text.empty() ? L"" : L" ").append(argument);
    ThrowIfFailed(Backends::Calls().Enter(call, text).result);
}

class HostUI : public IzxHostUI, public IzxHostItemSink, public IzxHostService, public CQZComRoot
{
public:
    explicit HostUI(Host& host) : m_host(host) {}

    static InterfaceMap<HostUI> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<HostUI, IzxHostUI, IzxHostItemSink, IzxHostService>();
    }

    STDMETHODIMP MessageBox(const wchar_t* text, const wchar_t* caption, UINT type, int* answer) noexcept override
    {
        return HostCall([&] {
            ThrowIfFailed(Backends::Calls().EnterQuietly("Host.MessageBox"));
            // Returns only after the user has answered, whichever thread calls. A null caption is
            // passed on as an empty one.
            const int chosen = m_host.ShowMessage(&Require(text), type, caption ? caption : L"");
            // The module may pass null when it does not care which button was chosen.
            if (answer)
                *answer = chosen;
        });
    }

    STDMETHODIMP NotifyItem(const QZIM* item, UINT32 events, const void* parameter, UINT32, UINT32) noexcept override
    {
        return HostCall([&] {
            // The listener hears of the event first, because OnItemEvents may show a view before
            // it returns.
            if (HostListener* listener = m_host.Listener())
                listener->OnNotifyItem(Require(item), events, parameter);
            m_host.OnItemEvents(Require(item), events, parameter);
        });
    }

    STDMETHODIMP SendToViews(const QZIM* item, UINT32, Delivery delivery, UINT message, WPARAM wParam,
                             LPARAM lParam) noexcept override
    {
        return HostCall([&] {
            if (HostListener* listener = m_host.Listener())
                listener->OnSendToViews(Require(item), delivery, message, wParam, lParam);
            // Only windows that the selection reports for this item get the message. If there are
            // none, nothing is sent, and that is no failure.
            for (HWND window : m_host.Selected().WindowsOf(Require(item)))
            {
                // Post returns before the window has handled the message, so its parameters must
                // not point to data that the sender frees meanwhile. Send waits for the window.
                if (delivery == Delivery::Post)
                    ::PostMessageW(window, message, wParam, lParam);
                else
                    ::SendMessageW(window, message, wParam, lParam);
            }
        });
    }

    STDMETHODIMP GetMainWindow(HWND* window) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(window);
            ThrowIfFailed(Backends::Calls().EnterQuietly("Host.GetMainWindow"));
            result = m_host.Front().MainWindow();
        });
    }

    STDMETHODIMP GetViewParentWindow(HWND* window) noexcept override
    {
        return HostCall([&] { RequireOut(window) = m_host.Front().ViewParent(); });
    }

    STDMETHODIMP CreateItemView(REFGUID kind, IUnknown* item, const wchar_t* caption, HICON icon, INT32 order,
                                IzxItemView3** view) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(view);
            // The request holds its own reference to the item and a copy of the caption, so a
            // factory may keep it beyond this call.
            const ViewRequest request{&Require(item), caption ? caption : L"", icon, order};
            Enter("Host.CreateItemView", {GuidToString(kind), request.caption, std::to_wstring(order)});
            result = m_host.CreateView(kind, request).Detach();
            // A null view means that nothing was made for this kind, and the module learns this as
            // E_NOTIMPL.
            return result ? S_OK : E_NOTIMPL;
        });
    }

    STDMETHODIMP GetItemUI(const QZIM* item, IUnknown** itemUI) noexcept override
    {
        // Counts as Host.FindItemUI, so a failure planned for that name strikes here too.
        return m_host.Context().FindItemUI(item, itemUI);
    }

    // The command waits until the caller has returned: it may close the view that asks.
    STDMETHODIMP ShowPopupMenu(IzxPopupMenu* source, INT32 screenX, INT32 screenY) noexcept override
    {
        return HostCall([&] {
            Enter("Host.ShowPopupMenu", {std::to_wstring(screenX), std::to_wstring(screenY)});
            const Menu menu = ReadMenu(&Require(source), MenuKind::Popup);
            // When the user dismisses the menu, nothing is run. RunLater copies the entry, which
            // would otherwise end with the local menu.
            if (const auto chosen = m_host.Front().ChooseFromMenu(menu, {screenX, screenY}))
                m_host.RunLater(*chosen);
        });
    }

    STDMETHODIMP DeleteItems(IEnumQZIM* items) noexcept override
    {
        return HostCall([&] {
            for (const CQZIM& id : ReadQZIMs(&Require(items)))
            {
                // Each item is logged on its own. A planned failure for the third leaves the first
                // two deleted and ends the loop.
                Enter("Host.DeleteItems", {QZIMToString(id)});
                // Ids without an item are skipped. The result of Delete is not examined, so an
                // item that declines does not keep the others from their turn.
                if (const NodePtr item = m_host.Items().Find(id))
                    m_host.Delete(*item);
            }
        });
    }

    STDMETHODIMP CommandValueChanged(REFGUID target, REFGUID command, INT32 argument, UINT32 value) noexcept override
    {
        return HostCall([&] {
            // The values are recorded for the log only; the host does not act on them.
            Enter("Host.CommandValueChanged",
                  {GuidToString(target), GuidToString(command), std::to_wstring(argument), std::to_wstring(value)});
        });
    }

    STDMETHODIMP StartRename(const QZIM* item) noexcept override
    {
        return HostCall([&] {
            Enter("Host.StartRename", {QZIMToString(Require(item))});
            // The user may start typing only after the module's call is over. The identity is
            // copied and looked up again, since the item can vanish before then.
            m_host.Thread().Post([&host = m_host, id = CQZIM(*item)] {
                if (const NodePtr node = host.Items().Find(id))
                    host.Front().StartRename(*node);
            });
        });
    }

    STDMETHODIMP CreateNewObject(const QZIM* parent, REFGUID objectClass, REFGUID, UINT32) noexcept override
    {
        return HostCall([&] {
            Enter("Host.CreateNewObject", {QZIMToString(Require(parent)), GuidToString(objectClass)});
            // The parent only adds its name to the message: a parent called Tools gives "create a
            // new item in Tools". An unknown parent is left out.
            const NodePtr item = m_host.Items().Find(*parent);
            m_host.Acknowledge(L"create a new item" + (item ? L" in " + item->Name() : L""));
        });
    }

    STDMETHODIMP RunSystemConfigurationTask(SystemTask task, const wchar_t* system, UINT32) noexcept override
    {
        return HostCall([&] {
            Enter("Host.RunSystemConfigurationTask", {std::to_wstring(static_cast<UINT32>(task)), &Require(system)});
            // The report is the one task carried out here; the others are only acknowledged to the
            // user.
            if (task == SystemTask::Report)
                m_host.CreateReport();
            else
                m_host.Acknowledge(task == SystemTask::Import ? L"import a configuration"
                                                              : L"export the configuration");
        });
    }

    STDMETHODIMP SetModalState(BOOL modal) noexcept override
    {
        return HostCall([&] {
            Enter("Host.SetModalState", {std::to_wstring(modal)});
            // A BOOL is an int, and any value but 0 means true.
            m_host.Front().SetModal(modal != FALSE);
        });
    }

    STDMETHODIMP ItemRemoved(const QZIM* item) noexcept override
    {
        return HostCall([&] {
            Enter("Host.ItemRemoved", {QZIMToString(Require(item))});
            // The item has left the directory when this returns; the tree and the selection follow
            // in posted work.
            m_host.OnItemRemoved(*item);
        });
    }

    STDMETHODIMP AddMenuItem(const MenuItemRecord*) noexcept override { return E_NOTIMPL; }

private:
    Host& m_host;
};

} // namespace

CqzComPtr<IzxHostUI> CreateHostUI(Host& host)
{
    return CreateComObject<HostUI>(host);
}

} // namespace standin
