#pragma once

// The icons of QzZvxRes.dll that only the host uses. Like a SharedIcon, each is held under its magnitude.
namespace HostIcon
{
inline constexpr int Application = -100;
inline constexpr int RemoteSystems = -101;
inline constexpr int RemoteSystem = -102;
inline constexpr int StoreObject = -103;
inline constexpr int LoadingOverlay = -104;
inline constexpr int Information = -105;
inline constexpr int Warning = -106;
inline constexpr int Error = -107;
inline constexpr int Success = -108;
} // namespace HostIcon
