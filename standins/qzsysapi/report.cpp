#include "standins/qzsysapi/report.h"

#include "qz/pkw/osdep/hresult.h"
#include "standins/system/names.h"
#include "sysitem/item_moniker.h"

namespace standin
{

Report::Report(std::wstring expertName, std::wstring deviceId, Attributes values, unsigned order)
    : expert(std::move(expertName)), id(std::move(deviceId)), attributes(std::move(values)), rank(order),
      serialNumber(TextOf(attributes, attr::SerialNumber)), m_idHash(std::hash<std::wstring>()(FoldName(id))),
      m_serialHash(std::hash<std::wstring_view>()(serialNumber))
{
}

bool Report::IsSameDevice(const Report& other) const noexcept
{
    if (m_idHash == other.m_idHash && IsSameName(id, other.id) && IsSameName(expert, other.expert))
        return true;
    return m_serialHash == other.m_serialHash && !serialNumber.empty() && serialNumber == other.serialNumber;
}

ItemKey ItemKey::Parse(const wchar_t* text)
{
    ItemKey key;
    qz::pkw::WideStringVector experts;
    qz::pkw::WideStringVector ids;
    ThrowIfFailed(MonikerParse(text, key.address, experts, &ids));
    for (std::size_t i = 0; i < experts.size(); ++i)
        key.ids.push_back({experts[i].Data(), ids[i].Data()});
    return key;
}

ItemKey ItemKey::Of(const SystemAddress& address, std::span<const ReportPtr> reports)
{
    ItemKey key{address};
    for (const ReportPtr& report : reports)
        key.ids.push_back({report->expert, report->id});
    return key;
}

std::wstring ItemKey::ToString() const
{
    qz::pkw::WideStringVector experts;
    qz::pkw::WideStringVector values;
    for (const auto& [expert, id] : ids)
    {
        experts.emplace_back(expert.c_str());
        values.emplace_back(id.c_str());
    }
    WideString text;
    ThrowIfFailed(MonikerBuildLists(address, experts, values, text));
    return text.Data();
}

} // namespace standin
