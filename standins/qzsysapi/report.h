#pragma once

#include "standins/system/device_description.h"
#include "sysitem/system_address.h"

#include <memory>
#include <span>

namespace standin
{

// What one expert said of one device at one moment. It never changes, so any number of items share it.
struct Report
{
    Report(std::wstring expertName, std::wstring deviceId, Attributes values, unsigned order);

    // By one expert's id for it, or by its serial number.
    bool IsSameDevice(const Report& other) const noexcept;

    const std::wstring expert;
    const std::wstring id;
    const Attributes attributes;
    const unsigned rank; // the order among a device's experts, whichever of them answers first
    const std::wstring_view serialNumber;

private:
    std::size_t m_idHash;
    std::size_t m_serialHash;
};

using ReportPtr = std::shared_ptr<const Report>;
using Reports = std::vector<ReportPtr>;

struct ExpertId
{
    std::wstring expert;
    std::wstring id;
};

struct ItemKey
{
    // Throws SysResult::MalformedMoniker.
    static ItemKey Parse(const wchar_t* text);
    static ItemKey Of(const SystemAddress& address, std::span<const ReportPtr> reports);

    std::wstring ToString() const;

    SystemAddress address;
    std::vector<ExpertId> ids;
};

} // namespace standin
