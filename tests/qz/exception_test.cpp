#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/os_exception.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>

namespace
{

using namespace qz::pkw;
using testing::EndsWith;

TEST(Exceptions, RecordWhereTheyWereThrownAndAreCaughtAsTheirBase)
{
    const int line = __LINE__ + 3;
    try
    {
        Throw(exception::NotFound2("X"));
    }
    catch (const exception::NotFound& error)
    {
        EXPECT_STREQ(error.what(), "Not found: X");
        EXPECT_EQ(static_cast<std::uint32_t>(error.GetStatusCode()), 0x8ABC700A);
        EXPECT_EQ(error.GetLine(), line);
        EXPECT_THAT(error.GetFile(), EndsWith("exception_test.cpp"));
    }
}

TEST(Exceptions, DescribeTheSystemsLastError)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    const osdep::WinError denied;
    EXPECT_EQ(denied.GetOSError(), 5U);
    EXPECT_EQ(denied.GetStatusCode(), E_ACCESSDENIED);

    // The system's sentence lacks exactly its full stop and its line end.
    wchar_t sentence[256]{};
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, sentence,
                                          std::size(sentence), nullptr);
    EXPECT_STREQ(denied.what(), NarrowString(WideString(sentence, length - std::strlen(".\r\n"))).Data());

    const osdep::WinError unknown(0x2ABCDEF0);
    EXPECT_STREQ(unknown.what(), "Unknown error");
    EXPECT_EQ(unknown.GetStatusCode(), 42);

    errno = ENOENT;
    EXPECT_EQ(osdep::PosixError().GetStatusCode(), 7);
}

TEST(Exceptions, BecomeResultsAtTheBarrier)
{
    EXPECT_EQ(HostCall([] { return S_FALSE; }), S_FALSE);
    EXPECT_EQ(HostCall([] { ThrowIfFailed(E_ABORT); }), E_ABORT);
    EXPECT_EQ(HostCall([] { RequireOut<int>(nullptr); }), E_POINTER);
    EXPECT_EQ(HostCall([] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    EXPECT_EQ(HostCall([] { Throw(exception::InvalidArgument()); }), E_FAIL);
}

} // namespace
