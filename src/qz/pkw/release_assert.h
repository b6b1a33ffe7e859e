#pragma once

#include <cstdint>

namespace qz::pkw
{

// Reports a condition that should never occur, in the way the machine's "ShowReleaseAsserts" value asks: not at all, in
// a message box, or in the internal event log. The condition's text is not shown.
void ReleaseAssert(const char* condition, const char* message, const char* file, int line) noexcept;

// Appends a row to the event log of the executable at modulePath. The first call of a process fixes file and capacity.
void WriteInternalEventLog(const char* message, const char* modulePath, const char* file, int line,
                           std::uint32_t capacity) noexcept;

} // namespace qz::pkw
