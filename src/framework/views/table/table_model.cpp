#include "framework/views/table/table_model.h"

#include "framework/diagnostics/guarded_call.h"
#include "framework/provider/host_services.h"
#include "framework/views/view_host.h"
#include "qz/pkw/osdep/task_memory.h"

NarrowString TableModel::TracedItem::operator()() const
{
    return DescribeItem(item, ViewHost(owner).context.Get());
}

TableModel::TableModel(CzxItemUI* owner) noexcept
    : m_owner(owner), m_plugin{owner, owner ? owner->AsUnknown() : nullptr}
{
    m_model = Query<IzxTableViewModel>(m_plugin.item);
}

std::vector<UINT32> TableModel::GetColumns() const
{
    TaskMemPtr<UINT32> ids;
    UINT32** columnIDs = ids.Put();
    UINT32 count = 0;
    ThrowIfFailed(GuardedCall("CzxTableView::GetTableViewColumns", {{"plugin", m_plugin}},
                              {TraceOut("*columnIDs", columnIDs), {"*count", count}},
                              [&] { return m_model->GetTableViewColumns(columnIDs, &count); }));
    return {ids.Get(), ids.Get() + (ids ? count : 0)};
}

TableColumnInfo TableModel::GetColumnInfo(UINT32 columnId) const
{
    TableColumnInfo info;
    BSTR* header = info.header.Put();
    BOOL visible = FALSE;
    ThrowIfFailed(GuardedCall("CzxTableView::GetTableViewColumnInfo", {{"plugin", m_plugin}, {"columnID", columnId}},
                              {{"*width", info.width}, {"*visible", visible}, TraceOut("*headerText", header)}, [&] {
                                  return m_model->GetTableViewColumnInfo(columnId, &info.width, &visible, header);
                              }));
    info.visible = visible != FALSE;
    return info;
}

BstrHolder TableModel::GetCellText(IUnknown* item, UINT32 columnId) const
{
    BstrHolder cell;
    BSTR* text = cell.Put();
    const HRESULT result =
        GuardedCall("CzxTableView::GetTableViewCellText",
                    {{"plugin", m_plugin}, {"item", TracedItem{m_owner, item}}, {"columnID", columnId}},
                    {TraceOut("*text", text)}, [&] { return m_model->GetTableViewCellText(item, columnId, text); });
    if (FAILED(result))
        cell.Reset();
    return cell;
}

std::optional<TableSort> TableModel::GetSort() const
{
    UINT32 columnId = 0;
    BOOL ascending = TRUE;
    const HRESULT result = GuardedCall("CzxTableView::GetTableViewColumnSort", {{"plugin", m_plugin}},
                                       {{"*columnID", columnId}, {"*ascending", ascending}},
                                       [&] { return m_model->GetTableViewColumnSort(&columnId, &ascending); });
    if (FAILED(result))
        return std::nullopt;
    return TableSort{columnId, ascending != FALSE};
}

std::optional<INT32> TableModel::Compare(UINT32 columnId, const wchar_t* text1, const wchar_t* text2, IUnknown* item1,
                                         IUnknown* item2) const
{
    INT32 order = 0;
    const HRESULT result =
        GuardedCall("CzxTableView::CompareTableViewRowData",
                    {{"plugin", m_plugin},
                     {"columnID", columnId},
                     {"cellText1", text1},
                     {"cellText2", text2},
                     {"item1", TracedItem{m_owner, item1}},
                     {"item2", TracedItem{m_owner, item2}}},
                    {{"*result", order}},
                    [&] { return m_model->CompareTableViewRowData(columnId, text1, text2, item1, item2, &order); });
    if (FAILED(result))
        return std::nullopt;
    return order;
}

CqzComPtr<IEnumQZIM> TableModel::EnumItems() const
{
    CqzComPtr<IEnumQZIM> items;
    IEnumQZIM** enumerator = items.Put();
    HRESULT result = GuardedCall("CzxTableView::GetCustomTableViewItems", {{"plugin", m_plugin}},
                                 {TraceOut("*enumerator", enumerator)},
                                 [&] { return m_model->GetCustomTableViewItems(enumerator); });
    if (result == E_NOTIMPL)
        result = m_owner->EnumChildren(items.Put());
    return SUCCEEDED(result) ? items : nullptr;
}

void TableModel::SaveColumnInfo(UINT32 columnId, INT32 width, bool visible) const
{
    GuardedCall("CzxTableView::SaveTableViewColumnInfo",
                {{"plugin", m_plugin}, {"columnID", columnId}, {"width", width}, {"visible", visible}}, {},
                [&] { return m_model->SaveTableViewColumnInfo(columnId, width, visible); });
}

void TableModel::SaveSort(TableSort sort) const
{
    GuardedCall("CzxTableView::SaveTableViewColumnSort",
                {{"plugin", m_plugin}, {"columnID", sort.columnId}, {"ascending", sort.ascending}}, {},
                [&] { return m_model->SaveTableViewColumnSort(sort.columnId, sort.ascending); });
}
