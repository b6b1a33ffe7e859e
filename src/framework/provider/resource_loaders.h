#pragma once

#include "qz/pkw/string.h"
#include "sdk/item_ui.h"

class CzxProvider;

// Texts and icons by id. An id of 0 or more is the provider's to answer (for null the default provider's, and without
// one the module's); a negative id names a resource of the host's shared libraries. Icons are shared: nobody destroys
// them.

inline constexpr int NoResource = -1;

// Empty when there is no such text.
WideString LoadText(int id, CzxProvider* provider = nullptr);

// False and a null out when there is no such text.
bool LoadResourceString(int id, BSTR& text, CzxProvider* provider = nullptr);

// "Unknown", for a value that an item lacks.
WideString GetUnknownText();

// E_NOTIMPL when there is no such icon.
HRESULT LoadIconResource(CzxProvider* provider, int id, HICON* icon) noexcept;

// Null when there is no such icon.
HICON LoadIconById(int id, CzxProvider* provider = nullptr) noexcept;

// Lays one icon over another, by way of the provider's host.
HRESULT CombineIcons(IzxProvider3* provider, HICON base, HICON overlay, HICON* combined) noexcept;

// Null when either icon is missing or the host cannot combine them.
HICON LoadOverlayIcon(CzxProvider* provider, int baseId, int overlayId) noexcept;

// An item's icons with their overlays. The second out is optional.
HRESULT GetItemIcons(IzxItemUI* item, HICON* normal, HICON* selected) noexcept;
