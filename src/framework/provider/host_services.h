#pragma once

#include "qz/pkw/string.h"
#include "sdk/host.h"

// The host's services by way of the default provider, for code that has no provider at hand. Any thread may call them,
// also when there is no host any more.

// The button that the user chose; "fallback" when the box could not be shown.
int ShowHostMessage(const WideString& text, UINT type, int fallback = IDOK, const wchar_t* caption = nullptr) noexcept;

// The events are ItemEvent bits. E_FAIL without a host.
HRESULT NotifyHostItem(const QZIM& item, UINT32 events, const void* parameter = nullptr) noexcept;

// Null without a host.
HWND GetHostMainWindow() noexcept;

// Whether this is the thread of the host's main window.
bool IsHostUiThread() noexcept;

// BuildCategoryQZIM, and a remote category is then made known to the host.
HRESULT MakeCategoryQZIM(const GUID& category, const wchar_t* systemName, QZIM& record) noexcept;

// The host's text for an item in diagnostics; empty when the context, which may be null, has none.
WideString GetItemStringProperty(IUnknown* item, IzxHostContext* context);

// That text, then " Item=" and the item's address.
NarrowString DescribeItem(IUnknown* item, IzxHostContext* context);
