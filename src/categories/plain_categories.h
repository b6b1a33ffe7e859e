#pragma once

#include "categories/remote_category.h"
#include "sdk/item_ids.h"
#include "sdk/shared_resources.h"

// A category that adds nothing to its base but its identity.
template <const CategoryIdentity& Row, class Base = CzxZvxCategory>
class PlainCategory : public Base
{
public:
    PlainCategory() : Base(Row) {}
};

inline constexpr CategoryIdentity DataIdentity{
    .nameId = IDS_CATEGORY_DATA,
    .iconId = SharedIcon::Data,
    .openIconId = SharedIcon::DataOpen,
    .category = CategoryId::Data,
    .createNewKey = CategoryId::Data,
    .createNewClass = "{2914C7E3-7E51-4857-8CC0-A6064B406F76}"_guid,
    .helloPageId = IDR_HELLO_DATA,
    .helpPageId = IDS_PAGE_DATA,
};

inline constexpr CategoryIdentity HistoricalIdentity{
    .nameId = IDS_CATEGORY_HISTORICAL,
    .iconId = SharedIcon::Historical,
    .openIconId = SharedIcon::HistoricalOpen,
    .category = CategoryId::Historical,
    .createNewKey = CategoryId::Historical,
    .createNewClass = "{DB0B6DC6-4B48-4DA2-9E8A-845585DE4BBE}"_guid,
    .helloPageId = IDR_HELLO_HISTORICAL,
    .helpPageId = IDS_PAGE_HISTORICAL,
};

inline constexpr CategoryIdentity IviIdentity{
    .nameId = IDS_CATEGORY_IVI,
    .iconId = SharedIcon::Ivi,
    .openIconId = SharedIcon::IviOpen,
    .category = CategoryId::Ivi,
    .createNewKey = CategoryId::Ivi,
    .createNewClass = "{B5DBFF19-0C7F-43D3-BF59-E999FA12A94C}"_guid,
    .helloPageId = IDR_HELLO_IVI,
    .helpPageId = IDS_PAGE_IVI,
};

inline constexpr CategoryIdentity ScalesIdentity{
    .nameId = IDS_CATEGORY_SCALES,
    .iconId = SharedIcon::Scales,
    .openIconId = SharedIcon::ScalesOpen,
    .category = CategoryId::Scales,
    .createNewKey = CategoryId::Scales,
    .createNewClass = "{2CFE91F2-EF48-4DF5-AE8F-E02980C1CFE3}"_guid,
    .helloPageId = IDR_HELLO_SCALES,
    .helpPageId = IDS_PAGE_SCALES,
};

inline constexpr CategoryIdentity RemoteDataIdentity{
    .nameId = IDS_CATEGORY_DATA,
    .iconId = SharedIcon::Data,
    .openIconId = SharedIcon::DataOpen,
    .category = CategoryId::Data,
    .createNewKey = CategoryId::RemoteData,
    .createNewClass = "{43DC757E-5A98-45EC-B633-377DC443C1C6}"_guid,
    .helloPageId = IDR_HELLO_REMOTE_DATA,
    .helpFormatId = IDS_HELP_URL_REMOTE,
    .helpPageId = IDS_PAGE_REMOTE_DATA,
};

inline constexpr CategoryIdentity RemoteScalesIdentity{
    .nameId = IDS_CATEGORY_SCALES,
    .iconId = SharedIcon::Scales,
    .openIconId = SharedIcon::ScalesOpen,
    .category = CategoryId::Scales,
    .createNewKey = CategoryId::RemoteScales,
    .createNewClass = "{28B0C7C8-B204-4C8C-80A2-406C4FA46B1F}"_guid,
    .helloPageId = IDR_HELLO_REMOTE_SCALES,
    .helpFormatId = IDS_HELP_URL_REMOTE,
    .helpPageId = IDS_PAGE_REMOTE_SCALES,
};

using CzxDataCategory = PlainCategory<DataIdentity>;
using CzxHistoricalCategory = PlainCategory<HistoricalIdentity>;
using CzxIVICategory = PlainCategory<IviIdentity>;
using CzxScaleCategory = PlainCategory<ScalesIdentity>;
using CzxRemoteDataCategory = PlainCategory<RemoteDataIdentity, CzxRemoteCategory>;
using CzxRemoteScaleCategory = PlainCategory<RemoteScalesIdentity, CzxRemoteCategory>;
