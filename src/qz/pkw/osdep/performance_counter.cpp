#include "qz/pkw/osdep/performance_counter.h"

#include "qz/pkw/exception.h"

#include <windows.h>

namespace qz::pkw::osdep
{

CallQPC::CallQPC()
{
    LARGE_INTEGER frequency{};
    if (!::QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        Throw(exception::NotImplemented());
    m_frequency = static_cast<std::uint64_t>(frequency.QuadPart);
}

std::uint64_t CallQPC::Read(std::chrono::nanoseconds unit) const noexcept
{
    LARGE_INTEGER counter{};
    if (unit.count() <= 0 || !::QueryPerformanceCounter(&counter))
        return 0;

    // Whole seconds and the rest are scaled apart, so that the product cannot overflow.
    const auto ticks = static_cast<std::uint64_t>(counter.QuadPart);
    const auto unitsPerSecond = static_cast<std::uint64_t>(std::chrono::seconds(1) / unit);
    return ticks / m_frequency * unitsPerSecond + ticks % m_frequency * unitsPerSecond / m_frequency;
}

} // namespace qz::pkw::osdep
