#pragma once

#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/string.h"

struct LaunchOptions
{
    bool hidden = false;
    bool elevated = false;
};

// Opens a program, document or address through the shell, without error UI. Empty when that fails or starts no process.
qz::pkw::osdep::UniqueHandle LaunchProcess(const wchar_t* file, const wchar_t* parameters = nullptr,
                                           const wchar_t* workingFolder = nullptr, LaunchOptions options = {}) noexcept;

// The program that shows web pages. Throws when none is registered.
WideString GetBrowserPath();
