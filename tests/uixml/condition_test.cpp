/*
 * Checks how conditions and bindings parsed from XML are evaluated for an item, written back as
 * XML, and dropped when their content is unusable. A condition is parsed inside a binding and
 * taken from the first one in the resulting list. The tests that evaluate use the attributes from
 * MakeItem, which cover several value types, a list with a gap and an attribute whose read fails.
 */
#include "qz/pkw/exception.h"
#include "tests/uixml/documents.h"

namespace
{

IntrusivePtr<LogicElement> ParseCondition(const std::string& condition)
{
    return ParseBindingList("<binding>" + condition + "</binding>").at(0)->condition;
}

FakeItem MakeItem()
{
    // Attributes 10 to 13 serve as list lengths of different types and sizes. The list at 20 has
    // no entry at 21, and the one at 100 has its only entry just past the longest list allowed.
    return {{1, true},
            {2, -5},
            {3, 4294967295U},
            {4, 1.0},
            {5, IID_ISysItem},
            {6, L"Gr\u00FCn"},
            {10, 3},
            {11, 2U},
            {12, 2.0},
            {13, INT32_MAX},
            {20, L"a"},
            {22, L"c"},
            {23, L"d"},
            {100 + attr::MaxListLength, L"a"},
            {30, FakeItem::Unreadable{PropertyType::Int32, E_ACCESSDENIED}}};
}

} // namespace

TEST(Condition, ComparesByTheTypeOfTheAttribute)
{
    // With a count, eq searches a list whose length is the value of the count attribute, and index
    // plays no part. Count 10 means 3 entries, 20 to 22, so "c" is found across the gap and "d" at
    // 23 is not. A length that is a double, absent or too large matches nothing. Without a count,
    // index is added to sysattr, so 1 + 1 reads attribute 2. An unsigned 4294967295 equals -1, and
    // has ignores its index.
    const std::pair<const char*, bool> cases[] = {
        {"<eq sysattr='1' value='TRUE'/>", true},
        {"<eq sysattr='1' value='false'/>", false},
        {"<eq sysattr='1' index='1' value='-5'/>", true},
        {"<eq sysattr='2' value='5'/>", false},
        {"<eq sysattr='3' value='-1'/>", true},
        {"<eq sysattr='4' value='1'/>", true},
        {"<eq sysattr='4' value='1.0001'/>", false},
        {"<eq sysattr='5' value='{3E2F201D-CABE-466F-93AE-502244C18DDE}'/>", false},
        {"<eq sysattr='6' value='GR\u00DCN'/>", true},
        {"<eq sysattr='6' value='Gr'/>", false},
        {"<eq sysattr='99' value=''/>", false},
        {"<eq sysattr='30' value='0'/>", false},
        {"<eq sysattr='20' index='9' count='10' value='c'/>", true},
        {"<eq sysattr='20' count='10' value='d'/>", false},
        {"<eq sysattr='20' count='11' value='a'/>", true},
        {"<eq sysattr='20' count='12' value='a'/>", false},
        {"<eq sysattr='20' count='3' value='a'/>", false},
        {"<eq sysattr='20' count='99' value='a'/>", false},
        {"<eq sysattr='100' count='13' value='a'/>", false},
        {"<has sysattr='1' index='98'/>", true},
        {"<has sysattr='30'/>", true},
        {"<has sysattr='99'/>", false},
        {"<and><has sysattr='1'/><not><has sysattr='99'/></not></and>", true},
        {"<and><has sysattr='99'/><has sysattr='1'/></and>", false},
        {"<or><has sysattr='1'/><has sysattr='99'/></or>", true},
        {"<or><and/><has sysattr='99'/></or>", false},
    };
    FakeItem item = MakeItem();
    for (const auto& [condition, holds] : cases)
        EXPECT_EQ(ParseCondition(condition)->Evaluate(&item), holds) << condition;

    // The 10 is handed down through or and both nots to eq, which then compares attribute 10,
    // whose value is 3, and not its own 99, which the item lacks.
    EXPECT_TRUE(ParseCondition("<or><not><not><eq sysattr='99' value='3'/></not></not></or>")->Evaluate(&item, 10));
}

