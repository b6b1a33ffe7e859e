#pragma once

#include "qz/pkw/string.h"

#include <cstdint>

struct DiagnosticsPaths
{
    WideString logFolder;
    NarrowString settingsFile; // zxdiag.ini
};

// Creates the log folder, if it can.
DiagnosticsPaths GetDiagnosticsPaths();

struct TraceSettings
{
    std::uint32_t severity = 1;
    std::uint32_t targets = 1;
    std::uint32_t lowDiskThreshold = 0;
};

// From the component's section, else from "AllComponents". What is not found keeps its default.
TraceSettings ReadTraceSettings(const NarrowString& settingsFile, const char* component);

// Each sets the module up as the settings file says.
void ConfigureCrashHandling();
void ConfigureTracing();
