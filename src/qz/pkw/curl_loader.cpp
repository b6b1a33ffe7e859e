#include "qz/pkw/curl_loader.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/critical_section.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/shared_library.h"
#include "qz/pkw/scope_exit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <memory>
#include <tuple>

using namespace qz::pkw::osdep;

namespace CurlLoader
{
namespace
{

// A library that lacks any of these is refused. The "qzcurl" ones take a va_list where libcurl's are variadic.
constexpr auto EntryNames = std::to_array<std::string_view>({
    "curl_easy_pause",
    "curl_easy_strerror",
    "curl_easy_escape",
    "curl_easy_unescape",
    "qzcurl_formadd",
    "curl_formfree",
    "curl_free",
    "curl_getdate",
    "curl_global_init_mem",
    "curl_slist_append",
    "curl_slist_free_all",
    "curl_version",
    "curl_version_info",
    "curl_easy_init",
    "qzcurl_easy_setopt",
    "curl_easy_perform",
    "curl_easy_cleanup",
    "qzcurl_easy_getinfo",
    "curl_easy_duphandle",
    "curl_easy_reset",
    "curl_easy_recv",
    "curl_easy_send",
    "curl_global_init",
    "curl_global_cleanup",
    "curl_multi_init",
    "curl_multi_add_handle",
    "curl_multi_remove_handle",
    "curl_multi_fdset",
    "curl_multi_wait",
    "curl_multi_perform",
    "curl_multi_cleanup",
    "curl_multi_info_read",
    "curl_multi_strerror",
    "curl_multi_socket",
    "curl_multi_socket_action",
    "curl_multi_socket_all",
    "curl_multi_timeout",
    "qzcurl_multi_setopt",
    "curl_multi_assign",
    "curl_share_init",
    "qzcurl_share_setopt",
    "curl_share_cleanup",
    "curl_share_strerror",
});

using CurlFunctionTable = std::array<void*, EntryNames.size()>;

// An entry of the table, with its type. A name that the table lacks does not compile.
template <class Function>
struct Entry
{
    consteval explicit Entry(std::string_view name)
    {
        while (EntryNames.at(position) != name)
            ++position;
    }

    std::size_t position = 0;
};

constexpr Entry<Easy*()> InitEntry("curl_easy_init");
constexpr Entry<int(Easy*, Option, va_list)> SetoptEntry("qzcurl_easy_setopt");
constexpr Entry<int(Easy*)> PerformEntry("curl_easy_perform");
constexpr Entry<void(Easy*)> CleanupEntry("curl_easy_cleanup");
constexpr Entry<int(Easy*, Info, va_list)> GetinfoEntry("qzcurl_easy_getinfo");

WideString BuildSharedDirPath(const wchar_t* folder, const wchar_t* file)
{
    return JoinPath(JoinPath(GetQZSharedDir(), folder), file);
}

// Not loaded when the file is missing, which the first look-up of a function then reports.
SharedLibrary LoadSharedDirLibrary(const wchar_t* folder, const wchar_t* file)
{
    return SharedLibrary(BuildSharedDirPath(folder, file));
}

// Both libraries, ready for use. The constructor throws when anything is missing, and then leaves nothing loaded.
class Libraries
{
public:
    Libraries()
        : m_ssl(LoadSharedDirLibrary(L"qzssl", L"qzsslinit")), m_sslSession(StartSsl()),
          m_client(LoadSharedDirLibrary(L"qzcurl", L"lumbrex"))
    {
        FillTable();
    }

    const CurlFunctionTable& GetTable() const noexcept { return m_table; }

    // The destructor then frees memory and calls neither library.
    void KeepLoaded() noexcept
    {
        m_ssl.KeepLoadedOnDestruction();
        m_client.KeepLoadedOnDestruction();
        std::ignore = m_sslSession.release();
    }

private:
    using SslUninit = void (*)(void*);
    using SslSession = std::unique_ptr<void, SslUninit>;

    SslSession StartSsl() const
    {
        const auto init = m_ssl.GetFunction<void* (*)()>("QZSSLINIT_Init");
        const auto uninit = m_ssl.GetFunction<SslUninit>("QZSSLINIT_Uninit");
        SslSession session(init(), uninit);
        if (!session)
            Throw(qz::pkw::exception::InitializationFailure());
        return session;
    }

    void FillTable()
    {
        std::ranges::transform(EntryNames, m_table.begin(),
                               [this](std::string_view name) { return m_client.GetFunction(name.data()); });
    }

    SharedLibrary m_ssl;
    SslSession m_sslSession;
    SharedLibrary m_client;
    CurlFunctionTable m_table{};
};

CriticalSection loaderLock;

// Null or complete, so it is read without the lock.
std::atomic<Libraries*> loaded = nullptr;

// The libraries stay until the process ends, since freeing them while the module is being unloaded is not safe.
const qz::pkw::ScopeExit forgetAtUnload([] {
    if (const std::unique_ptr<Libraries> libraries{loaded.exchange(nullptr)})
        libraries->KeepLoaded();
});

// Null while nothing is loaded.
template <class Function>
Function* Find(Entry<Function> entry) noexcept
{
    const Libraries* const libraries = loaded;
    return libraries ? reinterpret_cast<Function*>(libraries->GetTable()[entry.position]) : nullptr;
}

template <class Function, class... Arguments>
int Call(Entry<Function> entry, Arguments... arguments) noexcept
{
    const auto function = Find(entry);
    return function ? function(arguments...) : FailedInit;
}

} // namespace

int Load() noexcept
{
    const CriticalSectionGuard guard(loaderLock);
    try
    {
        if (!loaded)
            loaded = new Libraries;
        return 0;
    }
    catch (...)
    {
        return 1;
    }
}

void Unload() noexcept
{
    const CriticalSectionGuard guard(loaderLock);
    const std::unique_ptr<const Libraries> unloaded(loaded.exchange(nullptr));
}

Easy* EasyInit() noexcept
{
    return Load() == 0 ? Find(InitEntry)() : nullptr;
}

int EasySetopt(Easy* handle, Option option, ...) noexcept
{
    va_list arguments;
    va_start(arguments, option);
    const int result = Call(SetoptEntry, handle, option, arguments);
    va_end(arguments);
    return result;
}

int EasyPerform(Easy* handle) noexcept
{
    return Call(PerformEntry, handle);
}

int EasyGetinfo(Easy* handle, Info info, ...) noexcept
{
    va_list arguments;
    va_start(arguments, info);
    const int result = Call(GetinfoEntry, handle, info, arguments);
    va_end(arguments);
    return result;
}

void EasyCleanup(Easy* handle) noexcept
{
    if (const auto cleanup = Find(CleanupEntry))
        cleanup(handle);
}

} // namespace CurlLoader
