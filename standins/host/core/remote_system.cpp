/*
 * Represents one remote system to the modules that watch it: its connection state, its generation
 * and its name. A change of state goes to the framework, then to the registered observers and last
 * to the host's tree. State and generation are atomic, while a lock guards the observers and the
 * reported name.
 */
#include "standins/host/core/remote_system.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "standins/host/core/host.h"

namespace standin
{
namespace
{

// The host's own item type. The system name tells its items apart.
constexpr GUID RemoteSystemType = "{6B1F0C3E-52D7-4A89-B4E6-0D93A7C15F28}"_guid;

} // namespace

// The state is worked out from m_name, as the parameter has been moved from. This needs m_name to
// stay declared before m_state.
RemoteSystem::RemoteSystem(Host& host, std::wstring name)
    : m_host(host), m_name(std::move(name)),
      m_state(host.Framework().IsReachable(m_name) ? ConnectionState::Available : ConnectionState::Lost)
{
}

InterfaceMap<RemoteSystem> RemoteSystem::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<RemoteSystem, IzxRemoteObject, IzxRemoteGeneration, IzxRemoteSystem>();
}

CQZIM RemoteSystem::FolderId()
{
    return {ItemType::Category, CategoryId::RemoteSystems};
}

CQZIM RemoteSystem::Id() const
{
    return {RemoteSystemType, GUID_NULL, m_name.c_str()};
}

std::size_t RemoteSystem::ObserverCount() const
{
    const std::scoped_lock lock(m_lock);
    return m_observers.size();
}

void RemoteSystem::SetState(INT32 state)
{
    // Framework and state change before anyone is told, so an observer that asks back finds the
    // new values.
    m_host.Framework().SetReachable(m_name, state >= ConnectionState::Available);
    m_state = state;

    std::unique_lock lock(m_lock);
    // The observers are called without the lock, since one that calls Unadvise from its event
    // would otherwise block on it. The copy also keeps them alive meanwhile.
    const Observers observers = m_observers;
    lock.unlock();
    for (const CqzComPtr<IzxRemoteObserver>& observer : observers)
        observer->OnRemoteEvent(RemoteEvent::ConnectionChanged, state, 0);

    m_host.Tree().Reload(Id());
}

void RemoteSystem::ReportName(std::wstring name)
{
    const std::scoped_lock lock(m_lock);
    m_reportedName = std::move(name);
}

void RemoteSystem::Adopt(ItemNode& category)
{
    const CQZIM id = Id();
    // Both interfaces are optional, and a category without them is left as it is.
    if (const auto child = Query<IzxParentableItem>(&category))
        child->SetParent(&id);
    if (const auto bindable = Query<IzxRmBindable>(&category))
        bindable->Bind(this);
}

HRESULT RemoteSystem::GetConnectionState(BOOL, UINT32, BOOL, INT32* state) noexcept
{
    return HostCall([&] { RequireOut(state) = m_state; });
}

HRESULT RemoteSystem::Advise(IzxRemoteObserver* observer) noexcept
{
    return HostCall([&] {
        const std::scoped_lock lock(m_lock);
        m_observers.emplace_back(&Require(observer));
    });
}

HRESULT RemoteSystem::Unadvise(IzxRemoteObserver* observer) noexcept
{
    // The caller still holds the observer, so it is not destroyed under the lock.
    const std::scoped_lock lock(m_lock);
    // Removes all entries of this observer, so one call undoes two registrations.
    return std::erase(m_observers, observer) != 0 ? S_OK : E_INVALIDARG;
}

HRESULT RemoteSystem::GetName(BSTR* name) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(name);
        // A success code other than S_OK also ends the call, without a name.
        if (ThrowIfFailed(Backends::Calls().EnterQuietly("Host.GetRemoteName")) != S_OK)
            return;

        const std::scoped_lock lock(m_lock);
        result = BstrHolder(m_reportedName.c_str()).Detach();
    });
}

HRESULT RemoteSystem::GetGeneration(UINT32* generation) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(generation);
        ThrowIfFailed(Backends::Calls().EnterQuietly("Host.GetGeneration"));
        result = m_generation;
    });
}

} // namespace standin
