#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

#include <initializer_list>
#include <string_view>

// The text of a string resource, at most 1024 characters of it; empty when there is none.
WideString LoadStringResource(HMODULE module, UINT id);

// The same, from the resource module.
WideString LoadStringResource(UINT id);

// A string of the resource module with each "%s" replaced by the next insert, and "%%" by "%". Inserts may have any
// length; those that a translation asks for in excess are empty.
//
//     FormatResourceString(IDS_DELETE_FAILED, {name})
WideString FormatResourceString(UINT id, std::initializer_list<std::wstring_view> inserts);

// A string with its numbered inserts ("%1", "%2") filled in by FormatMessage. Empty when that fails.
WideString LoadAndFormatMessage(HMODULE module, UINT id, std::initializer_list<const wchar_t*> inserts);
