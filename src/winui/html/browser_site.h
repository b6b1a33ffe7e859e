#pragma once

#include "qz/pkw/osdep/com_ptr.h"

#include <oleidl.h>

namespace winui
{

// The container of a browser control that fills the client area of a window, and adds no menus or toolbars to it.
CqzComPtr<IOleClientSite> CreateBrowserSite(HWND window, DWORD hostFlags);

} // namespace winui
