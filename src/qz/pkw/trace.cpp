#include "qz/pkw/trace.h"

#include "qz/pkw/trace_state.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{

constexpr std::size_t RecordTextSize = 1024;

zxTraceState state;

} // namespace

void zxTraceInit(std::uint32_t severity, std::uint32_t targets, const wchar_t* logDirectory,
                 std::int32_t lowDiskThreshold)
{
    state.Init(severity, targets, logDirectory, lowDiskThreshold);
}

void zxTraceShutdown() noexcept
{
    state.Shutdown();
}

std::uint32_t zxTraceGetSeverity() noexcept
{
    return state.Severity();
}

void zxTrace(const zxTracerX* record)
{
    std::array<char, RecordTextSize> text{};
    zxTraceWriteLine(record->GetMarker(), record->GetString(text.data(), text.size()), true);
}

void zxTraceWriteLine(char marker, const char* text, bool withThreadAndTime)
{
    state.WriteLine(marker, text, withThreadAndTime);
}

std::int32_t zxTraceFreeDiskBytes(const char* directory) noexcept
{
    ULARGE_INTEGER available{};
    if (!::GetDiskFreeSpaceExA(directory, &available, nullptr, nullptr))
        return -1;
    return static_cast<std::int32_t>(std::min<ULONGLONG>(available.QuadPart, INT32_MAX));
}

void TraceEntry(const char* function, TraceArguments arguments)
{
    if (!(state.Severity() & TraceFunctions))
        return;
    const zxTracerX record(TraceEntryMarker, function, arguments);
    zxTrace(&record);
}

void TraceExit(const char* function, HRESULT result, TraceArguments outputs)
{
    if (!(state.Severity() & TraceFunctions))
        return;
    std::vector arguments{TraceResult(result)};
    arguments.insert(arguments.end(), outputs);
    const zxTracerX record(TraceExitMarker, function, arguments);
    zxTrace(&record);
}

void TraceError(const char* text)
{
    if (state.Severity() & TraceErrors)
        zxTraceWriteLine(TraceErrorMarker, text, true);
}
