#pragma once

#include <windows.h>

#include <cstdint>

// What the error-reporting library is initialized with.
struct CrashSettings
{
    std::uint32_t exceptionBehavior = 0x350;
    std::uint32_t numLogsThreshold = 30;
};

// From the component's section of the diagnostics file, else from "AllComponents". What is not found keeps its default.
CrashSettings ReadCrashSettings(const char* iniPath, const char* component) noexcept;

// Initializes the error-reporting library and installs those of its handlers that it calls active.
// When the library is missing or fails, nothing is installed.
HRESULT InstallCrashHandlers(const char* iniPath, const char* component, const wchar_t* logFolder) noexcept;
