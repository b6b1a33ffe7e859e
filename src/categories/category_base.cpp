#include "categories/category_base.h"

#include "categories/store_errors.h"
#include "framework/diagnostics/timing_scope.h"
#include "framework/store/store_library.h"
#include "framework/views/view_factory.h"
#include "sdk/result_codes.h"

namespace
{

constexpr INT32 TableViewPlacement = -50;

} // namespace

CqzComPtr<IzxsConfiguration> CzxZvxCategoryBase::GetConfigurationShowWarning(const WideString& system)
{
    const CzxTimingScope timing("CzxZvxCategoryBase::GetConfigurationShowWarning", {}, "GetZvxConfiguration2");
    if (HasShownStoreError())
        ThrowHResult(E_FAIL);

    ZxsLibrary& library = ZxsLibrary::Instance();
    library.AcquireForModule();
    HRESULT result = S_OK;
    auto configuration = library.ZxsGetConfigurationCall(StoreOpen::ForBrowsing, system.Data(), &result);
    if (SUCCEEDED(result))
        return configuration;

    // A remote system that is merely out of reach shows that in the tree.
    if (system.IsEmpty() || result == StoreResult::WrongDatabase || result == StoreResult::BadDataDictionary)
        ShowConfigurationStoreError(result, system);
    ThrowHResult(result);
}

HRESULT CzxZvxCategoryBase::CreateItemViews(UINT32 flags, ItemViews& views)
{
    ThrowIfFailed(CzxItemUI::CreateItemViews(flags, views));
    if (const auto model = Query<IzxTableViewModel>(AsUnknown()); model && WantsTabbedViews(flags))
        views.push_back(CreateTableView(*this, *model, TableViewPlacement));
    return S_OK;
}
