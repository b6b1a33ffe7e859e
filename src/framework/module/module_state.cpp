#include "framework/module/module_state.h"

#include "qz/pkw/osdep/folders.h"
#include "winui/module_handles.h"

#include <atomic>

namespace osdep = qz::pkw::osdep;

namespace
{

Hallmere::CqzCS g_localeLock;
WideString g_locale;
std::atomic<UINT32> g_moduleValue = 0;

// By Windows convention, beside the module and named after it.
WideString MakeHelpFilePath()
{
    const WideString module = osdep::GetModulePath(GetModuleInstance());
    return module.SubString(0, module.FindLastChar(L'.')) + L".HLP";
}

} // namespace

Hallmere::CqzCS& GetModuleLock() noexcept
{
    static Hallmere::CqzCS lock;
    return lock;
}

osdep::Event& GetShutdownEvent()
{
    static osdep::Event event(osdep::ResetMode::Manual);
    return event;
}

bool IsShuttingDown()
{
    return GetShutdownEvent().IsSet();
}

WideString GetUixmlLocale()
{
    const Hallmere::CqzLock lock(g_localeLock);
    return g_locale;
}

void SetUixmlLocale(const WideString& locale)
{
    const Hallmere::CqzLock lock(g_localeLock);
    g_locale = locale;
}

const wchar_t* GetModuleHelpFilePath()
{
    static const WideString path = MakeHelpFilePath();
    return path.Data();
}

UINT32 GetModuleValue() noexcept
{
    return g_moduleValue;
}

void SetModuleValue(UINT32 value) noexcept
{
    g_moduleValue = value;
}
