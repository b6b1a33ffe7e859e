/*
 * Declares how an item writes itself into a report. The host passes a writer to WriteReport, and
 * the report grows from the top down: the writer gives sections and tables, a section gives
 * tables, a table gives rows, and a row takes the cells. Each object handed out carries a
 * reference that the item releases.
 */
#pragma once

#include "sdk/interface.h"

// The values work as two bits: 1 for selected and 2 for the overlay, so SelectedOverlay is 1 + 2 =
// 3.
enum class IconKind : UINT32
{
    Normal = 0,
    Selected = 1,
    NormalOverlay = 2,
    SelectedOverlay = 3,
};

enum class ReportCell : UINT32
{
    Plain = 0,
    Property = 1,
    Header = 9,
};

inline constexpr UINT32 ReportTableKind = 2;
inline constexpr UINT32 ReportTitleLevel = 1;

ZX_INTERFACE(IzxReportRow, IUnknown, "{A3F0C8D1-57B2-4E69-8D14-6C0B92E7F531}")
{
    // The width is optional.
    STDMETHOD(AddCell)(UINT32 reserved, ReportCell style, const wchar_t* width, const wchar_t* text) noexcept = 0;
};

ZX_INTERFACE(IzxReportTable, IUnknown, "{A3F0C8D2-57B2-4E69-8D14-6C0B92E7F531}")
{
    STDMETHOD(AddRow)(UINT32 reserved, IzxReportRow** row) noexcept = 0;
};

ZX_INTERFACE(IzxReportSection, IUnknown, "{A3F0C8D3-57B2-4E69-8D14-6C0B92E7F531}")
{
    STDMETHOD(SetTitle)(const wchar_t* title, UINT32 level) noexcept = 0;
    STDMETHOD(AddTable)(UINT32 kind, const wchar_t* width, IzxReportTable** table) noexcept = 0;
};

ZX_INTERFACE(IzxReportWriter, IUnknown, "{A3F0C8D4-57B2-4E69-8D14-6C0B92E7F531}")
{
    STDMETHOD(AddSection)(IzxReportSection** section) noexcept = 0;
    STDMETHOD(AddTable)(UINT32 kind, const wchar_t* width, IzxReportTable** table) noexcept = 0;
};

ZX_INTERFACE(IzxReportable, IUnknown, "{392574D4-4D33-4BEC-898A-0A80BE0255F8}")
{
    STDMETHOD(WriteReport)(void* reserved1, void* reserved2, void* reserved3, IzxReportWriter* writer) noexcept = 0;
    // GetName and GetIcon match those of IzxItemUI, so an item UI that is also reportable serves
    // both interfaces with one body each.
    STDMETHOD(GetName)(BSTR* name) noexcept = 0;
    STDMETHOD(GetIcon)(IconKind kind, HICON* icon) noexcept = 0;
};

ZX_INTERFACE(IzxTechSupport, IUnknown, "{DD4BD904-BA32-4BFA-AA5E-B497C0037E26}")
{
    STDMETHOD(ReservedSupport3)(void*, void*) noexcept = 0;
    STDMETHOD(ReservedSupport4)(void*, void*, void*, void*) noexcept = 0;
};
