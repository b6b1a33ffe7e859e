/*
 * Gathers the report that an item writes through COM interfaces, and renders it as plain text or
 * as an HTML page. ReadReport gives the item a writer, and each section, table or row made from it
 * is another small object that shares the same Report and knows its place in it. The page is built
 * by walking the tree of items, reading a report for each visible one and nesting the results as
 * the items are nested.
 */
#include "standins/host/core/report.h"

#include "standins/host/core/text.h"
#include "standins/system/backends.h"
#include "sysitem/xml_escape.h"

namespace standin
{
namespace
{

// The writer, or the section, table or row at the place that it was given.
class ReportPart : public IzxReportWriter,
                   public IzxReportSection,
                   public IzxReportTable,
                   public IzxReportRow,
                   public CQZComRoot
{
public:
    // Holds indices and not pointers, because the vectors move their elements as they grow. The
    // third row of the second table in the first section is 0, 1, 2.
    struct Place
    {
        // Empty for the writer itself, which stands above all sections.
        std::optional<std::size_t> section;
        std::size_t table = 0;
        std::size_t row = 0;
    };

    QZ_COM_DECLARE_UNKNOWN;

    ReportPart(std::shared_ptr<Report> report, Place place) : m_report(std::move(report)), m_place(place) {}

    static InterfaceMap<ReportPart> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<ReportPart, IzxReportWriter, IzxReportSection, IzxReportTable, IzxReportRow>();
    }

    STDMETHODIMP AddSection(IzxReportSection** section) noexcept override
    {
        return Add("Report.AddSection", section, [&] { return Place{Append(m_report->sections)}; });
    }

    STDMETHODIMP AddTable(UINT32, const wchar_t*, IzxReportTable** table) noexcept override
    {
        return Add("Report.AddTable", table, [&] {
            // On the writer, each table opens an untitled section of its own. On a section, the
            // table joins those already there.
            const std::size_t section = m_place.section ? *m_place.section : Append(m_report->sections);
            return Place{section, Append(m_report->sections[section].tables)};
        });
    }

    STDMETHODIMP AddRow(UINT32, IzxReportRow** row) noexcept override
    {
        return Add("Report.AddRow", row, [&] { return Place{m_place.section, m_place.table, Append(Table())}; });
    }

    STDMETHODIMP SetTitle(const wchar_t* title, UINT32) noexcept override
    {
        return HostCall([&] {
            ThrowIfFailed(Backends::Calls().EnterQuietly("Report.SetTitle"));
            // Needs a part that lies in a section. On the writer, value() throws inside Section.
            Section().title = &Require(title);
        });
    }

    STDMETHODIMP AddCell(UINT32, ReportCell style, const wchar_t* width, const wchar_t* text) noexcept override
    {
        return HostCall([&] {
            ThrowIfFailed(Backends::Calls().EnterQuietly("Report.AddCell"));
            // Width and text may be null and are then stored as empty.
            Table().at(m_place.row).push_back({text ? text : L"", style, width ? width : L""});
        });
    }

private:
    template <class T>
    static std::size_t Append(std::vector<T>& parts)
    {
        parts.emplace_back();
        return parts.size() - 1;
    }

    template <class Part, class Extend>
    HRESULT Add(std::string_view call, Part** part, Extend extend) noexcept
    {
        return HostCall([&] {
            auto& result = RequireOut(part);
            ThrowIfFailed(Backends::Calls().EnterQuietly(call));
            // The report is extended only after the call has been let through, so one that fails
            // there leaves no empty part behind.
            result = CreateComObject<ReportPart>(m_report, extend()).Detach();
        });
    }

    Report::Section& Section() const { return m_report->sections.at(m_place.section.value()); }
    Report::Table& Table() const { return Section().tables.at(m_place.table); }

