#include "framework/store/store_library.h"

#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/reg_key.h"
#include "sdk/host_registry.h"

#include <algorithm>

namespace osdep = qz::pkw::osdep;

namespace
{

// A count that has reached this stays there, and the store is never finalised.
constexpr int MaxReferenceCount = 1000000;

// Nothing for a value that is absent, no text, or too long for a path. A lack of memory is thrown, since the answer is
// kept.
std::optional<WideString> ReadFolder(const wchar_t* name)
{
    std::optional<WideString> folder;
    const auto read = [&] { folder = osdep::RegKey(osdep::RegRoot::LocalMachine, HostRegistryKey).GetString(name); };
    if (HostCall(read) == E_OUTOFMEMORY)
        ThrowHResult(E_OUTOFMEMORY);
    return folder && folder->Length() < MAX_PATH ? folder : std::nullopt;
}

WideString ReadFolder(const wchar_t* name, const wchar_t* fallbackName)
{
    const std::optional<WideString> folder = ReadFolder(name);
    return folder ? *folder : ReadFolder(fallbackName).value_or(L"");
}

osdep::UniqueModule LoadFrom(const WideString& folder, const wchar_t* file)
{
    const WideString path = folder + file;
    if (folder.IsEmpty() || path.Length() >= MAX_PATH)
        return {};
    return osdep::UniqueModule(::LoadLibraryExW(path.Data(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

template <class Function>
void Resolve(const osdep::UniqueModule& library, const char* name, Function*& function) noexcept
{
    function = reinterpret_cast<Function*>(::GetProcAddress(library.Get(), name));
}

} // namespace

ZxsLibrary& ZxsLibrary::Instance() noexcept
{
    static ZxsLibrary instance;
    return instance;
}

const ZxsLibrary::Folders& ZxsLibrary::ReadZxsRegistryPaths()
{
    if (!m_folders)
    {
        const WideString store = ReadFolder(L"SelfRegisteredZxsPath", L"CurrentZxsPath");
        const WideString host = ReadFolder(L"SelfRegisteredPath", L"CurrentPath");
        m_folders = {store.IsEmpty() ? host : store, host};
    }
    return *m_folders;
}

void ZxsLibrary::LoadZxsLibrary()
{
    if (m_referenceCount > 0)
        return;
    if (m_libraries)
    {
        ++m_useCount;
        return;
    }

    const WideString& folder = ReadZxsRegistryPaths().store;
    m_libraries = Libraries{LoadFrom(folder, L"zxs.dll"), LoadFrom(folder, L"zxsutils.dll")};
    m_useCount = 1;
    if (!m_libraries->store || !m_libraries->utilities)
        return;

    Resolve(m_libraries->store, "zxsGetConfiguration", m_libraries->getConfiguration);
    Resolve(m_libraries->store, "zxsInitialize", m_libraries->initialize);
    Resolve(m_libraries->store, "zxsFinalize", m_libraries->finalize);
    Resolve(m_libraries->utilities, "zxsFree", m_libraries->free);
}

void ZxsLibrary::UnloadZxsLibrary() noexcept
{
    if (--m_useCount == 0)
    {
        m_libraries.reset();
        m_folders.reset();
    }
}

WideString ZxsLibrary::GetSelfRegisteredPath()
{
    const Hallmere::CqzLock lock(m_lock);
    return ReadZxsRegistryPaths().host;
}

HRESULT ZxsLibrary::AcquireZxsLibrary()
{
    const Hallmere::CqzLock lock(m_lock);
    LoadZxsLibrary();
    m_referenceCount = std::min(m_referenceCount + 1, MaxReferenceCount);
    return m_referenceCount == 1 && m_libraries->initialize ? m_libraries->initialize(0) : S_OK;
}

HRESULT ZxsLibrary::ReleaseZxsLibrary()
{
    const Hallmere::CqzLock lock(m_lock);
    if (m_referenceCount == 0)
        return E_FAIL;
    if (m_referenceCount == MaxReferenceCount || --m_referenceCount > 0)
        return S_OK;

    const HRESULT result = m_libraries->finalize ? m_libraries->finalize() : S_OK;
    UnloadZxsLibrary();
    return result;
}

void ZxsLibrary::AcquireForModule()
{
    const Hallmere::CqzLock lock(m_lock);
    if (!m_acquiredForModule)
        AcquireZxsLibrary();
    m_acquiredForModule = true;
}

void ZxsLibrary::ReleaseForModule()
{
    const Hallmere::CqzLock lock(m_lock);
    if (std::exchange(m_acquiredForModule, false))
        ReleaseZxsLibrary();
}

CqzComPtr<IzxsConfiguration> ZxsLibrary::ZxsGetConfigurationCall(UINT32 flags, const wchar_t* systemName,
                                                                 HRESULT* result)
{
    const Hallmere::CqzLock lock(m_lock);
    LoadZxsLibrary();

    CqzComPtr<IzxsConfiguration> configuration;
    const auto getConfiguration = m_libraries->getConfiguration;
    const HRESULT answer = getConfiguration ? getConfiguration(systemName, flags, configuration.Put()) : E_FAIL;
    if (result)
        *result = SUCCEEDED(answer) && !configuration ? E_FAIL : answer;
    return configuration;
}

void ZxsLibrary::ZxsFreeCall(void* block)
{
    const Hallmere::CqzLock lock(m_lock);
    LoadZxsLibrary();
    if (m_libraries->free)
        m_libraries->free(block);
}
