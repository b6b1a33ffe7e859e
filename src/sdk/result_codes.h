/*
 * Names the failure codes that callers compare HRESULTs with. Each has the failure bit and
 * facility 4, FACILITY_ITF, whose codes mean something only together with the interface that
 * returned them; the same number from another component may mean something else.
 */
#pragma once

#include <windows.h>

// Results of the system-configuration framework, and those that the module adds to them.
namespace SysResult
{
// The literal is too large for a signed 32-bit value and would be unsigned; the cast makes it a
// negative HRESULT, as FAILED expects.
inline constexpr auto MalformedMoniker = static_cast<HRESULT>(0x80040372);
inline constexpr auto NotSupported = static_cast<HRESULT>(0x80040373);
inline constexpr auto ItemNotFound = static_cast<HRESULT>(0x80040375);
inline constexpr auto NameInUse = static_cast<HRESULT>(0x8004037B);
inline constexpr auto PermissionDenied = static_cast<HRESULT>(0x8004037D);
inline constexpr auto HasDependents = static_cast<HRESULT>(0x8004037E);
// Counts as a failure for FAILED, so code that stays quiet after a cancel has to compare for it
// first.
inline constexpr auto Cancelled = static_cast<HRESULT>(0x80040381);
inline constexpr auto ImageUnreadable = static_cast<HRESULT>(0x80040387);
inline constexpr auto PasswordRequired = static_cast<HRESULT>(0x8004038E);
} // namespace SysResult

// Results of the configuration store.
namespace StoreResult
{
inline constexpr auto Corrupt = static_cast<HRESULT>(0x8004030F);
inline constexpr auto WrongDatabase = static_cast<HRESULT>(0x80040323);
inline constexpr auto BadDataDictionary = static_cast<HRESULT>(0x8004032A);
inline constexpr auto ServiceStopped = static_cast<HRESULT>(0x8004032B);
inline constexpr auto ServiceTerminated = static_cast<HRESULT>(0x8004032C);
inline constexpr auto ServiceNotStarting = static_cast<HRESULT>(0x8004032D);
inline constexpr auto ServiceNotInstalled = static_cast<HRESULT>(0x8004032E);
inline constexpr auto LocatorFailed = static_cast<HRESULT>(0x8004032F);
inline constexpr auto DriverTimedOut = static_cast<HRESULT>(0x80040330);
} // namespace StoreResult
