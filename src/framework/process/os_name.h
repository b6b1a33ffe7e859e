#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

enum class OsDetails
{
    No,
    Yes // service pack, version and build
};

// "Windows 10 Professional"
WideString GetOsDisplayName(const OSVERSIONINFOEXW& version, OsDetails details);

// Of the running system; empty when that does not tell its version.
WideString GetOsDisplayName(OsDetails details);
