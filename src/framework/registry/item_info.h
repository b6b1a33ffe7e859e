#pragma once

#include "framework/com/com_poly_object.h"
#include "framework/item/item_ui.h"

// A new item UI, and the non-delegating IUnknown that owns it.
struct NewItemUI
{
    CqzComPtr<IUnknown> owner;
    CzxItemUI& item;
};

enum class SystemFilter
{
    Any,
    Only,   // an empty name admits the local system only
    Except, // an empty name excludes nothing
};

// The registration of an item UI class: which items it serves, and how it is made.
struct CzxpBindableItemInfo
{
    GUID type;
    GUID itemGuid; // GUID_NULL admits every instance
    ItemRole role;
    NewItemUI (*construct)(IUnknown* outer);

    bool (*predicate)(CzxProvider&, const QZIM&, IUnknown* bindObject) = nullptr;
    GUID bindGuid{}; // an interface that the bind object must answer
    SystemFilter systemFilter = SystemFilter::Any;
    const wchar_t* systemName = L"";
    bool requiresSystemObject = false;
    bool (*untypedPredicate)(const QZIM&) = nullptr;

    // Whether it is to be asked for the primary item UI of an item without a type.
    bool MatchesUntypedItem(const QZIM& item) const { return untypedPredicate && untypedPredicate(item); }

    bool Matches(const QZIM& item, IUnknown* bindObject, CzxProvider& provider) const;

    // Whether it has a secondary item UI for the object.
    bool CanBind(const QZIM& item, IUnknown* bindObject, CzxProvider& provider) const;

    // S_FALSE for an item that it does not serve; E_FAIL when the item UI refuses to be initialised.
    HRESULT CreateInstance(const QZIM& item, IUnknown* bindObject, IUnknown* outer, IUnknown*& itemUI,
                           CzxProvider& provider) const noexcept;

private:
    bool InitializeItem(const QZIM& item, IUnknown* bindObject, CzxItemUI& itemUI, CzxProvider& provider) const;
};

// The registration of class T, for a constant table.
template <class T>
constexpr CzxpBindableItemInfo CzxpItemUIInfoT(const GUID& type, const GUID& itemGuid = {},
                                               ItemRole role = ItemRole::Primary) noexcept
{
    return {type, itemGuid, role, [](IUnknown* outer) -> NewItemUI {
                CQZComPolyObject<T>* object = nullptr;
                ThrowIfFailed(CQZComPolyObject<T>::CreateInstance(outer, &object));
                return {object, object->Contained()};
            }};
}
