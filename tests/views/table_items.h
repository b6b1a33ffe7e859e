#pragma once

#include "framework/identity/qzim_enumerators.h"
#include "framework/registry/item_info.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/task_memory.h"
#include "sdk/shared_resources.h"

#include <functional>

// A provider whose items are a table and its rows, for the table view's tests and benchmark.
namespace zx::test
{

inline constexpr GUID TableType = "{5B1D0E60-7C43-4A0F-9E21-6F3A8D52C101}"_guid;
inline constexpr GUID RowType = "{5B1D0E60-7C43-4A0F-9E21-6F3A8D52C102}"_guid;

inline CQZIM RowId(std::size_t index)
{
    CQZIM id(RowType, RowType);
    id.number = static_cast<INT32>(index);
    return id;
}

// Its state is open to the test. A column's id is its index plus FirstColumnId.
class TableItem : public CzxItemUI, public IzxTableViewModel
{
public:
    static constexpr UINT32 FirstColumnId = 100;

    struct Column
    {
        std::wstring header;
        INT32 width = 100;
        bool visible = true;
    };

    struct Row
    {
        std::vector<std::wstring> cells;
        bool deleted = false;
    };

    static inline TableItem* current = nullptr;

    std::vector<Column> columns;
    std::vector<Row> rows;
    std::optional<std::pair<UINT32, bool>> sort;
    std::optional<std::vector<CQZIM>> customItems;
    std::function<INT32(std::wstring_view, std::wstring_view)> compare;
    std::function<void()> onColumnInfo = [] {};
    std::function<void(const Row&)> onCellText = [](const Row&) {};
    int enumerations = 0;

    TableItem() { current = this; }
    ~TableItem() override { current = nullptr; }

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<TableItem> GetInterfaceMap() noexcept
    {
        using Entry = InterfaceEntry<TableItem>;
        static constexpr Entry Map[] = {Entry::Simple<IzxTableViewModel>(), Entry::Chain<CzxItemUI>()};
        return Map;
    }

    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override
    {
        ++enumerations;
        std::vector<CQZIM> ids;
        for (std::size_t index = 0; index < rows.size(); ++index)
        {
            if (!rows[index].deleted)
                ids.push_back(RowId(index));
        }
        *children = CreateComObject<CzxpEnumQZIMOnSTL>(std::move(ids)).Detach();
        return S_OK;
    }

    STDMETHODIMP GetTableViewColumns(UINT32** ids, UINT32* count) noexcept override
    {
        *count = columns.size();
        *ids = AllocateTaskArray<UINT32>(*count).Detach();
        for (UINT32 index = 0; index < *count; ++index)
            (*ids)[index] = FirstColumnId + index;
        return S_OK;
    }

    STDMETHODIMP GetTableViewColumnInfo(UINT32 id, INT32* width, BOOL* visible, BSTR* header) noexcept override
    {
        return HostCall([&] {
            onColumnInfo();
            const Column& column = columns.at(id - FirstColumnId);
            *width = column.width;
            *visible = column.visible;
            *header = BstrHolder(column.header.c_str()).Detach();
        });
    }

    STDMETHODIMP GetTableViewCellText(IUnknown* item, UINT32 id, BSTR* text) noexcept override
    {
        return HostCall([&] {
            CQZIM identity;
            Query<IzxItemUI3>(item)->GetQZIM(&identity);
            const Row& row = rows.at(identity.number);
            onCellText(row);
            *text = BstrHolder(row.cells.at(id - FirstColumnId).c_str()).Detach();
        });
    }

    STDMETHODIMP GetTableViewTitle(BSTR*) noexcept override { return E_NOTIMPL; }

    STDMETHODIMP GetTableViewColumnSort(UINT32* id, BOOL* ascending) noexcept override
    {
        if (sort)
            std::tie(*id, *ascending) = *sort;
        return sort ? S_OK : E_NOTIMPL;
    }

    STDMETHODIMP GetCustomTableViewItems(IEnumQZIM** items) noexcept override
    {
        if (customItems)
            *items = CreateComObject<CzxpEnumQZIMOnSTL>(*customItems).Detach();
        return customItems ? S_OK : E_NOTIMPL;
    }

    STDMETHODIMP CompareTableViewRowData(UINT32, const wchar_t* left, const wchar_t* right, IUnknown*, IUnknown*,
                                         INT32* order) noexcept override
    {
        if (compare)
            *order = compare(left, right);
        return compare ? S_OK : E_NOTIMPL;
    }

    STDMETHODIMP SaveTableViewColumnInfo(UINT32 id, INT32 width, BOOL visible) noexcept override
    {
        columns[id - FirstColumnId].width = width;
        columns[id - FirstColumnId].visible = visible;
        return S_OK;
    }

    STDMETHODIMP SaveTableViewColumnSort(UINT32 id, BOOL ascending) noexcept override
    {
        sort = {id, ascending};
        return S_OK;
    }
};

class RowItem : public CzxItemUI
{
public:
    RowItem() { SetIconId(IconKind{}, SharedIcon::Device); }

    STDMETHODIMP GetName(BSTR* name) noexcept override
    {
        return HostCall([&] { *name = BstrHolder(Data().cells.at(0).c_str()).Detach(); });
    }

    STDMETHODIMP EnumParents(IEnumQZIM** parents) noexcept override
    {
        *parents = CreateSingleQZIMEnum(TableItem::current->Identity()).Detach();
        return S_OK;
    }

private:
    TableItem::Row& Data() const { return TableItem::current->rows.at(Identity().number); }

    void OnInitialized() override { m_stateFlags = ItemState::Visible | ItemState::Deletable; }

    HRESULT OnDelete(bool) override
    {
        Data().deleted = true;
        return S_OK;
    }
};

class TableProvider : public CzxProvider
{
public:
    static HRESULT __stdcall Entry(const void*, IzxProvider** provider)
    {
        *provider = CreateComObject<TableProvider>().Detach();
        return S_OK;
    }

private:
    HRESULT OnCreateItemUI(const QZIM& item, IUnknown* outer, IUnknown*& itemUI) override
    {
        for (const auto& each : {CzxpItemUIInfoT<TableItem>(TableType), CzxpItemUIInfoT<RowItem>(RowType)})
        {
            if (each.type == item.type)
                return each.CreateInstance(item, nullptr, outer, itemUI, *this);
        }
        return S_FALSE;
    }
};

} // namespace zx::test
