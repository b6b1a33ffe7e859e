#pragma once

#include "sdk/qzim.h"

// Fills an initialised record for a category, given by its local CategoryId; with a system name, for its remote twin.
// The optional flag tells whether the host must be told of the record. Any other GUID is stored as it is, with E_FAIL.
HRESULT BuildCategoryQZIM(const GUID& category, const wchar_t* systemName, QZIM& record,
                          bool* remote = nullptr) noexcept;
