#include "uixml/model/definition_base.h"

#include "uixml/model/item_values.h"

namespace qz::wdr::uixml
{

namespace
{

int Compare(std::int32_t left, std::int32_t right)
{
    return (left > right) - (left < right);
}

} // namespace

int DefinitionBase::CompareByOrder(const DefinitionBase& other, ISysItemProperties* item) const
{
    if (order != other.order)
        return Compare(order, other.order);
    if (const int precedence = CompareByWeight(other, item))
        return -precedence;
    return Compare(position, other.position);
}

int DefinitionBase::CompareByWeight(const DefinitionBase& other, ISysItemProperties* item) const
{
    // Definitions of one expert tie without a look at the item.
    if (weight != other.weight || itemExpert.View() == other.itemExpert.View())
        return Compare(weight, other.weight);
    return Compare(GetExpertWeight(item), other.GetExpertWeight(item));
}

std::int32_t DefinitionBase::GetExpertWeight(ISysItemProperties* item) const
{
    return FindExpertWeight(item, itemExpert).value_or(LowestWeight);
}

void DefinitionBase::CopyPresentation(const DefinitionBase& other)
{
    itemId = other.itemId;
    itemExpert = other.itemExpert;
    weight = other.weight;
    order = other.order;
    position = other.position;
}

bool CompareDefinitionsByOrder(const DefinitionBase& a, const DefinitionBase& b, ISysItemProperties* item)
{
    return a.CompareByOrder(b, item) < 0;
}

} // namespace qz::wdr::uixml
