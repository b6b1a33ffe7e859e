#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

// Where things are on this machine. Nothing is cached.
namespace qz::pkw::osdep
{

// Qzarnel's folder for data that all users share.
WideString GetCommonAppDataDirectory();

// The folder of the software that Qzarnel's products share. Throws NotFound2.
WideString GetQZSharedDir();

// The rest throw WinError.

WideString GetTempDirectory(); // with a trailing separator
WideString GetWorkingDirectory();

WideString GetExePath();
WideString GetExeBaseName(); // the file name without its extension

WideString GetModulePath(HMODULE module);
WideString GetModuleDirectory(HMODULE module); // with a trailing separator

} // namespace qz::pkw::osdep
