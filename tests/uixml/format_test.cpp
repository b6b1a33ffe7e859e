/*
 * Checks the text that a property's format makes of an attribute's value. Format stores the value
 * in a new item and sends it through a property parsed from the given XML; ExpectTexts does this
 * for a table of examples and compares the texts. The tests go from plain values through digits,
 * byte sizes, captions and scales to extreme numbers, the user's separators and input that has to
 * throw.
 */
#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/date_time.h"
#include "tests/uixml/decimal_comma.h"
#include "tests/uixml/documents.h"

#include <bit>
#include <cmath>

namespace
{

std::string Format(const std::string& children, const FakeItem::Value& value, ForDisplay forDisplay = ForDisplay::Yes)
{
    FakeItem item{{1, value}};
    // The property names no attribute; the 1 passed here selects the value. The view is copied
    // into a string before the temporary it points into is destroyed.
    return std::string(ParseProperty("", children)->format->FormatItemAttribute(&item, 1, forDisplay).View());
}

struct Example
{
    const char* children;
    FakeItem::Value value;
    const char* text;
};

void ExpectTexts(std::initializer_list<Example> examples)
{
    for (const Example& example : examples)
        EXPECT_EQ(Format(example.children, example.value), example.text) << example.children;
}

} // namespace

TEST(Format, ShowsPlainValuesByTheirType)
{
    ExpectTexts({{"", true, "True"},
                 {"", -7, "-7"},
                 {"", 4294967295U, "4294967295"},
                 {"", 1.5, "1.500000"},
                 {"", L"Gr\u00FCn", "Gr\u00FCn"},
                 {"", IID_ISysItem, "{3E2F201D-CABE-466F-93AE-502244C18DDE}"}});

    const SysTime time{{0, 0, 0xE0000000, 0}};
    // The expected text is computed from the same 128 or fewer bits read as an AbsTime; bit_cast
    // demands that both types have the same size.
    EXPECT_EQ(Format("", time),
              Utf8String(qz::pkw::osdep::AbsTimeToString(std::bit_cast<qz::pkw::AbsTime>(time))).View());
}

TEST(Format, ShowsNumbersWithTheDigitsAskedFor)
{
    // A width counts digits and overrides precision and padding: 1.23456 becomes 1.23, but
    // 123456.0 keeps all digits before the point. Padding fills the part before the point with
    // zeros and includes the sign, hence 005.0 and -05.0. With no attributes a double keeps up to
    // six decimals, loses trailing zeros and retains at least one decimal.
    ExpectTexts({{"<numberformat width='3'/>", 123.456, "123"},
                 {"<numberformat width='3'/>", 123456.0, "123456"},
                 {"<numberformat width='3' precision='5' padding='5'/>", 1.23456, "1.23"},
                 {"<numberformat width='3'/>", 0.0123, "0.012"},
                 {"<numberformat width='3'/>", 0.0, "0.00"},
                 {"<numberformat width='4'/>", 42, "0042"},
                 {"<numberformat padding='3' precision='1'/>", 5.0, "005.0"},
                 {"<numberformat padding='3' precision='1'/>", -5, "-05.0"},
                 {"<numberformat precision='2' units='kHz'/>", 5U, "5.00kHz"},
                 {"<numberformat/>", 2.0, "2.0"},
                 {"<numberformat/>", 2.25, "2.25"},
                 {"<numberformat/>", 1.23456789, "1.234568"},
                 {"<numberformat/>", 2, "2"},
                 {"<numberformat/>", IID_ISysItem, "0.0"}});
}

TEST(Format, ShowsSizesInTheUnitThatSuits)
{
    const char* bytes = "<byteformat sourceunits='Bytes'/>";
    // Units are 1024 apart, yet the next one is used from about 1000 on: 999 stays in bytes, while
    // 1001 / 1024 is shown as 0.98 KB. Sizes get three digits, so 99.95 TB is rounded to 100 TB.
    // An unknown source unit yields a number without a unit.
    ExpectTexts({{bytes, 999, "999 bytes"},
                 {bytes, 1001U, "0.98 KB"},
                 {bytes, 1536000, "1.46 MB"},
                 {bytes, 5.0 * 1024 * 1024 * 1024, "5.00 GB"},
                 {"<byteformat sourceunits='kb'/>", 20480, "20.0 MB"},
                 {"<byteformat sourceunits='mb'/>", 99.95 * 1024 * 1024, "100 TB"},
                 {"<byteformat sourceunits='words'/>", 12, "12.0"}});
}

