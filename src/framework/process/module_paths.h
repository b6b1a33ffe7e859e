#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

enum class MustExist
{
    No,
    Yes
};

// Puts the module's folder in front of the file name. E_FAIL when the file must exist and does not.
HRESULT GetModuleFilePath(HMODULE module, WideString& file, MustExist mustExist);

// With a trailing backslash.
WideString GetOwnModuleDirectory();
