#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

// The folder of the store's data dictionaries and their logs, with a trailing separator. It is created when it is
// missing; the path is also given when that fails.
HRESULT GetDataDictionariesFolder(WideString& path) noexcept;

// A folder that has to be created is opened to all users. One that exists keeps its security.
HRESULT EnsureDirectoryWithSecurity(WideString& path) noexcept;

enum class Recursive
{
    No,
    Yes
};

// Gives the path the access list of the shared objects, as far as that is allowed. Symbolic links are not entered.
HRESULT SetFileSecurityRecursive(const WideString& path, Recursive recursive) noexcept;
