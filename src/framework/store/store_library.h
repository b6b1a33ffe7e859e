#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/osdep/sync_object.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/string.h"
#include "sdk/store.h"

#include <optional>

// Finds the libraries of the host's configuration store through the registry and loads them on first use.
// Any thread may call it.
class ZxsLibrary : qz::pkw::Noncopyable
{
public:
    // The module's one loader.
    static ZxsLibrary& Instance() noexcept;

    // The host's installation folder, with its trailing separator; empty when it is not registered.
    WideString GetSelfRegisteredPath();

    // Counted. The first initialises the store, and the last release finalises and unloads it. Acquiring succeeds also
    // without the libraries; a release too many answers E_FAIL.
    HRESULT AcquireZxsLibrary();
    HRESULT ReleaseZxsLibrary();

    // The one acquisition that the categories share, from their first use until the provider shuts down.
    void AcquireForModule();
    void ReleaseForModule();

    // The flags are StoreOpen values and the name is null for the local system. Null after a failure, which the
    // optional out receives.
    CqzComPtr<IzxsConfiguration> ZxsGetConfigurationCall(UINT32 flags, const wchar_t* systemName,
                                                         HRESULT* result = nullptr);

    void ZxsFreeCall(void* block);

private:
    struct Folders
    {
        WideString store;
        WideString host;
    };

    struct Libraries
    {
        qz::pkw::osdep::UniqueModule store;
        qz::pkw::osdep::UniqueModule utilities;
        decltype(&zxsGetConfiguration) getConfiguration = nullptr;
        decltype(&zxsInitialize) initialize = nullptr;
        decltype(&zxsFinalize) finalize = nullptr;
        decltype(&zxsFree) free = nullptr;
    };

    // The lock is held for these.
    const Folders& ReadZxsRegistryPaths();
    void LoadZxsLibrary();
    void UnloadZxsLibrary() noexcept;

    Hallmere::CqzCS m_lock;
    std::optional<Folders> m_folders;
    std::optional<Libraries> m_libraries; // present once a load was attempted
    int m_useCount = 0;
    int m_referenceCount = 0; // above 0 while the store is initialised
    bool m_acquiredForModule = false;
};
