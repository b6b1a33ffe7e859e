#include "devices/item/properties_report.h"

#include "framework/provider/resource_loaders.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/osdep/hresult.h"
#include "sdk/report_widths.h"

#include <algorithm>
#include <optional>

using namespace qz::wdr::uixml;

namespace
{

struct Row
{
    WideString caption;
    WideString value;
};

// Nothing for a property that is left out.
std::optional<WideString> FormatValue(const PropertyDefinition& property, ISysItemProperties& item)
{
    if (property.visibility == Visibility::Hidden || !property.format)
        return std::nullopt;

    if (property.IsDefined(&item))
        return WideString(property.format->FormatItemAttribute(&item, property.GetAttributeId(&item), ForDisplay::Yes));
    if (!property.placeholder.IsEmpty())
        return WideString(property.placeholder);
    if (property.visibility == Visibility::Always)
        return GetUnknownText();
    return std::nullopt;
}

std::vector<Row> CollectRows(const GroupDefinition& group, ISysItemProperties& item)
{
    std::vector<Row> rows;
    for (const auto& content : group.contents)
    {
        const auto* property = dynamic_cast<const PropertyDefinition*>(content.Get());
        if (const std::optional<WideString> value = property ? FormatValue(*property, item) : std::nullopt)
            rows.push_back({WideString(property->caption), *value});
    }
    return rows;
}

void WriteSection(IzxReportWriter& writer, const WideString& title, const std::vector<Row>& rows)
{
    CqzComPtr<IzxReportSection> section;
    ThrowIfFailed(writer.AddSection(section.Put()));
    ThrowIfFailed(section->SetTitle(title.Data(), ReportTitleLevel));

    CqzComPtr<IzxReportTable> table;
    ThrowIfFailed(section->AddTable(ReportTableKind, ReportWidth::Full, table.Put()));
    for (const auto& [caption, value] : rows)
    {
        CqzComPtr<IzxReportRow> row;
        ThrowIfFailed(table->AddRow(0, row.Put()));
        ThrowIfFailed(row->AddCell(0, ReportCell::Property, ReportWidth::Half, caption.Data()));
        ThrowIfFailed(row->AddCell(0, ReportCell::Property, ReportWidth::Half, value.Data()));
    }
}

} // namespace

void WriteUixmlPropertiesReport(ISysFramework& framework, ISysItemProperties& item, const ItemDefinition& definition,
                                IzxReportWriter& writer)
{
    // The slow attributes are there only when the device's settings have been shown.
    const std::vector<AttributeId>& ids = definition.GetAttributeIds();
    if (std::ranges::any_of(ids,
                            [&](AttributeId id) { return item.GetPropertyStatus(id) != PropertyStatus::HasValue; }))
        framework.RefreshItemProperties(&item, ids.size(), ids.data(), 0);

    for (const auto& group : definition.groups)
    {
        if (const std::vector<Row> rows = CollectRows(*group, item); !rows.empty())
            WriteSection(writer, WideString(group->caption), rows);
    }
}
