/*
 * Turns the JSON description of devices into DeviceDescription values. ReadDevices takes a list
 * and ParseDevice a single text, and both go through ReadDevice, which hands nested objects to the
 * smaller readers. Each object first has its keys checked, then optional keys overwrite the
 * defaults of the structure, so an absent key keeps its default. Bad input ends in
 * JsonNode::Reject, which throws with the place in the document, and no partly read device is
 * returned.
 */
#include "qz/pkw/abs_time.h"
#include "standins/system/names.h"
#include "standins/system/readers.h"

#include <algorithm>
#include <bit>
#include <cwchar>
#include <set>

namespace standin
{
namespace
{

SysTime ReadTime(const JsonNode& node)
{
    constexpr int FieldCount = 7;
    SYSTEMTIME fields{};
    FILETIME time{};
    wchar_t zone = 0;
    // The zone letter is read as a seventh field, so a time without it yields 6 and is rejected. A
    // fraction such as "12:00:00.5Z" fails too, because the letter read is then '.'.
    const int read = std::swscanf(node.Text().c_str(), L"%hu-%hu-%huT%hu:%hu:%hu%lc", &fields.wYear, &fields.wMonth,
                                  &fields.wDay, &fields.wHour, &fields.wMinute, &fields.wSecond, &zone);
    // The conversion also checks the ranges, so a month of 13 is rejected although it scans well.
    if (read != FieldCount || zone != L'Z' || !::SystemTimeToFileTime(&fields, &time))
        node.Reject(R"(expected a time such as "2024-05-01T12:00:00Z")");
    // The bit cast compiles only while both time types have the same size and are trivially
    // copyable.
    return std::bit_cast<SysTime>(qz::pkw::AbsTime::FromFileTime(time));
}

AttributeValue ReadValue(const JsonNode& node)
{
    // Numbers, GUIDs and times need a tag, since a bare 5 could be an INT32, a UINT32 or a double,
    // and a GUID or a time would look like any other text.
    static constexpr TaggedForm<AttributeValue> Forms[] = {
        {L"i32", ReadAs<AttributeValue, &JsonNode::I32>}, {L"u32", ReadAs<AttributeValue, &JsonNode::U32>},
        {L"f64", ReadAs<AttributeValue, &JsonNode::F64>}, {L"guid", ReadAs<AttributeValue, &JsonNode::Guid>},
        {L"time", ReadAs<AttributeValue, ReadTime>},
    };
    if (node.IsBool())
        return node.Bool();
    if (node.IsText())
        return node.Text();
    return ReadTagged(node, Forms);
}

Attributes ReadAttributes(const JsonNode& node)
{
    static constexpr AttributeId Derived[] = {attr::ItemKey, attr::ExpertCount, attr::ExpertName, attr::ExpertValue};

    Attributes attributes;
    for (const auto& [key, value] : node.Members())
    {
        // Rejecting on the key's node makes the message point at this attribute. The attributes
        // after a self-calibration are read here as well, so they cannot set a derived one either.
        if (std::ranges::count(Derived, key.Hex()) != 0)
            key.Reject(R"(this attribute follows from "expert" and "id")");
        attributes[key.Hex()] = ReadValue(value);
    }
    return attributes;
}

OperationDetails ReadDetails(const JsonNode& node)
{
    // Without this check a misspelt key would go unnoticed, because every key here is optional.
    node.AllowOnly({"save", "reset", "selfTest", "selfCalibrate", "delete"});
    OperationDetails details;
    node.Read("save", details.save, &JsonNode::Text);
    node.Read("reset", details.reset, &JsonNode::Text);
    node.Read("selfTest", details.selfTest, &JsonNode::Text);
    node.Read("selfCalibrate", details.selfCalibrate, &JsonNode::Text);
    // The key differs from the field, as delete is a reserved word in C++.
    node.Read("delete", details.remove, &JsonNode::Text);
    return details;
}

FirmwareDescription ReadFirmware(const JsonNode& node)
{
    struct Ending
    {
        // JsonNode::OneOf looks rows up by a field called name, and copies it character by
        // character into its message, so the names should stay plain ASCII.
        std::wstring_view name;
        INT32 state;
    };
    static constexpr Ending Endings[] = {
        {L"done", FirmwareState::Done},
        {L"restart", FirmwareState::PendingRestart},
        {L"action", FirmwareState::PendingUserAction},
        {L"failed", FirmwareState::Failed},
    };

    node.AllowOnly({"milliseconds", "manual", "ends", "detail", "versionAttribute"});
    FirmwareDescription firmware;
    UINT32 milliseconds = 0;
    bool manual = false;
    node.Read("milliseconds", milliseconds, &JsonNode::U32);
    node.Read("manual", manual, &JsonNode::Bool);
    // A manual operation keeps the duration without a value, whatever "milliseconds" says.
    // Otherwise 1500 gives 1500 ms, and with neither key the duration is 0 ms, not absent.
    if (!manual)
        firmware.duration.emplace(milliseconds);
    // OneOf rejects an unknown word, so endState is either one of the four states or the default,
    // Done.
    node.Read("ends", firmware.endState, [](const JsonNode& ends) { return ends.OneOf(Endings).state; });
    node.Read("detail", firmware.detail, &JsonNode::Text);
    node.Read("versionAttribute", firmware.versionAttribute, &JsonNode::Hex);
    return firmware;
}

DeviceDescription ReadDevice(const JsonNode& node)
{
    node.AllowOnly({"expert", "id", "attributes", "idIsName", "referencedAs", "dependents", "guardedBy",
                    "calibrationPassword", "needPassword", "needRestart", "refreshAfterReset", "afterSelfCalibration",
                    "details", "firmware"});

    // These fill the first two fields by position, so expert and id must stay first in
    // DeviceDescription. Both keys are required and neither text may be empty.
    DeviceDescription device{node.Get("expert").Name(), node.Get("id").Name()};
    // The fault is reported on the member's own node, so that the message names the key and not
    // just the device.
    if (device.expert.find_first_of(L",/%") != std::wstring::npos)
        node.Get("expert").Reject("an expert's name cannot hold ',', '/' or '%'");
    if (!IsUsableId(device.id))
        node.Get("id").Reject("an id cannot hold '%'");

    node.Read("attributes", device.attributes, ReadAttributes);
    node.Read("idIsName", device.idIsName, &JsonNode::Bool);
    node.Read("referencedAs", device.referencedAs, &JsonNode::Text);
    node.ReadList("dependents", device.dependents, &JsonNode::Name);
    node.Read("guardedBy", device.guardedBy, &JsonNode::Name);
    node.Read("calibrationPassword", device.calibrationPassword, &JsonNode::Text);
    node.ReadList("needPassword", device.needPassword, &JsonNode::Hex);
    node.ReadList("needRestart", device.needRestart, &JsonNode::Hex);
    node.Read("refreshAfterReset", device.refreshAfterReset, &JsonNode::Bool);
    node.Read("afterSelfCalibration", device.afterSelfCalibration, ReadAttributes);
    node.Read("details", device.details, ReadDetails);
    node.Read("firmware", device.firmware, ReadFirmware);
    return device;
}

} // namespace

std::vector<DeviceDescription> ReadDevices(const JsonNode& list)
{
    // Both sets live outside the lambda and so span the whole list. The expert is part of each
    // pair, because two experts may use the same id, and entries of different experts that share a
    // serial number describe one device.
    std::set<std::pair<std::wstring, std::wstring>> ids;
    std::set<std::pair<std::wstring, std::wstring>> serialNumbers;
    return list.List([&](const JsonNode& node) {
        DeviceDescription device = ReadDevice(node);
        if (!ids.emplace(FoldName(device.expert), FoldName(device.id)).second)
            node.Get("id").Reject("the expert has a device with this id already");

        const std::wstring_view serialNumber = TextOf(device.attributes, attr::SerialNumber);
        // An empty serial number is neither compared nor stored, so an expert may have several
        // devices without one. The set copies the text, and thus does not depend on the device,
        // which is returned afterwards.
        if (!serialNumber.empty() && !serialNumbers.emplace(FoldName(device.expert), serialNumber).second)
            node.Get("attributes").Reject("the expert has a device with this serial number already");
        return device;
    });
}

DeviceDescription ParseDevice(std::string_view json)
{
    // The word "device" stands where a file name would, so a message starts like "device: id: ".
    // With a single device there are no duplicates to look for.
    return ReadDevice(JsonNode::Parse(json, "device"));
}

} // namespace standin
