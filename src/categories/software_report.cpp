#include "categories/software_report.h"

#include "framework/process/ui_language.h"
#include "framework/provider/resource_loaders.h"
#include "framework/store/store_calls.h"
#include "qz/pkw/osdep/task_memory.h"
#include "qz/pkw/scope_exit.h"
#include "resources/resource_ids.h"
#include "sdk/item_ids.h"
#include "sdk/report_widths.h"

#include <algorithm>
#include <optional>

namespace
{

constexpr UINT32 English = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

// Empty for an attribute without a value.
WideString ReadText(IzxsObject& object, AttributeId id)
{
    TaskMemPtr<wchar_t> text;
    ThrowIfFailed(object.GetStringAttribute(id, text.Put()));
    return text.Get();
}

// Empty when the list cannot be read.
template <class T>
std::vector<T> ReadList(IzxsObject& object, AttributeId id,
                        HRESULT (STDMETHODCALLTYPE IzxsObject::*read)(AttributeId, UINT32, T*, UINT32*) noexcept)
{
    UINT32 count = 0;
    if (FAILED((object.*read)(id, 0, nullptr, &count)) || count == 0)
        return {};

    std::vector<T> values(count);
    if (FAILED((object.*read)(id, count, values.data(), &count)))
        return {};
    values.resize(std::min<std::size_t>(count, values.size()));
    return values;
}

// In the given language, or else in English.
std::optional<WideString> ReadLocalizedDescription(IzxsObject& object, LCID language)
{
    const auto locales = ReadList(object, StoreAttr::DescriptionLocales, &IzxsObject::GetU32ListAttribute);
    auto locale = std::ranges::find(locales, language);
    if (locale == locales.end())
        locale = std::ranges::find(locales, English);
    if (locale == locales.end())
        return std::nullopt;

    const auto texts = ReadList(object, StoreAttr::LocalizedDescriptions, &IzxsObject::GetStringListAttribute);
    const qz::pkw::ScopeExit freeTexts([&] { std::ranges::for_each(texts, qz::pkw::DllFree); });
    const std::size_t index = locale - locales.begin();
    if (index >= texts.size() || !texts[index])
        return std::nullopt;
    return texts[index];
}

WideString ReadDescription(IzxsObject& object, LCID language)
{
    if (auto localized = ReadLocalizedDescription(object, language))
        return std::move(*localized);

    TaskMemPtr<wchar_t> text;
    object.GetStringAttribute(StoreAttr::Description, text.Put());
    return text.Get();
}

void AddRow(IzxReportTable& table, ReportCell style, std::initializer_list<WideString> cells)
{
    CqzComPtr<IzxReportRow> row;
    ThrowIfFailed(table.AddRow(0, row.Put()));
    for (const WideString& text : cells)
        ThrowIfFailed(Require(row.Get()).AddCell(0, style, nullptr, text.Data()));
}

} // namespace

void WriteSoftwareTable(IzxsConfiguration& configuration, IzxReportWriter& writer)
{
    CqzComPtr<IzxReportTable> added;
    ThrowIfFailed(writer.AddTable(ReportTableKind, ReportWidth::Full, added.Put()));
    IzxReportTable& table = Require(added.Get());
    AddRow(table, ReportCell::Header,
           {LoadText(IDS_REPORT_NAME), LoadText(IDS_REPORT_VERSION), LoadText(IDS_REPORT_DESCRIPTION),
            LoadText(IDS_REPORT_PATH)});

    const LCID language = GetUiLanguage();
    const auto query = CreateObjectQueryOrThrow(configuration, CategoryId::Software);
    const auto ids = EnumObjectsOrThrow(configuration, query.Get());
    for (GUID id{}; ThrowIfFailed(Require(ids.Get()).Next(1, &id, nullptr)) == S_OK;)
    {
        if (const auto object = GetObjectOrThrow(configuration, id))
        {
            AddRow(table, ReportCell::Plain,
                   {ReadText(*object, StoreAttr::Name), ReadText(*object, StoreAttr::Version),
                    ReadDescription(*object, language), ReadText(*object, StoreAttr::Path)});
        }
    }
}
