#pragma once

#include <atomic>
#include <cstdint>

namespace qz::pkw::osdep
{

class AtomicInteger
{
public:
    explicit AtomicInteger(std::int32_t initial = 0) noexcept : m_value(initial) {}

    // Each answers the new value.
    std::int32_t AtomicIncrement() noexcept { return ++m_value; }
    std::int32_t AtomicDecrement() noexcept { return --m_value; }

    bool IsGreaterThan(std::int32_t value) const noexcept { return m_value > value; }

private:
    std::atomic<std::int32_t> m_value;
};

} // namespace qz::pkw::osdep
