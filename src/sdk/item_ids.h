/*
 * Gives compile-time names to the GUIDs that identify items in the host's tree. An item is told
 * apart by two of them, which a QZIM carries in separate fields: its type, from ItemType, and its
 * instance, from ItemId or CategoryId. The _guid operator runs at compile time and checks a text's
 * length, dashes, braces and upper-case digits, so a mistyped digit that is still hexadecimal
 * compiles and simply matches nothing.
 */
#pragma once

#include "sdk/interface.h"

// The type GUID of a QZIM.
namespace ItemType
{
inline constexpr GUID ConfigurationTree = "{E6111FB7-913F-4D38-9AC7-200A840D266C}"_guid;
// Shared by the categories. What tells one category from another is the instance, taken from
// CategoryId.
inline constexpr GUID Category = "{029EEF3E-A196-445D-855E-76454BD8237F}"_guid;
inline constexpr GUID Device = "{5AA38421-5A74-42D7-B9A2-C6AA3B480BDB}"_guid;
inline constexpr GUID StoreObject = "{01FB7F2C-69E3-4DBC-B3DB-5BD35B8B6F76}"_guid;
inline constexpr GUID ExpertObject = "{69E2CB0C-568E-4F46-A6C3-951347899EF4}"_guid;
inline constexpr GUID UpdateService = "{8DF12EF0-9B63-4346-99D9-34B3172FFFBA}"_guid;
} // namespace ItemType

// The instance GUID of the one item of its type.
namespace ItemId
{
// Not interchangeable with the ItemType constant of the same name: this one belongs in
// QZIM::instance, the other in QZIM::type, and the two values differ.
inline constexpr GUID ConfigurationTree = "{E0C6EA4B-73B7-4902-AEAF-6CA01B6293FB}"_guid;
inline constexpr GUID UpdateService = "{DAA2A602-9F7A-11D3-8C1A-0050049FD5A6}"_guid;
} // namespace ItemId

// The instance GUID of a category.
namespace CategoryId
{
inline constexpr GUID Root = "{DD461795-C658-41C9-88E4-985E03DE3CBD}"_guid;
inline constexpr GUID RemoteSystems = "{2BFB3A10-B5A3-11D4-8122-0090276F59E1}"_guid;

inline constexpr GUID Data = "{F5D1D4DE-69B2-498F-AC42-617EAAFD68DB}"_guid;
inline constexpr GUID Devices = "{445BED7A-A46D-419A-83AF-EB9A5F6E63ED}"_guid;
inline constexpr GUID Historical = "{09CA0DD2-DDB8-11D3-80B3-0050DA649D5A}"_guid;
inline constexpr GUID Ivi = "{E4300422-34F9-44D6-80DE-DA2BA3251A54}"_guid;
inline constexpr GUID NetworkDevices = "{EFEF1406-3567-4240-9449-60723A35FC23}"_guid;
inline constexpr GUID Quillet = "{4BAEA889-C43D-43F9-82DC-822C39B28006}"_guid;
inline constexpr GUID Scales = "{6CA2D9F4-E19A-4CEC-B383-35493E8FFDA2}"_guid;
inline constexpr GUID Software = "{61E9DD3D-08EE-4C40-93DD-FA8DA9041680}"_guid;

// Each name from here on repeats one of the block above with Remote in front, but the GUIDs share
// no pattern, so going from Data to RemoteData takes an explicit table.
inline constexpr GUID RemoteData = "{CCC0B6DE-B050-4CA6-9807-4FCC4260E95A}"_guid;
inline constexpr GUID RemoteDevices = "{BD22EB07-D448-428B-B664-9D4C0D016D22}"_guid;
inline constexpr GUID RemoteHistorical = "{5B32E3AD-ED54-443E-94A1-C15E1534BF0D}"_guid;
inline constexpr GUID RemoteIvi = "{06E5DA8E-D03E-47A0-B8A8-7B5ABEB93745}"_guid;
inline constexpr GUID RemoteNetworkDevices = "{3D0A91B2-329D-48A6-8BEC-50771572A268}"_guid;
inline constexpr GUID RemoteQuillet = "{DAE3131E-5F17-44B6-A34D-D91EB345817C}"_guid;
inline constexpr GUID RemoteScales = "{6082AB12-EAA1-49A2-8AE5-854175601EBA}"_guid;
inline constexpr GUID RemoteSoftware = "{16B09454-2A65-4063-8E25-F956A8C5C069}"_guid;
} // namespace CategoryId
