#pragma once

#include "framework/com/com_object.h"
#include "qz/pkw/osdep/sync_object.h"
#include "sdk/qzim.h"
#include "sdk/remote_system.h"

#include <atomic>

class CzxRemoteBindableObserver;

// The part of a remote system's category that holds the host's connection to the system and follows its state.
class CzxRmBindable : public virtual CQZComRoot, public IzxRmBindable
{
public:
    CzxRmBindable();
    virtual ~CzxRmBindable();

    // Only the first object is taken.
    STDMETHODIMP Bind(IzxRemoteObject* remote) noexcept override;
    STDMETHODIMP GetRemoteInterface(IzxRemoteSystem** system) noexcept override;

    // Any thread may read these. The object is null until it is bound; the state is a ConnectionState.
    CqzComPtr<IzxRemoteObject> GetRemoteObject() const noexcept;
    INT32 GetRemoteState() const noexcept { return m_state; }

    // Hands the connection on to those of the items, and of their plug-ins, that take one. Rewinds the enumerator.
    void BindItems(IEnumQZIM& items);

protected:
    // Waits for a hook that is running; none is called afterwards. A class that overrides the hooks calls it first
    // thing in its destructor.
    void StopObserving() noexcept;

    // On whatever thread the connection uses. They must not wait for the UI thread.
    virtual void OnRemoteLost() {}
    virtual void OnRemoteAvailable() {}
    virtual HRESULT OnRemoteNotice(UINT32 /*notice*/) { return S_OK; }

private:
    friend class CzxRemoteBindableObserver;

    HRESULT OnRemoteEvent(INT32 kind, INT32 value);

    mutable Hallmere::CqzCS m_remoteLock;
    CqzComPtr<IzxRemoteObject> m_remote;
    CqzComPtr<CzxRemoteBindableObserver> m_observer;

    std::atomic<INT32> m_state = ConnectionState::Undetermined;
};
