#include "qz/pkw/release_assert.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/internal_event_log.h"
#include "qz/pkw/osdep/critical_section.h"
#include "qz/pkw/osdep/date_time.h"
#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/message_box.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/reg_key.h"
#include "qz/pkw/scope_exit.h"

#include <array>
#include <cstdio>

namespace qz::pkw
{
namespace
{

using namespace osdep;

constexpr std::uint32_t DefaultCapacity = 1000;
constexpr std::uint32_t LowestPriority = 0;
constexpr std::uint32_t AssertPriority = 1000;
constexpr std::size_t BoxTextSize = 1000;

enum class AssertMode : std::uint32_t
{
    Ignore = 0,
    ShowBox = 1,
    Log = 2
};

struct AssertSettings
{
    AssertMode mode = AssertMode::Ignore;
    std::uint32_t capacity = DefaultCapacity;
};

// Guards the two variables that follow.
CriticalSection eventLogLock;
std::optional<InternalEventLog> eventLog;
bool writingEventLog = false;

AssertSettings ReadSettings() noexcept
{
    AssertSettings settings;
    try
    {
        const RegKey key(RegRoot::LocalMachine, L"Common\\PKW Shared");
        settings.mode = static_cast<AssertMode>(key.GetRequiredDword(L"ShowReleaseAsserts"));
        if (settings.mode == AssertMode::Log)
            settings.capacity = key.GetRequiredDword(L"ReleaseAssertLogFileSize");
    }
    catch (const std::exception&)
    {
        // What is not set keeps its default.
    }
    return settings;
}

void ShowAssertBox(const char* message, const char* modulePath, const char* file, int line) noexcept
{
    std::array<char, BoxTextSize> text{};
    std::snprintf(text.data(), text.size(),
                  "An unexpected condition occurred. Contact Qzarnel with this information.\n"
                  "    Module: %s:\n    File: %s\n    Line: %d\n\n    Message: %s\n",
                  modulePath, file, line, message);
    MessageBoxOnThread(nullptr, text.data(), "Unexpected Program Condition!",
                       MB_ICONEXCLAMATION | MB_SYSTEMMODAL | MB_SERVICE_NOTIFICATION);
}

WideString PrepareLogPath(const char* modulePath)
{
    const WideString folder = JoinPath(GetCommonAppDataDirectory(), L"PKW\\Error Logs\\");
    try
    {
        CreateDirectories(folder);
    }
    catch (const exception::ObjectAlreadyExists&)
    {
        // A file is in the way, which opening the log then reports.
    }
    const WideString name = GetFileName(WideString(modulePath));
    return JoinPath(folder, name.SubString(0, name.FindChar(L'.')) + L".html");
}

} // namespace

void ReleaseAssert(const char* /*condition*/, const char* message, const char* file, int line) noexcept
{
    const AssertSettings settings = ReadSettings();
    std::array<char, MAX_PATH> modulePath{};
    const bool knowsModule = ::GetModuleFileNameA(nullptr, modulePath.data(), modulePath.size()) != 0;
    modulePath.back() = '\0';

    if (settings.mode == AssertMode::ShowBox)
        ShowAssertBox(message, knowsModule ? modulePath.data() : "<unknown>", file, line);
    else if (settings.mode == AssertMode::Log && knowsModule)
        WriteInternalEventLog(message, modulePath.data(), file, line, settings.capacity);
}

void WriteInternalEventLog(const char* message, const char* modulePath, const char* file, int line,
                           std::uint32_t capacity) noexcept
{
    const CriticalSectionGuard guard(eventLogLock);

    // Looking for the log's folder can raise an assert of its own, which is dropped.
    if (std::exchange(writingEventLog, true))
        return;
    const ScopeExit done([] { writingEventLog = false; });

    try
    {
        if (!eventLog)
            eventLog.emplace(PrepareLogPath(modulePath), capacity, LowestPriority);
        eventLog->AddRow(GetCurrentAbsTime(), AssertPriority, file, static_cast<std::uint32_t>(line), message);
    }
    catch (const std::exception&)
    {
        // There is nowhere left to report this.
    }
}

} // namespace qz::pkw
