/*
 * Connects the process to the error-reporting library: settings are read from the diagnostics
 * file, the library is initialized with them, and the handlers it reports as active are then
 * installed. The order matters, since the active options are asked for only after initialization
 * has succeeded. Pure virtual calls are led to the C runtime's handler as well.
 */
#include "framework/diagnostics/crash_handlers.h"

#include "framework/diagnostics/diagnostics_settings.h"
#include "qz/pkw/osdep/delay_load.h"
#include "sdk/error_reporting.h"

#include <exception>

CrashSettings ReadCrashSettings(const char* iniPath, const char* component) noexcept
{
    const DiagnosticsSettings file(iniPath, component);
    // Starts with the defaults, and Read leaves a value untouched when its key is not found.
    CrashSettings settings;
    file.Read("ExceptionBehavior", settings.exceptionBehavior);
    file.Read("NumLogsThreshold", settings.numLogsThreshold);
    return settings;
}

HRESULT InstallCrashHandlers(const char* iniPath, const char* component, const wchar_t* logFolder) noexcept
{
    // The log folder is not checked here and goes to the library as it is, null included.
    if (!iniPath || !component)
        return E_POINTER;

    // Once called, the library stays loaded, so its handlers outlive this module.
    const auto library = qz::pkw::osdep::ProbeDelayImport(ErrorReportingLibrary, "qzer_initializeIfNeeded");
    if (!library)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);

    const CrashSettings settings = ReadCrashSettings(iniPath, component);
    const HRESULT result = qzer_initializeIfNeeded(logFolder, settings.numLogsThreshold, settings.exceptionBehavior);
    if (FAILED(result))
        return result;

    const UINT32 options = qzer_getActiveHandlerOptions();
    if (options & CrashHandlerOption::UnhandledException)
        ::SetUnhandledExceptionFilter(qzer_getUnhandledExceptionHandler());
    if (options & CrashHandlerOption::InvalidParameter)
        _set_invalid_parameter_handler(qzer_getInvalidParameterHandler());
    if (options & CrashHandlerOption::PureCall)
        _set_purecall_handler(qzer_getPurecallHandler());
    return result;
}

// GCC sends a pure virtual call here, and its own version would not consult the C runtime's handler.
extern "C" [[noreturn]] void __cxa_pure_virtual()
{
    // The runtime returns the handler when it is replaced, so fetching it also clears it.
    if (const _purecall_handler handler = _set_purecall_handler(nullptr))
        handler();
    // Reached when no handler was set or the handler came back, because this function must not
    // return.
    std::terminate();
}
