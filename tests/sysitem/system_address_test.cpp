/*
 * Checks that an address text is split into kind, scheme, host and port, and written back in one
 * settled form. The first test sees the port only through the written text. A text that cannot be
 * used does not throw; it becomes an Invalid address that keeps the text.
 */
#include "sysitem/system_address.h"

#include <gtest/gtest.h>

TEST(SystemAddress, ReadsAndWritesEveryForm)
{
    using enum AddressKind;
    using Scheme = AddressScheme;
    const struct
    {
        const wchar_t* text;
        AddressKind kind;
        AddressScheme scheme;
        const wchar_t* host;
        bool prefixGiven;
        // A port of 0 is left out, and a system file ends in one pair of slashes, whether or not
        // the input had it.
        const wchar_t* written;
    } cases[] = {
        {L"", Local, Scheme::None, L"localhost", false, L"//localhost"},
        {L"system://127.0.0.1", Local, Scheme::None, L"localhost", true, L"//localhost"},
        {L"system://192.0.2.1", Remote, Scheme::None, L"192.0.2.1", true, L"//192.0.2.1"},
        {L"//192.0.2.1:0", Remote, Scheme::None, L"192.0.2.1", false, L"//192.0.2.1"},
        {L"192.0.2.1", Remote, Scheme::None, L"192.0.2.1", false, L"//192.0.2.1"},
        {L"http://127.0.0.1:8080", Remote, Scheme::Http, L"127.0.0.1", true, L"http://127.0.0.1:8080"},
        {L"https://:65535", Remote, Scheme::Https, L"localhost", true, L"https://localhost:65535"},
        {L"qzsysfile:C:\\image//", SystemFile, Scheme::SystemFile, L"C:\\image", true, L"qzsysfile:C:\\image//"},
        {L"qzsysfile:a/b", SystemFile, Scheme::SystemFile, L"a/b", true, L"qzsysfile:a/b//"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(testing::PrintToString(each.text));
        const auto address = SystemAddress::Parse(each.text);
        EXPECT_EQ(address.kind, each.kind);
        EXPECT_EQ(address.scheme, each.scheme);
        EXPECT_STREQ(address.host.Data(), each.host);
        EXPECT_EQ(address.prefixGiven, each.prefixGiven);
        EXPECT_STREQ(address.ToString().Data(), each.written);
        EXPECT_STREQ(address.HostOrEmpty(true).Data(), each.kind == Local ? L"" : each.host);
    }
}

TEST(SystemAddress, KeepsAnUnusableTextAsAnInvalidAddress)
{
    // 70000 is above the highest port, 65535. A sign or a space before the digits is refused too,
    // though common number parsers accept them.
    for (const wchar_t* text : {L"//h:8080", L"http://h:abc", L"http://h:70000", L"http://h:", L"http://h:-1",
                                L"http://h:+80", L"http://h: 80", L"//h/x", L"//a,b", L"http://a:b:80", L"HTTP://h",
                                L"qzsysfile:", L"qzsysfile://", L"qzsysfile://x"})
    {
        SCOPED_TRACE(testing::PrintToString(text));
        const auto address = SystemAddress::Parse(text);
        EXPECT_EQ(address.kind, AddressKind::Invalid);
        EXPECT_EQ(address.scheme, AddressScheme::None);
        EXPECT_EQ(address.port, 0);
        // The scheme and port passed here must not be added to an invalid address.
        EXPECT_STREQ(address.ToString(AddressScheme::Http, 80).Data(), text);
    }
}
