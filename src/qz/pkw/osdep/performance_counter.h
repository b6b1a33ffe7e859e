#pragma once

#include <chrono>
#include <cstdint>

namespace qz::pkw::osdep
{

// The high-resolution clock.
class CallQPC
{
public:
    // Throws NotImplemented on a machine without one.
    CallQPC();

    // The whole units, of at most a second each, since the counter's origin; 0 when it cannot be read.
    std::uint64_t Read(std::chrono::nanoseconds unit) const noexcept;

private:
    std::uint64_t m_frequency = 0;
};

} // namespace qz::pkw::osdep
