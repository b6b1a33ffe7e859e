#include "qz/pkw/osdep/shared_library.h"

#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"

namespace qz::pkw::osdep
{
namespace
{

constexpr std::uint32_t NotLoadedError = 9999;

} // namespace

SharedLibrary::SharedLibrary(const WideString& name, SharedLibraryOptions options) : m_options(options)
{
    Load(name);
}

SharedLibrary::~SharedLibrary()
{
    if (!m_options.unloadOnDestruction)
        static_cast<void>(m_module.Detach());
}

void SharedLibrary::Load(const WideString& name)
{
    if (!m_name.IsEmpty())
        Throw(exception::InvalidOperation());
    m_name = WithDllExtension(name);
    LoadModule();
}

void SharedLibrary::LoadModule() noexcept
{
    if (!m_name.IsEmpty())
        m_module.Reset(
            ::LoadLibraryExW(m_name.Data(), nullptr, m_options.alteredSearchPath ? LOAD_WITH_ALTERED_SEARCH_PATH : 0));
}

WideString SharedLibrary::WithDllExtension(const WideString& name)
{
    const WideString fileName = GetFileName(name);
    return !fileName.IsEmpty() && fileName.FindChar(L'.') == WideString::npos ? name + L".dll" : name;
}

void* SharedLibrary::FindExport(const char* name, OnFailure onFailure) const
{
    void* function = m_module ? reinterpret_cast<void*>(::GetProcAddress(m_module.Get(), name)) : nullptr;
    if (!function && onFailure == OnFailure::Throw)
        Throw(m_module ? WinError() : WinError("library not loaded", NotLoadedError));
    return function;
}

} // namespace qz::pkw::osdep
