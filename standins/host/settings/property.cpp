#include "standins/host/settings/property.h"

#include "standins/host/core/text.h"
#include "sysitem/item_attributes.h"

#include <algorithm>
#include <ranges>

namespace standin::settings
{
namespace
{

constexpr std::pair<std::wstring_view, PropertyType> TypeNames[] = {
    {L"bool", PropertyType::Bool},     {L"int", PropertyType::Int32}, {L"uint", PropertyType::UInt32},
    {L"double", PropertyType::Double}, {L"guid", PropertyType::Guid}, {L"timestamp", PropertyType::Time},
};

// A limit that a document leaves out arrives as the smallest or the largest positive double.
constexpr double NoLowerLimitBelow = 1e-300;
constexpr double NoUpperLimitAbove = 1e300;

// An expert's position among the device's experts takes the place of the index.
AttributeId AttributeOf(const XmlElement& element, ISysItem& device)
{
    const UINT32 experts = element.Has(L"sysexpert") ? ReadCount(device, attr::ExpertCount) : 0;
    for (UINT32 i = 0; i < experts; ++i)
    {
        if (const auto name = ReadValue(device, attr::ExpertName + i); name && Matches(*name, element[L"sysexpert"]))
            return element.Id(L"sysattr") + i;
    }
    return element.Id(L"sysattr") + element.Id(L"index");
}

} // namespace

Property::Property(const XmlElement& element, ISysItem& device)
    : m_element(element), m_device(device), m_format(element), m_id(AttributeOf(element, device))
{
}

PropertyType Property::Type() const
{
    if (const auto type = ItemAttributes(&m_device).Type(m_id); type && *type != PropertyType::None)
        return *type;
    const auto declared = std::ranges::find(TypeNames, m_element[L"type"], [](const auto& row) { return row.first; });
    return declared != std::end(TypeNames) ? declared->second : PropertyType::String;
}

std::optional<Value> Property::Read(UINT32 row) const
{
    std::optional<Value> value = ReadValue(m_device, m_id + row);
    if (value && m_element.Has(L"undefinedif") && Matches(*value, m_element[L"undefinedif"]))
        return std::nullopt;
    return value;
}

std::vector<Value> Property::Options() const
{
    if (Type() == PropertyType::Bool)
        return m_element.Child(L"map") ? std::vector<Value>{false, true} : std::vector<Value>();

    std::vector<Value> options;
    if (const XmlElement* list = m_element.Child(L"arrayoptions"))
    {
        for (UINT32 i = 0, count = ReadCount(m_device, list->Id(L"count")); i < count; ++i)
        {
            if (const auto value = ReadValue(m_device, list->Id(L"sysattr") + i); value && TypeOf(*value) == Type())
                options.push_back(*value);
        }
    }
    for (const std::wstring& text : OptionTexts())
    {
        if (const std::optional<Value> value = ParseValue(Type(), text))
            options.push_back(*value);
    }
    return options;
}

std::vector<std::wstring> Property::OptionTexts() const
{
    const auto source = [&](const XmlElement& range) { return range.Id(L"sysattr") + range.Id(L"index"); };

    std::vector<std::wstring> texts;
    if (const XmlElement* fixed = m_element.Child(L"constoptions"))
    {
        for (const XmlElement& option : fixed->children)
            texts.push_back(option[L"value"]);
    }
    else if (const XmlElement* bitSet = m_element.Child(L"bitsetoptions"))
    {
        const ItemAttributes attributes(&m_device);
        const UINT32 bits = attributes.U32(source(*bitSet)).value_or(attributes.I32(source(*bitSet)).value_or(0));
        for (UINT32 bit = 1; bit != 0; bit <<= 1)
        {
            if (bits & bit)
                texts.push_back(std::to_wstring(bit));
        }
    }
    else if (const XmlElement* list = m_element.Child(L"stringlistoptions"))
    {
        const WideString joined = ItemAttributes(&m_device).String(source(*list)).value_or(WideString());
        const std::wstring separator = list->Has(L"separator") ? (*list)[L"separator"] : L",";
        for (const auto piece : joined.View() | std::views::split(separator))
            texts.emplace_back(piece.begin(), piece.end());
    }
    else if (!m_element.Child(L"arrayoptions") && !m_element.Child(L"minmaxrange"))
    {
        for (const XmlElement* entry : m_element.Children(L"map"))
            texts.push_back((*entry)[L"value"]);
    }
    return texts;
}

Property::Limits Property::ReadLimits() const
{
    const XmlElement* range = m_element.Child(L"minmaxrange");
    if (!range)
        return {};

    Limits limits{range->Has(L"minattr") ? ReadNumber(m_device, range->Id(L"minattr")) : range->Number(L"min"),
                  range->Has(L"maxattr") ? ReadNumber(m_device, range->Id(L"maxattr")) : range->Number(L"max")};
    if (limits.highest > NoUpperLimitAbove)
        limits.highest.reset();
    return limits;
}

std::wstring Property::RangeText() const
{
    const auto [lowest, highest] = ReadLimits();
    const std::wstring upper = highest ? m_format.ShowExactly(*highest) : L"";
    if (!lowest)
        return highest ? L"at most " + upper : L"";
    if (*lowest > 0 && *lowest < NoLowerLimitBelow)
        return L"above " + m_format.ShowExactly(0) + (highest ? L", at most " + upper : L"");
    return highest ? m_format.ShowExactly(*lowest) + L" to " + upper : L"at least " + m_format.ShowExactly(*lowest);
}

Entry Property::Accept(const std::wstring& text) const
{
    const PropertyType type = Type();
    if (type == PropertyType::Bool)
        return AcceptOption({true, false}, text);
    if (const std::vector<Value> options = Options(); !options.empty())
        return AcceptOption(options, text);

    const std::optional<Value> value = m_format.FromEditText(type, text);
    const std::optional<double> number = value ? AsNumber(*value) : std::nullopt;
    const auto [lowest, highest] = ReadLimits();
    if (value && (!number || (*number >= lowest.value_or(*number) && *number <= highest.value_or(*number))))
        return {value};

    std::wstring wanted = L"Enter a number";
    if (type != PropertyType::Double && m_element.Child(L"linearscale"))
        wanted += L" in steps of " +
                  ValueFormat(XmlElement()).ShowExactly(m_element.Child(L"linearscale")->Number(L"slope").value_or(1));
    else if (type != PropertyType::Double)
        wanted = L"Enter a whole number";

    std::wstring range = RangeText();
    if (range.empty() && type == PropertyType::UInt32)
        range = L"at least " + m_format.ShowExactly(0);
    if (const std::wstring units = m_format.Units(); !range.empty())
        wanted += L": " + range + (units.empty() ? L"" : L' ' + units);
    return {.complaint = wanted + L'.'};
}

// Captions come first, since one may read like another option's value.
Entry Property::AcceptOption(const std::vector<Value>& options, const std::wstring& text) const
{
    std::wstring captions;
    for (const Value& option : options)
    {
        const std::wstring caption = m_format.Show(option);
        if (EqualsIgnoringCase(caption, text))
            return {option};
        captions += (captions.empty() ? L"" : L", ") + caption;
    }

    const auto found = std::ranges::find_if(options, [&](const Value& option) { return Matches(option, text); });
    return found != options.end() ? Entry{*found} : Entry{.complaint = L"Choose one of: " + captions + L'.'};
}

} // namespace standin::settings
