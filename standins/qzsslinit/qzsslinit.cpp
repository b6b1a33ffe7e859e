// The SSL initialisation library. Our HTTP client uses the system's TLS, which needs no set-up, so all that is left of
// the job is to count the users.

#include <atomic>

namespace
{

std::atomic<int> users = 0;

} // namespace

extern "C" void* SslInit() noexcept
{
    ++users;
    return &users;
}

extern "C" void SslUninit(void* handle) noexcept
{
    if (handle == &users)
        --users;
}

extern "C" int SslUserCount() noexcept
{
    return users;
}
