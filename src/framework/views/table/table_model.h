#pragma once

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/trace.h"
#include "sdk/item_view.h"

#include <optional>
#include <vector>

class CzxItemUI;

struct TableColumnInfo
{
    BstrHolder header;
    INT32 width = 0; // pixels at 96 per inch
    bool visible = false;
};

struct TableSort
{
    UINT32 columnId = 0;
    bool ascending = true;
};

// An item's IzxTableViewModel as the table view calls it. The model may be a plug-in's, so every call is traced, and
// one that crashes is reported and fails with E_UNEXPECTED.
class TableModel
{
public:
    explicit TableModel(CzxItemUI* owner) noexcept;

    // False when the item has no model; nothing else may be called then.
    explicit operator bool() const noexcept { return static_cast<bool>(m_model); }

    // These two throw what the model answers.
    std::vector<UINT32> GetColumns() const;
    TableColumnInfo GetColumnInfo(UINT32 columnId) const;

    // Each of these is empty when the model fails.
    BstrHolder GetCellText(IUnknown* item, UINT32 columnId) const;
    std::optional<TableSort> GetSort() const;
    std::optional<INT32> Compare(UINT32 columnId, const wchar_t* text1, const wchar_t* text2, IUnknown* item1,
                                 IUnknown* item2) const;

    // The model's own choice of rows, else the item's children. Null when that fails.
    CqzComPtr<IEnumQZIM> EnumItems() const;

    void SaveColumnInfo(UINT32 columnId, INT32 width, bool visible) const;
    void SaveSort(TableSort sort) const;

private:
    // An item as a trace argument. Its text is only fetched when the trace is written.
    struct TracedItem
    {
        const CzxItemUI* owner;
        IUnknown* item;

        NarrowString operator()() const;
    };

    CzxItemUI* m_owner; // kept alive by its model
    CqzComPtr<IzxTableViewModel> m_model;
    TracedItem m_plugin;
};
