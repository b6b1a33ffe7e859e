#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/on_failure.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/string.h"

namespace qz::pkw::osdep
{

struct SharedLibraryOptions
{
    bool unloadOnDestruction = true;
    bool alteredSearchPath = false; // looks for the library's own imports in its folder
};

// One dynamically loaded library. A library that cannot be loaded simply stays unloaded.
class SharedLibrary : Noncopyable
{
public:
    SharedLibrary() = default;
    explicit SharedLibrary(const WideString& name, SharedLibraryOptions options = {});
    ~SharedLibrary();

    // Throws InvalidOperation when the object has a name already.
    void Load(const WideString& name);

    void LoadModule() noexcept;
    void Unload() noexcept { m_module.Reset(); }
    void KeepLoadedOnDestruction() noexcept { m_options.unloadOnDestruction = false; }
    bool IsLoaded() const noexcept { return static_cast<bool>(m_module); }
    HMODULE Handle() const noexcept { return m_module.Get(); }

    // An export as the given pointer type. Throws WinError, or answers null.
    template <class Pointer = void*>
    Pointer GetFunction(const char* name, OnFailure onFailure = OnFailure::Throw) const
    {
        return reinterpret_cast<Pointer>(FindExport(name, onFailure));
    }

    template <class Pointer = void*>
    Pointer GetFunction(const WideString& name, OnFailure onFailure = OnFailure::Throw) const
    {
        return GetFunction<Pointer>(NarrowString(name).Data(), onFailure);
    }

    // Adds ".dll" to a file name without a dot.
    static WideString WithDllExtension(const WideString& name);

private:
    void* FindExport(const char* name, OnFailure onFailure) const;

    WideString m_name;
    UniqueModule m_module;
    SharedLibraryOptions m_options;
};

} // namespace qz::pkw::osdep
