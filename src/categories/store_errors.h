#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

// A broken store fails for every category alike, so the user is told once, and again only after a refresh.

// Shows the report that fits the result, unless one has been shown. The empty name is the local system.
void ShowConfigurationStoreError(HRESULT result, const WideString& system) noexcept;

bool HasShownStoreError() noexcept;
void RearmStoreError() noexcept;