TEST(Format, PrefersACaptionAndOtherwiseScales)
{
    // Map values are compared by the type of the attribute: -1 matches an unsigned 4294967295,
    // "1.50" matches 1.5, and text ignores case. A match ends the formatting, so the slope next to
    // "Half" has no effect. Scaling multiplies first and then adds: 1.25 * 2 + 1 = 3.5. A whole
    // result from an integer stays an integer, even beyond 32 bits; 3 * 0.5 does not and gets six
    // decimals.
    ExpectTexts({{"<map value='0' caption='Off'/><map value='1' caption='On'/>", 1, "On"},
                 {"<map value='-1' caption='All'/>", 4294967295U, "All"},
                 {"<map value='1.50' caption='Half'/><linearscale slope='2'/>", 1.5, "Half"},
                 {"<map value='auto' caption='Automatic'/>", L"AUTO", "Automatic"},
                 {"<map value='false' caption='No'/>", false, "No"},
                 {"<map value='false' caption='No'/>", true, "True"},
                 {"<linearscale slope='0.5'/>", 3, "1.500000"},
                 {"<linearscale slope='0.5'/>", 4, "2"},
                 {"<linearscale offset='-10'/>", 4U, "-6"},
                 {"<linearscale slope='2'/>", 2000000000U, "4000000000"},
                 {"<linearscale slope='1000'/><numberformat precision='0'/>", 2000000000, "2000000000000"},
                 {"<linearscale slope='2' offset='1'/><numberformat units=' V'/>", 1.25, "3.5 V"}});
}

TEST(Format, GivesThePlainValueWhenItIsNotForDisplay)
{
    const std::string all =
        "<map value='5' caption='Five'/><linearscale slope='2'/><numberformat precision='2' units='V'/>";
    // Caption, scale and units are left out, but the precision still applies.
    EXPECT_EQ(Format(all, 5, ForDisplay::No), "5.00");
    EXPECT_EQ(Format(all, 5.0, ForDisplay::No), "5.00");
    EXPECT_EQ(Format("<byteformat sourceunits='kb'/>", 5, ForDisplay::No), "5.000000");
}

TEST(Format, CutsNoNumberAndEndsForAnyValueOrSetting)
{
    ExpectTexts({{"<numberformat precision='1'/>", std::ldexp(1.0, 120), "1329227995784915872903807060280344576.0"},
                 {"<numberformat width='3' units=' V'/>", HUGE_VAL, "inf V"},
                 {"<numberformat padding='8'/>", -HUGE_VAL, "-inf"},
                 {"<numberformat width='3'/>", std::nan(""), "nan"},
                 {"<byteformat sourceunits='kb'/>", HUGE_VAL, "inf"},
                 {"<linearscale slope='1e308'/>", 10, "inf"}});

    // Such settings must not lead to a text of two billion characters. How many digits come out is
    // left open; the text only has to read back as the same number.
    EXPECT_EQ(std::stod(Format("<numberformat padding='2147483647' precision='2147483647'/>", 1.5)), 1.5);
    EXPECT_EQ(std::stod(Format("<numberformat width='2147483647'/>", 1e-300)), 1e-300);
}

TEST(Format, OnlyPlainNumbersAndSizesFollowTheUsersSeparators)
{
    // A named object keeps the separators changed until the end of the test; a temporary would
    // restore them at once.
    const DecimalComma german;
    ExpectTexts({{"", 1234.5, "1.234,500000"},
                 {"<byteformat sourceunits='kb'/>", 1536, "1,50 MB"},
                 {"<numberformat/>", 1234.125, "1234.125"}});
}

TEST(Format, ThrowsForAFailedReadAndForAMapValueOfTheWrongKind)
{
    // The error code of the failed read has to come through the formatting unchanged.
    EXPECT_EQ(HostCall([] { Format("", FakeItem::Unreadable{PropertyType::Double, E_ACCESSDENIED}); }), E_ACCESSDENIED);
    EXPECT_THROW(Format("<map value='high'/>", 1.0), exceptions::UnableToConvert);
    // A map value for a boolean has to be a word such as "false"; the digit 1 does not convert.
    EXPECT_THROW(Format("<map value='1'/>", true), exceptions::UnableToConvert);
}
