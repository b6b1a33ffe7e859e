// Within one property or parameter the first range counts, and the last format and the last scale.

#include "uixml/parser/parse_context.h"

#include <utility>

namespace qz::wdr::uixml
{

void ParseContext::ClearFormatAndRange()
{
    m_range.Reset();
    m_format.Reset();
    m_scale.Reset();
    m_valueMap.entries.clear();
}

IntrusivePtr<IFormatInfo> ParseContext::TakeFormat()
{
    return MakeIntrusive<AggregateFormatInfo>(std::exchange(m_valueMap, {}), std::move(m_format), std::move(m_scale));
}

// Null when the range is to be ignored.
template <class Range>
Range* ParseContext::StartRange()
{
    if (m_range)
        return nullptr;
    const auto range = MakeIntrusive<Range>();
    m_range = range;
    return range.Get();
}

void ParseContext::StartNumberFormat(const Attributes& attributes)
{
    auto format = MakeIntrusive<NumberFormatInfo>();
    format->units = attributes.Display("units");
    format->width = attributes.Signed("width", NumberFormatInfo::NotGiven);
    format->padding = attributes.Signed("padding", NumberFormatInfo::NotGiven);
    format->precision = attributes.Signed("precision", NumberFormatInfo::NotGiven);
    m_format = std::move(format);
}

void ParseContext::StartByteFormat(const Attributes& attributes)
{
    auto format = MakeIntrusive<ByteFormatInfo>();
    format->sourceUnits = attributes.Display("sourceunits");
    m_format = std::move(format);
}

void ParseContext::StartLinearScale(const Attributes& attributes)
{
    auto scale = MakeIntrusive<LinearScale>();
    scale->slope = attributes.Real("slope", scale->slope);
    scale->offset = attributes.Real("offset", scale->offset);
    m_scale = std::move(scale);
}

void ParseContext::StartMap(const Attributes& attributes)
{
    m_valueMap.Insert(attributes.Display("value"), attributes.Display("caption"));
}

void ParseContext::StartArrayOptions(const Attributes& attributes)
{
    if (auto* range = StartRange<AttributeListRangeInfo>())
    {
        range->sysAttr = attributes.Unsigned("sysattr");
        range->countAttr = attributes.Unsigned("count");
    }
}

void ParseContext::StartBitSetOptions(const Attributes& attributes)
{
    if (auto* range = StartRange<BitSetRangeInfo>())
    {
        range->sysAttr = attributes.Unsigned("sysattr");
        range->index = attributes.Unsigned("index");
    }
}

void ParseContext::StartStringListOptions(const Attributes& attributes)
{
    if (auto* range = StartRange<DelimitedListRangeInfo>())
    {
        range->sysAttr = attributes.Unsigned("sysattr");
        range->index = attributes.Unsigned("index");
        range->separator = attributes.Identifier("separator");
    }
}

void ParseContext::StartConstOptions(const Attributes&)
{
    StartRange<ConstOptionsRangeInfo>();
}

void ParseContext::EndConstOptions()
{
    if (auto* range = dynamic_cast<ConstOptionsRangeInfo*>(m_range.Get()))
        range->options.swap(m_options);
    m_options.clear();
}

void ParseContext::StartOption(const Attributes& attributes)
{
    m_options.push_back(attributes.Display("value"));
}

void ParseContext::StartMinMaxRange(const Attributes& attributes)
{
    auto* range = StartRange<MinMaxRangeInfo>();
    if (!range)
        return;

    if (attributes.Find("min"))
        range->min = attributes.Real("min");
    else
        range->minAttr = attributes.Unsigned("minattr");

    if (attributes.Find("max"))
        range->max = attributes.Real("max");
    else
        range->maxAttr = attributes.Unsigned("maxattr");
}

} // namespace qz::wdr::uixml
