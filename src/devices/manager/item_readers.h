#pragma once

#include "framework/identity/qzim.h"
#include "qz/pkw/string.h"
#include "sdk/sys_item.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the device manager and the device items both read from a system item, which may be null.

// The length of one of the item's lists, at most attr::MaxListLength. An unreadable or negative count is 0.
std::uint32_t GetListLength(ISysItem* item, AttributeId count) noexcept;

// Whether the item's list of services holds this ServiceKind.
bool HasIndexedPropertyValue(ISysItem* item, std::uint32_t value) noexcept;

// The names of the item's experts, at most attr::MaxListLength. Throws when one, or their count, cannot be read.
std::vector<WideString> ReadExpertNames(ISysItem& item);

// The position of an expert among the item's experts. Case is ignored.
std::optional<std::uint32_t> FindIndexedStringProperty(ISysItem* item, const WideString& expertName);

// The product's name, else the item's id within that expert, else "Unknown". An index of -1 means the first expert.
WideString GetItemDisplayName(ISysItem* item, int expertIndex = 0);

// The user's name for the item, else its id within that expert unless that is a GUID. The name is empty when there is
// none. Answers the result of the last read.
HRESULT GetItemUserName(ISysItem* item, WideString& name, int expertIndex = 0);

// The identity of a device. The system name is null or empty for the local system.
CQZIM MakeDeviceQZIM(const GUID& key, const wchar_t* systemName);
