#pragma once

#include "qz/pkw/trace_record.h"

#include <initializer_list>

// The bits of the trace targets.
inline constexpr std::uint32_t TraceToFile = 1;
inline constexpr std::uint32_t TraceToStandardOutput = 2;
inline constexpr std::uint32_t TraceToDebugger = 4;

// Call them before the first and after the last traced call: they take no lock. A second zxTraceInit changes the
// numbers and keeps the file. The directory may be null; the threshold is in bytes, 0 for none. Throws WinError.
void zxTraceInit(std::uint32_t severity, std::uint32_t targets, const wchar_t* logDirectory,
                 std::int32_t lowDiskThreshold);
void zxTraceShutdown() noexcept;

std::uint32_t zxTraceGetSeverity() noexcept;

// These two write whatever the severity mask says. They throw WinError when the trace mutex fails.
void zxTrace(const zxTracerX* record);
void zxTraceWriteLine(char marker, const char* text, bool withThreadAndTime);

// At most INT32_MAX; -1 when the query fails.
std::int32_t zxTraceFreeDiskBytes(const char* directory) noexcept;

using TraceArguments = std::initializer_list<zxTraceArgument>;

// These write only when the severity mask asks for it, and cost one test otherwise.
void TraceEntry(const char* function, TraceArguments arguments = {});
void TraceExit(const char* function, HRESULT result, TraceArguments outputs = {});
void TraceError(const char* text);

// Traces a call's entry and exit:
//
//     return TracedCall("CzxDeviceUI::GetIcon", {{"plugin", plugin}, {"type", type}}, {TraceOut("*pIcon", icon)},
//                       [&] { return plugin->GetIcon(type, icon); });
//
// A call that wants the entry record, to name itself in a crash report, takes it as a "const zxTracerX&".
template <class Call>
HRESULT TracedCall(const char* function, TraceArguments inputs, TraceArguments outputs, Call&& call)
{
    TraceEntry(function, inputs);
    HRESULT result = S_OK;
    if constexpr (std::invocable<Call>)
        result = call();
    else
        result = call(zxTracerX(TraceEntryMarker, function, inputs));
    TraceExit(function, result, outputs);
    return result;
}
