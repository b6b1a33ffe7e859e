#pragma once

// The named objects of the external timing monitor. Both events reset automatically.
namespace TimingChannel
{
inline constexpr wchar_t Block[] = L"QZ:ZXS:DEBUGGING:SharedMemBlock"; // one NUL-terminated record at a time
inline constexpr wchar_t CanWriteEvent[] = L"QZ:ZXS:DEBUGGING:ClientsCanWriteToMemEvent";
inline constexpr wchar_t DataAvailableEvent[] = L"QZ:ZXS:DEBUGGING:NewDataAvailableEvent";
} // namespace TimingChannel
