// A library for the tests of delay loading, which tells whether it got its post-load call.

namespace
{

int postLoadCalls = 0;

} // namespace

extern "C" void CountPostLoadCall() noexcept
{
    ++postLoadCalls;
}

extern "C" int DelayedPostLoadCalls() noexcept
{
    return postLoadCalls;
}

extern "C" int DelayedSum(int left, int right) noexcept
{
    return left + right;
}