TEST(Condition, ThrowsWhenItCannotDecide)
{
    FakeItem item = MakeItem();
    EXPECT_THROW(ParseCondition("<has/>")->Evaluate(nullptr), exceptions::InvalidArgument);
    EXPECT_THROW(ParseCondition("<eq sysattr='1' value='yes'/>")->Evaluate(&item), exceptions::UnableToConvert);
    EXPECT_THROW(ParseCondition("<eq sysattr='4' value='one'/>")->Evaluate(&item), exceptions::UnableToConvert);
    // A failed read of the list length comes out as its error code, whereas a failed read of the
    // compared value itself just does not match.
    EXPECT_EQ(HostCall([&] { ParseCondition("<eq sysattr='30' count='10'/>")->Evaluate(&item); }), E_ACCESSDENIED);
}

TEST(Condition, HoldsItsChildrenLastFirst)
{
    // The empty or disappears from the result, while the eq without attributes stays and is
    // written with its defaults.
    EXPECT_EQ(XmlOf(*ParseCondition("<and><has sysattr='1'/><and><has sysattr='2'/></and><or/><eq/></and>")),
              "<and><eq sysattr='0' index='0' count='0' value='' /><and><has sysattr='2' index='0' /></and>"
              "<has sysattr='1' index='0' /></and>");
    EXPECT_EQ(XmlOf(*ParseCondition("<not><has sysattr='1'/><has sysattr='2'/></not>")),
              "<has sysattr='1' index='0' />");
}

TEST(Binding, NeedsItsExpertAtAnyPositionAndItsCondition)
{
    FakeItem item = MakeItem();
    item.AddExpert(L"first", 0).AddExpert(L"second", 0);

    // Binding a finds its expert at position 1, without regard to case. Binding f asks for neither
    // an expert nor a condition and applies to no item.
    auto bindings = ParseBindingList("<binding id='a' sysexpert='SECOND'/><binding id='b' sysexpert='third'/>"
                                     "<binding id='c' sysexpert='first'><has sysattr='1'/></binding>"
                                     "<binding id='d' sysexpert='first'><has sysattr='99'/></binding>"
                                     "<binding id='e' sysexpert='third'><has sysattr='1'/></binding><binding id='f'/>");
    std::erase_if(bindings, [&](const auto& binding) { return !binding->AppliesTo(&item); });
    EXPECT_EQ(IdsOf(bindings), "a c ");
}

TEST(Binding, IsDroppedForAConditionThatCannotBeTrustedAndLeavesNothingToTheNext)
{
    // An unknown element is skipped with all it contains, so it does no harm. A second condition,
    // a not without a child, or a not with two children inside another element costs the whole
    // binding. An empty and counts as no child, which is why it does not fill a not.
    const std::pair<const char*, bool> cases[] = {
        {"<future/>", true},
        {"<x:f xmlns:x='urn:x'><future/></x:f><has/>", true},
        {"<has/><has/><future/>", false},
        {"<not/>", false},
        {"<not><and/></not>", false},
        {"<and><has/><not/></and>", false},
        {"<or><not><has/><has/></not></or>", false},
    };
    for (const auto& [content, stays] : cases)
    {
        const auto bindings =
            ParseBindingList("<binding id='a' sysexpert='e'>" + std::string(content) + "</binding><binding id='b'/>");
        EXPECT_EQ(IdsOf(bindings), stays ? "a b " : "b ") << content;
        // Binding b has no content, so a condition found here would be a leftover from a.
        EXPECT_FALSE(bindings.back()->condition) << content;
    }
}

TEST(Binding, ThoseBeforeAnXmlErrorStayButNoneBeforeAnException)
{
    // Both calls add to the same list. In the first, a is complete when the error comes and b is
    // not. In the second, the number too large for an attribute throws, and c is not added
    // although it was complete; a stays from the first call.
    PointerList<Binding> bindings;
    EXPECT_EQ(ParseBindings("<all><binding id='a'/><binding id='b'>", bindings), UixmlResult::MalformedDocument);
    EXPECT_THROW(ParseBindings("<all><binding id='c'/><has sysattr='99999999999'/></all>", bindings),
                 exceptions::UnableToConvert);
    EXPECT_EQ(IdsOf(bindings), "a ");
}
