#pragma once

// The host's key under HKEY_LOCAL_MACHINE, by its name below the maker's key.
inline constexpr wchar_t HostRegistryKey[] = L"Zorvex";
