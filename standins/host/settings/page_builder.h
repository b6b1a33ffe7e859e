#pragma once

#include "standins/host/settings/page.h"
#include "standins/host/settings/property.h"

struct IzxcChildTableDataSource;

namespace standin::settings
{

// The ids of the commands that need no action in a document.
namespace BuiltInCommand
{
inline constexpr wchar_t Reset[] = L"reset";
inline constexpr wchar_t SelfTest[] = L"selftest";
inline constexpr wchar_t SelfCalibrate[] = L"selfcal";
inline constexpr wchar_t ChangePassword[] = L"changecalpassword";
inline constexpr wchar_t UpdateFirmware[] = L"updatefirmware";
inline constexpr wchar_t EraseFirmware[] = L"erasefirmware";
} // namespace BuiltInCommand

struct Edit
{
    std::wstring typed;
    Entry entry;
};

using Edits = std::map<AttributeId, Edit>;

struct BuiltPage
{
    Page page;
    std::map<AttributeId, const XmlElement*> editable; // the properties that have an editor, inside the definition
};

// The device holds the values of the edits already. The definition is an item, or an element with several.
BuiltPage BuildPage(const XmlElement& definition, ISysItem& device, const Edits& edits);

// The devices in a chassis, as a group; nothing when there are none.
std::optional<Group> ReadChildDevices(IzxcChildTableDataSource& source);

} // namespace standin::settings
