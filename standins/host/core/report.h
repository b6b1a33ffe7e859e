#pragma once

#include "sdk/report.h"
#include "standins/host/core/item_tree.h"

namespace standin
{

// What an item writes into a report.
struct Report
{
    struct Cell
    {
        std::wstring text;
        ReportCell style;
        std::wstring width;
    };

    using Row = std::vector<Cell>;
    using Table = std::vector<Row>;

    // A table that the item adds outside any section gets one without a title.
    struct Section
    {
        std::wstring title;
        std::vector<Table> tables;
    };

    // A line for each title and for each row, with a tab between cells.
    std::wstring ToText() const;

    std::vector<Section> sections;
    HRESULT result = S_OK;
};

// A writer that fills the report. A test can fail its calls, "Report.AddRow" and the like.
CqzComPtr<IzxReportWriter> CreateReportWriter(std::shared_ptr<Report> report);

// The result is E_NOTIMPL for an item that writes no report.
Report ReadReport(IUnknown* item);

// A page, in UTF-8, with the reports of the item and of all below it.
std::string WriteHtmlReport(const TreeItem& top);

} // namespace standin
