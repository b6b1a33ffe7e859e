#include "entry/diagnostics.h"

#include "framework/diagnostics/crash_handlers.h"
#include "framework/diagnostics/diagnostics_settings.h"
#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/trace.h"

namespace osdep = qz::pkw::osdep;

namespace
{

constexpr char ModuleComponent[] = "zxcat";

// Logging is not worth a failed start, so a folder that cannot be made is no error.
void EnsureDirectory(const WideString& folder) noexcept
{
    if (!osdep::IsDirectory(folder))
        HostCall([&] { osdep::CreateDirectories(folder + osdep::PathSeparator); });
}

} // namespace

DiagnosticsPaths GetDiagnosticsPaths()
{
    const WideString product = osdep::JoinPath(osdep::GetCommonAppDataDirectory(), L"ZVX");
    const WideString logs = osdep::JoinPath(product, L"Logs");
    EnsureDirectory(logs);
    return {logs, NarrowString(osdep::JoinPath(product, L"Data\\zxdiag.ini"))};
}

TraceSettings ReadTraceSettings(const NarrowString& settingsFile, const char* component)
{
    const DiagnosticsSettings file(settingsFile.Data(), component);
    TraceSettings settings;
    file.Read("Severity", settings.severity);
    file.Read("Target", settings.targets);
    file.Read("LowDiskThreshold", settings.lowDiskThreshold);
    return settings;
}

void ConfigureCrashHandling()
{
    const DiagnosticsPaths paths = GetDiagnosticsPaths();
    const WideString folder = osdep::JoinPath(paths.logFolder, L"Other");
    EnsureDirectory(folder);
    InstallCrashHandlers(paths.settingsFile.Data(), ModuleComponent, folder.Data());
}

void ConfigureTracing()
{
    const DiagnosticsPaths paths = GetDiagnosticsPaths();
    const TraceSettings settings = ReadTraceSettings(paths.settingsFile, ModuleComponent);
    zxTraceInit(settings.severity, settings.targets, paths.logFolder.Data(),
                static_cast<std::int32_t>(settings.lowDiskThreshold));
}
