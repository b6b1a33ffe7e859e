#pragma once

#include "sdk/item_ids.h"
#include "sdk/store.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace standin
{

// A GUID refers to the object with that id.
using StoreValue = std::variant<INT32, UINT32, double, std::wstring, std::vector<UINT32>, std::vector<std::wstring>,
                                GUID, std::vector<GUID>>;

struct StoreObjectDescription
{
    GUID id{};
    GUID classId{};
    std::map<AttributeId, StoreValue> attributes;
    bool undiscovered = false; // absent until the resource experts of its class have run
};

struct StoreClassDescription
{
    GUID id{};
    GUID base{};
};

struct StoreDescription
{
    std::vector<StoreObjectDescription> objects;
    std::vector<StoreClassDescription> classes; // only those that have a base
    std::map<std::wstring, UINT32> components;
    UINT32 expertState = 0;
    HRESULT lastError = S_OK;
    std::wstring timedOutPlugin;
};

struct StoreCategory
{
    std::wstring_view name; // in system.json
    GUID storeClass;
    GUID local;
    GUID remote;
};

inline constexpr StoreCategory StoreCategories[] = {
    {L"data", StoreClass::Data, CategoryId::Data, CategoryId::RemoteData},
    {L"devices", StoreClass::Device, CategoryId::Devices, CategoryId::RemoteDevices},
    {L"historical", StoreClass::Historical, CategoryId::Historical, CategoryId::RemoteHistorical},
    {L"ivi", StoreClass::Ivi, CategoryId::Ivi, CategoryId::RemoteIvi},
    {L"scales", StoreClass::Scale, CategoryId::Scales, CategoryId::RemoteScales},
    {L"software", StoreClass::Software, CategoryId::Software, CategoryId::RemoteSoftware},
    {L"tasks", StoreClass::Quillet, CategoryId::Quillet, CategoryId::RemoteQuillet},
};

} // namespace standin
