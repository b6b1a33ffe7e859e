#pragma once

#include "sdk/remote_system.h"
#include "standins/host/core/item_node.h"

namespace standin
{

class Host;

// The host's connection to a remote system. Any thread may use it.
class RemoteSystem : public IzxRemoteObject, public IzxRemoteGeneration, public IzxRemoteSystem, public CQZComRoot
{
public:
    QZ_COM_DECLARE_UNKNOWN;

    RemoteSystem(Host& host, std::wstring name);
    static InterfaceMap<RemoteSystem> GetInterfaceMap() noexcept;

    // Of the "Remote Systems" folder.
    static CQZIM FolderId();

    CQZIM Id() const;
    const std::wstring& Name() const noexcept { return m_name; }
    INT32 State() const noexcept { return m_state; }
    std::size_t ObserverCount() const;

    // Takes a ConnectionState, makes the system's framework reachable or not, and tells the observers on this thread.
    void SetState(INT32 state);

    // As after a restart of the system: the generation changes, and nobody is told.
    void AdvanceGeneration() noexcept { ++m_generation; }

    // As after the system has moved: the module is given this name from now on. The host's items keep theirs.
    void ReportName(std::wstring name);

    // Tells one of the system's categories its parent and its connection.
    void Adopt(ItemNode& category);

    STDMETHODIMP GetConnectionState(BOOL allowCached, UINT32, BOOL quietly, INT32* state) noexcept override;
    STDMETHODIMP Advise(IzxRemoteObserver* observer) noexcept override;
    STDMETHODIMP Unadvise(IzxRemoteObserver* observer) noexcept override;
    STDMETHODIMP GetName(BSTR* name) noexcept override;
    STDMETHODIMP GetGeneration(UINT32* generation) noexcept override;

private:
    using Observers = std::vector<CqzComPtr<IzxRemoteObserver>>;

    Host& m_host;
    const std::wstring m_name;
    std::atomic<INT32> m_state;
    std::atomic<UINT32> m_generation = 1;

    mutable std::mutex m_lock; // guards the rest
    std::wstring m_reportedName = m_name;
    Observers m_observers;
};

} // namespace standin
