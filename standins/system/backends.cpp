#include "standins/system/backends.h"

#include "qz/pkw/osdep/folders.h"

namespace standin
{
namespace
{

using qz::pkw::osdep::UniqueModule;

UniqueModule LoadBesideProgram(const std::filesystem::path& name)
{
    UniqueModule library(::LoadLibraryW((Backends::LibraryFolder() + name.native()).c_str()));
    if (!library)
        throw std::runtime_error("cannot load " + name.string());
    return library;
}

template <class Getter>
auto GetControl(const UniqueModule& library, const char* name)
{
    const auto getter = reinterpret_cast<Getter*>(::GetProcAddress(library.Get(), name));
    if (!getter)
        throw std::runtime_error(std::string("cannot find ") + name);
    return getter();
}

} // namespace

Backends::Backends(const SystemDescription& system)
    : m_frameworkLibrary(LoadBesideProgram("qzsysapi.dll")), m_storeLibrary(LoadBesideProgram("zxs.dll")),
      m_framework(GetControl<decltype(qzsysGetStandinControl)>(m_frameworkLibrary, "qzsysGetStandinControl")),
      m_store(GetControl<decltype(zxsGetStandinControl)>(m_storeLibrary, "zxsGetStandinControl"))
{
    Calls().Reset();
    for (const ScriptedCall& call : system.calls)
    {
        const CallPattern pattern(call.name.c_str(), call.argument);
        Calls().Delay(pattern, call.delay);
        Calls().Fail(pattern, call.result, CallScript::Always, call.detail);
    }
    m_framework->Load(system, Calls());
    m_store->Load(system, Calls());
}

Backends::~Backends()
{
    Calls().ReleaseAll();
    m_framework->Unload();
    m_store->Unload();
}

CallScript& Backends::Calls() noexcept
{
    static CallScript script;
    return script;
}

std::wstring Backends::LibraryFolder()
{
    return std::wstring(qz::pkw::osdep::GetModuleDirectory(nullptr).View());
}

} // namespace standin
