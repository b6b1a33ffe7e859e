/*
 * Checks how an attribute's value becomes text and how text is escaped for XML. TextOf puts one
 * value under attribute 1 of a fake item, asks for its type and then for its text, so each
 * expectation covers both steps.
 */
#include "qz/pkw/osdep/date_time.h"
#include "sysitem/attribute_value.h"
#include "sysitem/xml_escape.h"
#include "tests/support/fake_item.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{

std::wstring TextOf(const FakeItem::Value& value)
{
    FakeItem item{{1, value}};
    return std::wstring(ItemAttributeValueToText(item, 1, ReadAttributeType(item, 1)).View());
}

} // namespace

TEST(AttributeText, FollowsTheType)
{
    EXPECT_EQ(TextOf(true), L"1");
    EXPECT_EQ(TextOf(-1), L"-1");
    EXPECT_EQ(TextOf(4294967295U), L"4294967295");
    EXPECT_EQ(TextOf(1234.5), L"1234.500000");
    EXPECT_EQ(TextOf(IID_ISysItem), L"{3E2F201D-CABE-466F-93AE-502244C18DDE}");
    EXPECT_EQ(TextOf(L"a<b"), L"a<b");
    // A time shows as four hexadecimal words without leading zeros, so 10 becomes A and 255
    // becomes FF.
    EXPECT_EQ(TextOf(SysTime{{1, 2, 10, 255}}), L"1 2 A FF");
}

TEST(AttributeText, ShowsHugeAndNonFiniteNumbersWhole)
{
    EXPECT_EQ(TextOf(std::ldexp(1.0, 200)), L"1606938044258990275541962092341162602522202993782792835301376.000000");
    EXPECT_EQ(TextOf(-HUGE_VAL), L"-inf");
    EXPECT_EQ(TextOf(std::nan("")), L"nan");
}

TEST(AttributeText, ThrowsTheResultOfAFailedRead)
{
    // A known type passes on the read's own error, while type 8 gives E_FAIL in its place.
    EXPECT_EQ(HostCall([] { TextOf(FakeItem::Unreadable{PropertyType::Time, E_ACCESSDENIED}); }), E_ACCESSDENIED);
    EXPECT_EQ(HostCall([] { TextOf(FakeItem::Unreadable{PropertyType{8}, E_ACCESSDENIED}); }), E_FAIL);
}

TEST(AttributeText, TakesTheTimeFromItsFieldsWhenTheItemHasNothingBetter)
{
    FakeItem item;
    item.dateTime = {2020, 6, 15, 12, 30, 45};
    EXPECT_EQ(ReadAttributeTime(item, 1), DateTimeFieldsToAbsTime(2020, 6, 15, 12, 30, 45));
    item.dateTime->year = 1903;
    EXPECT_STREQ(ItemAttributeValueToText(item, 1, PropertyType::Time).Data(), L"0 0 0 0");
}

TEST(XmlEscape, EscapesMarkupOnceAndReplacesWhatXmlCannotCarry)
{
    // Positions count in the escaped text: the escaped less-than sign fills 0 to 3, so the first
    // question mark is at 4. The face is two UTF-16 units and gets two marks, at 34 and 35.
    std::vector<std::uint32_t> replaced;
    EXPECT_STREQ(XmlEscape(L"<\x01&amp;\"'>\t\r\n\u00E4\U0001F600\xFFFE", &replaced).Data(),
                 L"&lt;?&amp;amp;&quot;&apos;&gt;\t\r\n\u00E4???");
    EXPECT_THAT(replaced, testing::ElementsAre(4, 34, 35, 36));
}