    // Shared, so that a part which the item keeps after WriteReport still has a report to write
    // to.
    const std::shared_ptr<Report> m_report;
    const Place m_place;
};

// Ends with the body open, and WriteHtmlReport closes it. The rule for a section within a section
// indents each level of items.
constexpr wchar_t PageStart[] = LR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Configuration Report</title>
<style>
body { font: 14px "Segoe UI", sans-serif; color: #222; max-width: 60em; margin: 2em auto; }
section section { margin-left: 1.5em; }
h2 { font-size: 1.15em; color: #1f5fa8; border-bottom: 1px solid #d0d7e2; }
h3 { font-size: 1em; }
table { width: 100%; border-collapse: collapse; }
th, td { border: 1px solid #d0d7e2; padding: .3em .6em; text-align: left; }
th { background: #eef2f7; }
</style></head><body>
<h1>Configuration Report</h1>
)";

// Text and width are escaped here, so callers pass them raw. The tag is not, and has to be a plain
// element name.
std::wstring Element(const std::wstring& tag, std::wstring_view text, const std::wstring& width = {})
{
    const std::wstring attribute = width.empty() ? L"" : L" width=\"" + std::wstring(XmlEscape(width).View()) + L'"';
    return L'<' + tag + attribute + L'>' + XmlEscape(text).Data() + L"</" + tag + L'>';
}

std::wstring ToHtml(const Report::Table& table)
{
    std::wstring html = L"<table>\n";
    for (const Report::Row& row : table)
    {
        html += L"<tr>";
        for (const Report::Cell& cell : row)
            html += Element(cell.style == ReportCell::Header ? L"th" : L"td", cell.text, cell.width);
        html += L"</tr>\n";
    }
    return html + L"</table>\n";
}

void AppendHtml(const TreeItem& item, std::wstring& html)
{
    // A hidden item takes its whole subtree out of the page.
    if (!item.IsVisible())
        return;

    html += L"<section>\n" + Element(L"h2", item.name) + L'\n';
    const Report report = ReadReport(item.node.Get());
    for (const Report::Section& section : report.sections)
    {
        if (!section.title.empty())
            html += Element(L"h3", section.title) + L'\n';
        for (const Report::Table& table : section.tables)
            html += ToHtml(table);
    }
    // E_NOTIMPL stands for an item that has no report and gets no remark. After another failure,
    // the parts written so far stay and the remark follows them.
    if (FAILED(report.result) && report.result != E_NOTIMPL)
        html += Element(L"p", L"This item could not write all of its report (" + ResultText(report.result) + L").");

    // The children come before the closing tag, which puts their sections inside this one.
    for (const auto& child : item.children)
        AppendHtml(*child, html);
    html += L"</section>\n";
}

} // namespace

std::wstring Report::ToText() const
{
    std::wstring text;
    for (const Section& section : sections)
    {
        if (!section.title.empty())
            text += section.title + L'\n';
        for (const Table& table : section.tables)
        {
            for (const Row& row : table)
            {
                for (const Cell& cell : row)
                    text += (&cell == &row.front() ? L"" : L"\t") + cell.text;
                text += L'\n';
            }
        }
    }
    return text;
}

CqzComPtr<IzxReportWriter> CreateReportWriter(std::shared_ptr<Report> report)
{
    return CreateComObject<ReportPart>(std::move(report), ReportPart::Place{});
}

Report ReadReport(IUnknown* item)
{
    const auto report = std::make_shared<Report>();
    const auto reportable = Query<IzxReportable>(item);
    // An item that cannot report gets the same result as one that declines, so AppendHtml treats
    // both alike.
    report->result =
        reportable ? reportable->WriteReport(nullptr, nullptr, nullptr, CreateReportWriter(report).Get()) : E_NOTIMPL;
    // Returns a copy, since the item may still hold parts that share the original.
    return *report;
}

std::string WriteHtmlReport(const TreeItem& top)
{
    std::wstring html = PageStart;
    AppendHtml(top, html);
    // The encoding has to match the charset that PageStart declares.
    return ToUtf8(html + L"</body></html>\n");
}

} // namespace standin
