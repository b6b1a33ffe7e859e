#pragma once

#include <windows.h>

// The binary that this code is linked into.
HINSTANCE GetModuleInstance() noexcept;

// Where strings, dialogs and pages come from: the satellite library when one is set, else the module itself.
HMODULE GetResourceModule() noexcept;

// The caller keeps the library loaded until it sets another. Null goes back to the module's own resources.
void SetResourceModule(HMODULE module) noexcept;

// The resource module when it holds the resource, else the module itself: a satellite need not repeat everything.
HMODULE FindResourceModule(UINT id, const wchar_t* type) noexcept;
