#include "standins/qzsysapi/item.h"
#include "standins/system/names.h"

namespace standin
{
namespace
{

using qz::pkw::osdep::CriticalSectionGuard;

// The lists that have an entry for each of the item's experts.
constexpr bool IsListByExpert(AttributeId list) noexcept
{
    return list == attr::ExpertName || list == attr::ExpertValue || list == attr::UserName ||
           list == attr::ExpertObjectId || list == attr::ExpertWeight;
}

auto FindExpert(auto& reports, std::wstring_view expert) noexcept
{
    return std::ranges::find_if(reports, [&](const ReportPtr& report) { return IsSameName(report->expert, expert); });
}

const AttributeValue* FindIn(const Attributes& attributes, AttributeId id) noexcept
{
    const auto found = attributes.find(id);
    return found == attributes.end() ? nullptr : &found->second;
}

} // namespace

qz::pkw::osdep::CriticalSection& ItemLock() noexcept
{
    static qz::pkw::osdep::CriticalSection lock;
    return lock;
}

Item::Item(std::shared_ptr<const SystemAddress> address, Reports reports, std::wstring key)
    : m_address(std::move(address)), m_reports(std::move(reports)), m_key(std::move(key))
{
}

Item& Item::From(ISysItem* item)
{
    auto* own = dynamic_cast<Item*>(&Require(item));
    if (!own)
        ThrowHResult(E_INVALIDARG);
    return *own;
}

const AttributeValue* Item::Find(AttributeId id, AttributeValue& scratch) const
{
    if (const AttributeValue* written = FindIn(m_written, id); written || m_reports.empty())
        return written;
    if (id == attr::ItemKey)
        return &m_key;
    if (id == attr::ExpertCount)
        return &(scratch = static_cast<INT32>(m_reports.size()));

    const std::size_t index = id % attr::MaxListLength;
    if (IsListByExpert(id - index))
        return index < m_reports.size() ? FindByExpert(id - index, *m_reports[index], scratch) : nullptr;

    for (const ReportPtr& report : m_reports)
    {
        if (const AttributeValue* value = FindIn(report->attributes, id))
            return value;
    }
    return nullptr;
}

const AttributeValue* Item::FindByExpert(AttributeId list, const Report& report, AttributeValue& scratch) const
{
    if (const AttributeValue* value = FindIn(report.attributes, list))
        return value;

    switch (list)
    {
    case attr::ExpertName:
        return &(scratch = report.expert);
    case attr::ExpertValue:
        return &(scratch = report.id);
    case attr::ExpertObjectId:
        return &(scratch = GUID{});
    case attr::ExpertWeight:
        return &(scratch = INT32{0});
    default:
        return nullptr;
    }
}

void Item::Write(AttributeId id, AttributeValue value)
{
    const CriticalSectionGuard guard(ItemLock());

    // The item is found by its ids from now on, so they go into its reports.
    const auto* text = std::get_if<std::wstring>(&value);
    if (const std::size_t index = id - attr::ExpertValue; text && index < m_reports.size())
    {
        ReportPtr& report = m_reports[index];
        report = std::make_shared<Report>(report->expert, *text, report->attributes, report->rank);
        return;
    }

    m_written.insert_or_assign(id, std::move(value));
    m_modified.insert(id);
}

std::wstring Item::Key() const
{
    const CriticalSectionGuard guard(ItemLock());
    AttributeValue scratch;
    const auto* key = std::get_if<std::wstring>(Find(attr::ItemKey, scratch));
    return key ? *key : std::wstring();
}

Attributes Item::ModifiedAttributes() const
{
    const CriticalSectionGuard guard(ItemLock());
    Attributes modified;
    for (const AttributeId id : m_modified)
        modified.emplace(id, m_written.at(id));
    return modified;
}

bool Item::IsSameDevice(const Item& other) const noexcept
{
    for (const ReportPtr& own : m_reports)
    {
        for (const ReportPtr& report : other.m_reports)
        {
            if (own->IsSameDevice(*report))
                return true;
        }
    }
    return false;
}

bool Item::Lists(const ExpertId& id) const noexcept
{
    const auto report = FindExpert(m_reports, id.expert);
    return report != m_reports.end() && IsSameName((*report)->id, id.id);
}

bool Item::ListsExpertMissingFrom(const Item& other) const noexcept
{
    return std::ranges::any_of(m_reports, [&](const ReportPtr& report) {
        return FindExpert(other.m_reports, report->expert) == other.m_reports.end();
    });
}

void Item::TakeReportsOf(const Item& other)
{
    if (other.m_reports.empty())
        ThrowHResult(E_INVALIDARG);

    // The experts that the item lists keep their order: its users remember their positions.
    Reports reports = m_reports;
    for (const ReportPtr& report : other.m_reports)
    {
        if (const auto own = FindExpert(reports, report->expert); own != reports.end())
            *own = report;
        else
            reports.insert(std::ranges::find_if(reports, [&](const ReportPtr& r) { return r->rank > report->rank; }),
                           report);
    }

    m_key = reports == other.m_reports ? other.m_key : ItemKey::Of(*other.m_address, reports).ToString();
    m_address = other.m_address;
    m_reports = std::move(reports);
    m_written.erase(attr::ItemKey);
    m_modified.erase(attr::ItemKey);
}

void Item::ForgetWrites()
{
    std::erase_if(m_written, [](const auto& written) { return written.first != attr::DeviceKey; });
    m_modified.clear();
}

bool Item::WithdrawExperts(std::span<const wchar_t* const> experts)
{
    Reports rest = m_reports;
    for (const wchar_t* expert : experts)
    {
        if (const auto report = FindExpert(rest, &Require(expert)); report != rest.end())
            rest.erase(report);
    }

    // A device that is gone stays readable, so that its owner can tell where it was.
    if (rest.empty())
        return true;

    m_key = ItemKey::Of(*m_address, rest).ToString();
    m_reports = std::move(rest);
    m_written.erase(attr::ItemKey);
    m_modified.erase(attr::ItemKey);
    return false;
}

void Item::Refresh(const Reports& newer, std::span<const AttributeId> ids)
{
    const CriticalSectionGuard guard(ItemLock());
    for (ReportPtr& report : m_reports)
    {
        const auto source = FindExpert(newer, report->expert);
        if (source == newer.end() || *source == report)
            continue;

        Attributes attributes = report->attributes;
        for (const AttributeId id : ids)
        {
            attributes.erase(id);
            if (const AttributeValue* value = FindIn((*source)->attributes, id))
                attributes.emplace(id, *value);
        }
        report = std::make_shared<Report>(report->expert, report->id, std::move(attributes), report->rank);
    }
}

} // namespace standin
