#include "standins/host/core/host.h"

#include "standins/host/core/text.h"
#include "standins/host/login/login_service.h"
#include "standins/host/settings/settings_view.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace standin
{
namespace
{

qz::pkw::osdep::UniqueModule Load(const fs::path& library)
{
    qz::pkw::osdep::UniqueModule module(::LoadLibraryW(library.c_str()));
    if (!module)
    {
        const DWORD error = ::GetLastError();
        throw std::runtime_error("cannot load " + ToUtf8(library.native()) + " (error " + std::to_string(error) + ")");
    }
    return module;
}

void Check(HRESULT result, const std::string& call)
{
    if (FAILED(result))
        throw std::runtime_error("the module's " + call + " failed with " + ToUtf8(ResultText(result)));
}

} // namespace

Host::Host(SystemDescription system, FrontEnd& frontEnd, HostListener* listener)
    : m_system(std::move(system)), m_frontEnd(frontEnd), m_listener(listener),
      m_sharedResources(Load(ProgramFolder() / SharedLibraryName)), m_installation(m_system), m_backends(m_system),
      m_images(CreateComObject<Images>()), m_context(CreateHostContext(*this)), m_ui(CreateHostUI(*this))
{
    for (const TargetDescription& remote : m_system.remote)
        m_remotes.emplace_back(CreateComObject<RemoteSystem>(*this, remote.name));
    AddSettingsView(*this);
    AddLoginService(*this);
}

Host::~Host()
{
    HostCall([this] { Stop(); });
}

void Host::Start(const fs::path& module)
{
    m_module = Load(module);
    const auto entry = reinterpret_cast<ProviderEntry>(::GetProcAddress(m_module.Get(), "zxGetProvider"));
    if (!entry)
        throw std::runtime_error(ToUtf8(module.native()) + " does not export zxGetProvider");

    // A module that reaches the function in another way would really restart the computer.
    if (!RestartGuard::Cover(m_module.Get()))
        throw std::runtime_error(ToUtf8(module.native()) + " does not import ExitWindowsEx by name");
    Start(entry);
}

void Host::Start(ProviderEntry entry)
{
    CqzComPtr<IzxProvider> provider;
    Check(entry(nullptr, provider.Put()), "zxGetProvider");
    m_provider = Query<IzxProvider5>(provider);
    Check(m_provider ? S_OK : E_NOINTERFACE, "QueryInterface");
    Check(m_provider->Initialize(m_context.Get(), nullptr, m_ui.Get(), nullptr), "Initialize");
    m_provider->SetHostItemSink(Query<IzxHostItemSink>(m_ui).Get());
}

bool Host::ConfirmExit(bool silently)
{
    UINT32 reserved = 0;
    return Provider().ConfirmExit(silently, &reserved) != S_FALSE;
}

void Host::PrepareExit()
{
    m_exitPrepared = true;
    Provider().PrepareExit();
}

void Host::Shutdown()
{
    m_shutDown = true;
    Provider().Shutdown();
}

std::vector<std::string> Host::Stop()
{
    if (!m_provider)
        return {};

    // A held call may have the very lock that the exit needs.
    Backends::Calls().ReleaseAll();
    m_selection.Replace(nullptr);
    m_tree.Clear();
    if (!m_exitPrepared)
        PrepareExit();
    ReleaseItems();
    if (!m_shutDown)
        Shutdown();

    std::vector<std::string> leaks;
    const auto expectNone = [&](std::size_t count, const char* what) {
        if (count != 0)
            leaks.push_back(std::to_string(count) + ' ' + what);
    };
    expectNone(ItemNode::LiveCount(), "item UIs are still alive");
    expectNone(m_provider.Detach()->Release(), "references to the provider remain");

    // Code that objects still run on must stay.
    if (!leaks.empty())
        static_cast<void>(m_module.Detach());
    if (m_module)
    {
        // A module's handle is its address.
        const auto* address = reinterpret_cast<const wchar_t*>(m_module.Get());
        m_module.Reset();
        constexpr DWORD ByAddress =
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
        HMODULE loaded = nullptr;
        expectNone(::GetModuleHandleExW(ByAddress, address, &loaded) ? 1 : 0, "module is still loaded");
    }
    expectNone(Framework().LiveObjects(), "objects of the framework are still alive");
    expectNone(Store().LiveObjects(), "objects of the store are still alive");
    return leaks;
}

// Only when no other thread can be inside the module; the release of an item may queue a last job.
void Host::ReleaseItems()
{
    const auto settle = [this] { PumpMessagesUntil([this] { return IsIdle(); }); };
    settle();
    m_selection.Replace(nullptr);
    m_items.Close();
    settle();
    m_jobs.Close();
}

// In this order, since each of these starts the later ones before it ends.
bool Host::IsIdle() const
{
    return Framework().IsQuiet() && m_jobs.Pending() == 0 && !m_uiThread.HasPostedTasks() && !m_tree.IsLoading();
}

CqzComPtr<IzxItemView3> Host::CreateView(const GUID& kind, const ViewRequest& request) const
{
    const auto found = m_viewKinds.find(kind);
    return found != m_viewKinds.end() ? found->second(request) : nullptr;
}

IzxProvider5& Host::Provider() const
{
    if (!m_provider)
        ThrowHResult(E_UNEXPECTED);
    return *m_provider;
}

RemoteSystem* Host::FindRemote(std::wstring_view name) const noexcept
{
    const auto found = std::ranges::find(m_remotes, name, [](const auto& remote) { return remote->Name(); });
    return found != m_remotes.end() ? found->Get() : nullptr;
}

} // namespace standin
