#pragma once

#include "framework/com/guid_order.h"
#include "standins/host/core/front_end.h"
#include "standins/host/core/images.h"
#include "standins/host/core/installation.h"
#include "standins/host/core/item_directory.h"
#include "standins/host/core/item_tree.h"
#include "standins/host/core/job_queue.h"
#include "standins/host/core/remote_system.h"
#include "standins/host/core/restart_guard.h"
#include "standins/host/core/selection.h"
#include "standins/system/backends.h"

namespace standin
{

inline constexpr wchar_t ModuleFileName[] = L"zxcat.zxx";

using ProviderEntry = HRESULT(__stdcall*)(const void* target, IzxProvider** provider);

// What the module passes to CreateItemView.
struct ViewRequest
{
    CqzComPtr<IUnknown> item;
    std::wstring caption;
    HICON icon;
    INT32 order;
};

using ViewFactory = std::function<CqzComPtr<IzxItemView3>(const ViewRequest& request)>;

// The configuration explorer without its window. There is one at a time, and the thread that creates it is its UI
// thread. Creating and starting it throw std::runtime_error with a text for the user.
class Host : qz::pkw::Noncopyable
{
public:
    // Installs the system, and leaves the module alone until Start.
    Host(SystemDescription system, FrontEnd& frontEnd, HostListener* listener = nullptr);
    ~Host();

    // Life (host.cpp).

    // Loads the module and initializes its provider. The tree stays empty until its Load.
    void Start(const std::filesystem::path& module = ProgramFolder() / ModuleFileName);
    void Start(ProviderEntry entry);

    // The three exit calls, for any order. ConfirmExit answers false when the user cancels.
    bool ConfirmExit(bool silently);
    void PrepareExit();
    void Shutdown();

    // Makes those of the last two calls that are still due, lets the jobs end, releases the items and the provider, and
    // unloads the module. Answers what stayed alive, a sentence each.
    std::vector<std::string> Stop();

    // No job, notification or posted work is pending, and no item is loading.
    bool IsIdle() const;

    // What the user asks for (host_actions.cpp).

    HRESULT Run(const MenuEntry& entry);
    void RunLater(const MenuEntry& entry); // when the current message has been handled
    void Refresh(ItemNode& item);
    HRESULT Rename(ItemNode& item, const std::wstring& name);
    HRESULT Delete(ItemNode& item);
    void Copy(ItemNode& item);
    void CreateReport();
    int ShowMessage(const std::wstring& text, UINT type, const std::wstring& caption = {}); // from any thread

    // For a task that is wholly the real host's: "import a configuration".
    void Acknowledge(const std::wstring& task);

    // What the module reports, from any thread (host_actions.cpp).

    void OnItemEvents(const QZIM& id, UINT32 events, const void* parameter);
    void OnItemRemoved(const QZIM& id);

    // The host's own views.

    void AddViewKind(const GUID& kind, ViewFactory factory) { m_viewKinds[kind] = std::move(factory); }
    CqzComPtr<IzxItemView3> CreateView(const GUID& kind, const ViewRequest& request) const;

    // Its parts.

    const SystemDescription& System() const noexcept { return m_system; }
    Installation& Installed() noexcept { return m_installation; }
    FrameworkControl& Framework() const noexcept { return m_backends.Framework(); }
    StoreControl& Store() const noexcept { return m_backends.Store(); }
    FrontEnd& Front() const noexcept { return m_frontEnd; }
    HostListener* Listener() const noexcept { return m_listener; }
    UiThread& Thread() noexcept { return m_uiThread; }
    JobQueue& Jobs() noexcept { return m_jobs; }
    ItemDirectory& Items() noexcept { return m_items; }
    ItemTree& Tree() noexcept { return m_tree; }
    Selection& Selected() noexcept { return m_selection; }
    Images& Icons() const noexcept { return *m_images; }
    IzxHostContext& Context() const noexcept { return *m_context; }
    IzxHostUI& UI() const noexcept { return *m_ui; }
    IzxProvider5& Provider() const; // throws E_UNEXPECTED while there is none

    const std::vector<CqzComPtr<RemoteSystem>>& Remotes() const noexcept { return m_remotes; }
    RemoteSystem* FindRemote(std::wstring_view name) const noexcept;

private:
    void FollowItemEvents(const CQZIM& id, UINT32 events, const GUID& view);
    void ReleaseItems();

    const SystemDescription m_system;
    FrontEnd& m_frontEnd;
    HostListener* const m_listener;

    // The module frees it after each icon, and the icons must last.
    qz::pkw::osdep::UniqueModule m_sharedResources;
    Installation m_installation;
    Backends m_backends;
    UiThread m_uiThread;
    CqzComPtr<Images> m_images;
    std::vector<CqzComPtr<RemoteSystem>> m_remotes;
    std::map<GUID, ViewFactory, GuidLess> m_viewKinds;
    CqzComPtr<IzxHostContext> m_context;
    CqzComPtr<IzxHostUI> m_ui;

    ItemDirectory m_items{*this};
    ItemTree m_tree{*this};
    Selection m_selection{*this};
    JobQueue m_jobs{m_uiThread, [this] { m_tree.OnJobEnded(); }};

    RestartGuard m_restartGuard{[this] { Acknowledge(L"restart this computer"); }};
    qz::pkw::osdep::UniqueModule m_module;
    CqzComPtr<IzxProvider5> m_provider;
    bool m_exitPrepared = false;
    bool m_shutDown = false;
};

// The objects through which the module reaches the host (host_context.cpp, host_ui.cpp).
CqzComPtr<IzxHostContext> CreateHostContext(Host& host);
CqzComPtr<IzxHostUI> CreateHostUI(Host& host);

} // namespace standin
