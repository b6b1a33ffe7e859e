#pragma once

#include "uixml/model/model_object.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace qz::wdr::uixml
{

inline constexpr std::int32_t LowestWeight = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t LastPlace = std::numeric_limits<std::int32_t>::max();

// What every definition has: its name, where it was declared, and how it ranks.
struct DefinitionHeader
{
    NarrowString id{};
    NarrowString itemId{};     // of the item definition that declared it
    NarrowString itemExpert{}; // of that item definition; empty for commands and messages
    std::int32_t weight = LowestWeight;
    std::int32_t order = LastPlace;
    std::int32_t position = LastPlace; // in its document
};

class DefinitionBase : public ModelObject, public DefinitionHeader
{
public:
    explicit DefinitionBase(DefinitionHeader header = {}) : DefinitionHeader(std::move(header)) {}

    // Negative when this is shown first: by order, then the larger weight and expert weight, then position.
    int CompareByOrder(const DefinitionBase& other, ISysItemProperties* item) const;

    // Positive when this outranks the other in a merge: by weight, then expert weight.
    int CompareByWeight(const DefinitionBase& other, ISysItemProperties* item) const;

    // The weight that the item gives to itemExpert; LowestWeight when it has no such expert.
    std::int32_t GetExpertWeight(ISysItemProperties* item) const;

    // Copies the header, except for the id.
    void CopyPresentation(const DefinitionBase& other);
};

bool CompareDefinitionsByOrder(const DefinitionBase& a, const DefinitionBase& b, ISysItemProperties* item);

} // namespace qz::wdr::uixml
