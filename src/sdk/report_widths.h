#pragma once

// The widths of a report's tables and cells, as shares of what holds them.
namespace ReportWidth
{
inline constexpr wchar_t Full[] = L"100%";
inline constexpr wchar_t Half[] = L"50%";
} // namespace ReportWidth
