#pragma once

#include "qz/pkw/string_object.h"

#include <windows.h>

#include <cstdint>

using TraceLineWriter = void (*)(char marker, const char* text, bool withThreadAndTime);

// An exception filter: has a dump written, and describes the crash in "summary.log" beside it and in the trace.
// The exception, the trace record of the failed call and the writer may each be null.
// Answers the error-reporting library's disposition, and EXCEPTION_EXECUTE_HANDLER without that library.
LONG WriteCrashSummary(EXCEPTION_POINTERS* exception, const Hallmere::IStringObjectA* call, std::uint32_t severity,
                       TraceLineWriter writeLine) noexcept;
