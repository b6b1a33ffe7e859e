#include "standins/host/settings/settings_view.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "standins/host/core/host.h"
#include "standins/host/core/look.h"
#include "standins/host/settings/page_pane.h"
#include "standins/host/settings/status_strip.h"

#include <utility>

namespace standin
{
namespace
{

class SettingsView : public IzxItemView3, public CQZComRoot, winui::Window
{
public:
    SettingsView(Host& host, ViewRequest request) : m_host(host), m_request(std::move(request)) {}

    ~SettingsView() override { m_model.Close(); }

    static InterfaceMap<SettingsView> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<SettingsView, IzxItemView3, IzxItemView2, IzxItemView>();
    }

    std::shared_ptr<settings::SettingsModel> Model()
    {
        return {&m_model, [self = CqzComPtr<IzxItemView3>(this)](auto*) {}};
    }

    STDMETHODIMP GetViewId(ViewId* id) noexcept override
    {
        return HostCall([&] { RequireOut(id).guid = ViewGuid::Settings; });
    }

    STDMETHODIMP GetCaption(BSTR* caption) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(caption);
            result = BstrHolder(m_request.caption.c_str()).Detach();
        });
    }

    STDMETHODIMP GetFlags(UINT32* flags) noexcept override
    {
        return HostCall([&] { RequireOut(flags) = ViewFlags::Tabbed; });
    }

    STDMETHODIMP GetIcon(HICON* icon) noexcept override
    {
        return HostCall([&] { RequireOut(icon) = m_request.icon; });
    }

    STDMETHODIMP GetExtraValue(INT32* value) noexcept override
    {
        return HostCall([&] { RequireOut(value) = m_request.order; });
    }

    STDMETHODIMP ZvxCreateWindow(HWND parent, HWND* window) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(window);
            m_model.Open(*m_request.item);
            Create({.parent = parent,
                    .style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    .extendedStyle = WS_EX_CONTROLPARENT});
            m_strip.Create({.parent = Handle()});
            m_pane.Create({.parent = Handle(), .extendedStyle = WS_EX_CONTROLPARENT});
            result = Handle();
        });
    }

    STDMETHODIMP DestroyWindow() noexcept override
    {
        m_model.Close();
        Destroy();
        return S_OK;
    }

    // clang-format off
    STDMETHODIMP Reserved3(void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10(void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Deactivating() noexcept override { return S_OK; }
    STDMETHODIMP Activate() noexcept override { return S_OK; }
    STDMETHODIMP Deactivate() noexcept override { return S_OK; }
    STDMETHODIMP ViewDocked() noexcept override { return S_OK; }
    STDMETHODIMP ViewUndocked() noexcept override { return S_OK; }
    STDMETHODIMP NotifyClose() noexcept override { return S_OK; }
    // clang-format on

private:
    winui::MessageResult OnMessage(const winui::Message& message) override
    {
        if (m_model.OnViewMessage(message.id, message.wParam, message.lParam))
            return 0;

        if (message.id == WM_SIZE)
            Layout();
        else if (message.id == WM_SETFOCUS)
            m_pane.TakeFocus();
        return std::nullopt;
    }

    void Layout()
    {
        RECT area{};
        if (!m_pane.Handle() || !::GetClientRect(Handle(), &area))
            return;

        const int stripHeight = m_strip.Show(m_model.CurrentStatus(), area.right);
        Place(m_strip.Handle(), {0, 0, area.right, stripHeight});
        Place(m_pane.Handle(), {0, stripHeight, area.right, area.bottom});
    }

    // Later, since the command may close this view, or rebuild the button that asks for it.
    void RunCommand(const std::wstring& id)
    {
        m_host.Thread().Post([&host = m_host, model = Model(), id] {
            if (const std::wstring complaint = model->Run(id); !complaint.empty())
                host.ShowMessage(complaint, MB_ICONERROR);
        });
    }

    void OnModelChanged()
    {
        Layout();
        m_pane.Invalidate();

        // The toolbar offers Save and Revert by the unsaved changes.
        if (const bool isEdited = m_model.UnsavedCount() != 0; isEdited != std::exchange(m_wasEdited, isEdited))
            m_host.Front().OnCommandsChanged();
    }

    Host& m_host;
    const ViewRequest m_request;
    settings::SettingsModel m_model{m_host, [this] { OnModelChanged(); }};
    settings::StatusStrip m_strip;
    settings::PagePane m_pane{m_model, [this](const std::wstring& id) { RunCommand(id); }};
    bool m_wasEdited = false;
};

} // namespace

void AddSettingsView(Host& host)
{
    host.AddViewKind(ViewGuid::Settings, [&host](const ViewRequest& request) -> CqzComPtr<IzxItemView3> {
        return CreateComObject<SettingsView>(host, request);
    });
}

std::shared_ptr<settings::SettingsModel> ShowSettings(Host& host)
{
    const ItemView* entry = host.Selected().ShowView(ViewGuid::Settings) ? host.Selected().ActiveView() : nullptr;
    auto* view = entry ? dynamic_cast<SettingsView*>(entry->view.Get()) : nullptr;
    return view ? view->Model() : nullptr;
}

} // namespace standin
