#include "qz/pkw/internal_event_log.h"

#include "qz/pkw/osdep/date_time.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace qz::pkw
{
namespace
{

using osdep::FileMode;

// The file: three counter blocks, the page header, the rows and the footer.
constexpr std::string_view CounterOpening = "<!--";
constexpr std::string_view BlankCounter = "<!--          -->\n";
constexpr std::size_t CounterCount = 3;
constexpr std::size_t CounterReadSize = 32;

constexpr std::string_view PageHeader =
    "<html>\n"
    R"(<head><meta name="GENERATOR" content="QZ Internal Event Log for Varnholt">)"
    "<title>Internal Event Log</title></head>\n"
    "<body>\n"
    R"(<a href="#X"><font color="#912B65"><center><b>Click here to view the most recent Internal Event.</b>)"
    "</center></font></a>\n"
    "<table border>\n"
    R"(<tr bgcolor="#006696" align=center>)"
    R"(<td><font color="#FFFFFF"><b>Time</b></font></td>)"
    R"(<td><font color="#FFFFFF"><b>Priority</b></font></td>)"
    R"(<td><font color="#FFFFFF"><b>Module</b></font></td>)"
    R"(<td><font color="#FFFFFF"><b>Line</b></font></td>)"
    R"(<td><font color="#FFFFFF"><b>Description</b></font></td>)"
    "</tr>\n";
constexpr std::string_view Footer = "</table>\n</body>\n</html>\n";

constexpr std::string_view PlainOpening = R"(<tr bgcolor="#FFFFFF"><td>                )";
constexpr std::string_view NewestOpening = R"(<tr bgcolor="#FFD700"><td><a name="X"></a>)";
static_assert(PlainOpening.size() == NewestOpening.size());

struct Field
{
    std::size_t width;
    std::string_view closing;
};

// Time, priority, module, line and description.
constexpr auto Fields = std::to_array<Field>({
    {48, "</td><td align=center>"},
    {6, "</td><td>"},
    {255, "</td><td align=center>"},
    {6, "</td><td>"},
    {255, "</td></tr>\n"},
});
using RowTexts = std::array<std::string_view, Fields.size()>;

constexpr std::size_t FirstRowOffset = CounterCount * BlankCounter.size() + PageHeader.size();
constexpr std::size_t RowSize = 685;
static_assert(FirstRowOffset == 618, "existing logs have their rows here");

constexpr osdep::TimeFormat RowTimeFormat{.fractionDigits = 3};

long RowOffset(std::uint32_t row) noexcept
{
    const std::size_t offset = FirstRowOffset + RowSize * (row - 1);
    return static_cast<long>(offset);
}

std::string_view Escaped(const char& c) noexcept
{
    switch (c)
    {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return {&c, 1};
    }
}

// Exactly as wide as the field, and never ending in half an escape.
std::string FitToField(std::string_view text, std::size_t width)
{
    std::string field;
    for (const char& c : text)
    {
        const std::string_view escaped = Escaped(c);
        if (field.size() + escaped.size() > width)
            break;
        field += escaped;
    }
    field.resize(width, ' ');
    return field;
}

std::string MakeRow(std::string_view opening, const RowTexts& texts)
{
    std::string row(opening);
    for (std::size_t i = 0; i < Fields.size(); ++i)
        row.append(FitToField(texts[i], Fields[i].width)).append(Fields[i].closing);
    return row;
}

} // namespace

InternalEventLog::InternalEventLog(const WideString& path, std::uint32_t capacity, std::uint32_t minimumPriority)
    : m_file(path, FileMode::ReadWrite, osdep::OnFailure::Quiet), m_minimumPriority(minimumPriority)
{
    if (!m_file.IsOpen())
        m_file.Open(path, FileMode::ReadWrite | FileMode::Create);

    capacity = std::min(capacity, MaxCapacity);
    const std::optional<Counters> stored = ReadCounters();
    if (!stored)
    {
        // With the last row as the newest, the ring starts at the first.
        m_counters = {0, capacity, capacity};
        Rewrite(path, {});
    }
    else if (stored->capacity == capacity)
    {
        m_counters = *stored;
    }
    else
    {
        const std::uint32_t keep = std::min(stored->count, capacity);
        m_counters = {keep, keep, capacity};
        Rewrite(path, ReadNewestRows(*stored, keep));
    }
}

bool InternalEventLog::AddRow(AbsTime time, std::uint32_t priority, const char* file, std::uint32_t line,
                              const char* description)
{
    if (!m_file.IsOpen())
        return false;
    if (priority < m_minimumPriority)
        return true;

    const NarrowString timeText(osdep::AbsTimeToString(time, RowTimeFormat));
    return WriteRow(timeText, std::to_string(priority), NarrowString(file), std::to_string(line),
                    NarrowString(description));
}

bool InternalEventLog::WriteRow(std::string_view time, std::string_view priority, std::string_view file,
                                std::string_view line, std::string_view description)
{
    auto& [count, newest, capacity] = m_counters;
    if (capacity == 0)
        return true;
    if (newest != 0 && !WriteAt(RowOffset(newest), PlainOpening))
        return false;

    newest = newest % capacity + 1;
    count = std::min(count + 1, capacity);
    return WriteAt(RowOffset(newest), MakeRow(NewestOpening, {time, priority, file, line, description})) &&
           WriteCounters();
}

// Nothing when the file is empty or damaged.
std::optional<InternalEventLog::Counters> InternalEventLog::ReadCounters()
{
    const auto count = ReadCounter(0);
    const auto newest = ReadCounter(BlankCounter.size());
    const auto capacity = ReadCounter(2 * BlankCounter.size());
    if (!count || !newest || !capacity)
        return std::nullopt;
    if (*capacity > MaxCapacity || *count > *capacity || *newest > (*count == 0 ? *capacity : *count))
        return std::nullopt;
    return Counters{*count, *newest, *capacity};
}

// A block without digits counts as 0.
std::optional<std::uint32_t> InternalEventLog::ReadCounter(long offset)
{
    std::array<char, CounterReadSize> text{};
    if (m_file.Seek(offset + std::ssize(CounterOpening), SEEK_SET) < 0 || m_file.Read(text.data(), text.size()) <= 0)
        return std::nullopt;

    std::uint32_t value = 0;
    if (std::from_chars(text.begin(), text.end(), value).ec == std::errc::result_out_of_range)
        return std::nullopt;
    return value;
}

bool InternalEventLog::WriteCounters()
{
    std::string blocks;
    for (const std::uint32_t value : {m_counters.count, m_counters.newest, m_counters.capacity})
    {
        const std::string digits = std::to_string(value);
        blocks += std::string(BlankCounter).replace(CounterOpening.size(), digits.size(), digits);
    }
    return WriteAt(0, blocks);
}

// Oldest first. A row that cannot be read comes out blank.
std::string InternalEventLog::ReadNewestRows(const Counters& stored, std::uint32_t keep)
{
    std::string rows;
    std::string row(RowSize, ' ');
    for (std::uint32_t age = keep; age-- > 0;)
    {
        const std::uint32_t position = stored.newest > age ? stored.newest - age : stored.count + stored.newest - age;
        const bool whole = m_file.Seek(RowOffset(position), SEEK_SET) >= 0 &&
                           std::cmp_equal(m_file.Read(row.data(), RowSize), RowSize);
        rows += whole ? row : MakeRow(PlainOpening, {});
    }
    return rows;
}

void InternalEventLog::Rewrite(const WideString& path, std::string_view keptRows)
{
    m_file.Close();
    m_file.Open(path, FileMode::ReadWrite | FileMode::Create | FileMode::Truncate);

    const std::string blankRow = MakeRow(PlainOpening, {});
    bool written = WriteCounters() && Write(PageHeader) && Write(keptRows);
    for (std::uint32_t row = m_counters.count; written && row < m_counters.capacity; ++row)
        written = Write(blankRow);
    if (!written || !Write(Footer))
        m_file.Close();
}

bool InternalEventLog::WriteAt(long offset, std::string_view bytes)
{
    return m_file.Seek(offset, SEEK_SET) == offset && Write(bytes);
}

bool InternalEventLog::Write(std::string_view bytes)
{
    return bytes.empty() || std::cmp_equal(m_file.Write(bytes.data(), bytes.size()), bytes.size());
}

} // namespace qz::pkw
