#pragma once

#include "qz/pkw/noncopyable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reports the duration of a scope to the external timing monitor. While timing is off it costs one test.
class CzxTimingScope : qz::pkw::Noncopyable
{
public:
    enum class Report
    {
        No,
        Yes
    };

    // Starts measuring.
    explicit CzxTimingScope(std::string_view function, std::string_view component = {},
                            std::string_view description = {}) noexcept;
    ~CzxTimingScope() { Stop(Report::Yes); }

    // Each does nothing when the scope is in that state already. The reported time is the sum of all measurements.
    void Start() noexcept;
    void Stop(Report report) noexcept;

    // The registry value "EnableTiming", read once.
    static bool IsTimingEnabled() noexcept;

    // Sends one record to the monitor, if there is one.
    static void Emit(std::string_view text) noexcept;

private:
    std::string m_openingRecord;
    std::optional<std::uint64_t> m_startMicroseconds;
    std::uint64_t m_totalMicroseconds = 0;
};
