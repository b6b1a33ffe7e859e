#pragma once

#include "qz/pkw/osdep/com_ptr.h"

#include <objidl.h>

#include <vector>

// Appends the objects that the enumerator has left, and answers its last result: S_FALSE at the end, or its failure.
HRESULT FetchObjects(IEnumUnknown& enumerator, std::vector<CqzComPtr<IUnknown>>& objects);
