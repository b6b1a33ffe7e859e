#pragma once

#include "qz/pkw/abs_time.h"
#include "qz/pkw/osdep/binary_file.h"

#include <optional>
#include <string>

namespace qz::pkw
{

// An HTML table in a file that never grows: a ring of rows of one size, in which the newest is highlighted.
// Not thread-safe.
class InternalEventLog
{
public:
    static constexpr std::uint32_t MaxCapacity = 99999;

    // A file of another capacity is rebuilt with its newest rows, a damaged one is created anew. Throws PosixError.
    InternalEventLog(const WideString& path, std::uint32_t capacity, std::uint32_t minimumPriority);

    // False when the row is lost. Texts are cut to the widths of their fields.
    bool AddRow(AbsTime time, std::uint32_t priority, const char* file, std::uint32_t line, const char* description);
    bool WriteRow(std::string_view time, std::string_view priority, std::string_view file, std::string_view line,
                  std::string_view description);

private:
    struct Counters
    {
        std::uint32_t count = 0;
        std::uint32_t newest = 0; // counted from 1; 0 for none
        std::uint32_t capacity = 0;
    };

    std::optional<Counters> ReadCounters();
    std::optional<std::uint32_t> ReadCounter(long offset);
    bool WriteCounters();

    std::string ReadNewestRows(const Counters& stored, std::uint32_t keep);
    void Rewrite(const WideString& path, std::string_view keptRows);
    bool WriteAt(long offset, std::string_view bytes);
    bool Write(std::string_view bytes);

    osdep::BinaryFile m_file;
    Counters m_counters;
    std::uint32_t m_minimumPriority;
};

} // namespace qz::pkw
