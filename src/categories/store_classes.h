#pragma once

#include "sdk/item_ids.h"
#include "sdk/store.h"

struct StoreCategory
{
    GUID category;
    GUID storeClass;
};

// In the order of the tree.
inline constexpr StoreCategory LocalCategories[] = {
    {CategoryId::Data, StoreClass::Data},
    {CategoryId::Devices, StoreClass::Device},
    {CategoryId::Historical, StoreClass::Historical},
    {CategoryId::Ivi, StoreClass::Ivi},
    {CategoryId::Scales, StoreClass::Scale},
    {CategoryId::Software, StoreClass::Software},
    {CategoryId::Quillet, StoreClass::Quillet},
};

inline constexpr StoreCategory RemoteCategories[] = {
    {CategoryId::RemoteDevices, StoreClass::Device},
    {CategoryId::RemoteData, StoreClass::Data},
    {CategoryId::RemoteScales, StoreClass::Scale},
};

// The class of a category's objects in the configuration store; GUID_NULL when it has none.
GUID CategoryToStoreClass(const GUID& category) noexcept;

// The local category of a store class. A remote category stands for itself, and anything else gives GUID_NULL.
GUID StoreClassToCategory(const GUID& storeClass) noexcept;
