#include "qz/pkw/ini_reader.h"

#include "qz/pkw/osdep/text_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <new>
#include <optional>

namespace
{

using namespace std::string_view_literals;

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
constexpr std::string_view LineEnds = "\r\n\0"sv;
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view UnsupportedMarks[]{"\xFF\xFE", "\xFE\xFF", "\0\0\xFE\xFF"sv};
constexpr std::string_view LineMarker = " Line";
constexpr std::size_t ChunkSize = 2084;

std::string_view Trim(std::string_view text) noexcept
{
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

std::string_view Unquote(std::string_view text) noexcept
{
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return quoted ? text.substr(1, text.size() - 2) : text;
}

bool IsSameName(std::string_view left, std::string_view right) noexcept
{
    const auto upper = [](unsigned char c) { return std::toupper(c); };
    return std::ranges::equal(Trim(left), Trim(right), {}, upper, upper);
}

// The first section or entry of that name, or null.
template <class Records, class NameField>
auto* Find(Records& records, NameField field, std::string_view name) noexcept
{
    const auto found =
        std::ranges::find_if(records, [&](const auto& record) { return IsSameName(record.*field, name); });
    return found == records.end() ? nullptr : &*found;
}

template <class Record>
Record& FindOrAdd(std::vector<Record>& records, std::string Record::* field, std::string_view name)
{
    if (Record* found = Find(records, field, name))
        return *found;
    Record& added = records.emplace_back();
    added.*field = name;
    return added;
}

// Nothing but decimal digits, within 32 bits.
std::optional<std::uint32_t> ParseDigits(std::string_view text) noexcept
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The number in a key of the form "Text Line3".
std::optional<std::uint32_t> LineNumber(std::string_view key) noexcept
{
    const std::size_t marker = key.find(LineMarker);
    if (marker == std::string_view::npos)
        return std::nullopt;
    const auto number = ParseDigits(key.substr(marker + LineMarker.size()));
    return number <= std::uint32_t{INT32_MAX} ? number : std::nullopt;
}

// "Text Line1" and the numbered lines directly behind it become one entry "Text".
void JoinMultiLineEntries(IniSection& section)
{
    std::vector<IniEntry> joined;
    bool inRun = false;
    for (const IniEntry& entry : section.entries)
    {
        const auto number = LineNumber(entry.key);
        if (inRun && number && number != 1U)
        {
            joined.back().value += entry.value;
            continue;
        }

        inRun = number == 1U;
        joined.push_back(entry);
        if (inRun)
            joined.back().key.resize(entry.key.find(LineMarker));
    }
    section.entries = std::move(joined);
}

// Answers the section that the following lines belong to.
IniSection* ParseLine(IniDocument& document, IniSection* section, std::string_view line)
{
    if (line.starts_with(';'))
        return section;

    if (line.starts_with('['))
    {
        const std::size_t close = line.find(']');
        const std::string_view name = close == std::string_view::npos ? "" : Trim(line.substr(1, close - 1));
        return name.empty() ? section : &FindOrAdd(document.sections, &IniSection::name, name);
    }

    const std::size_t separator = line.find('=');
    if (section && separator != std::string_view::npos)
    {
        const std::string_view key = Trim(line.substr(0, separator));
        const std::string_view value = Trim(line.substr(separator + 1));
        if (!key.empty() && !value.empty())
            FindOrAdd(section->entries, &IniEntry::key, key).value = Unquote(value);
    }
    return section;
}

// Empty lines mean nothing, so the second half of a line end needs no care of its own.
void Parse(IniDocument& document, std::string_view text)
{
    document.sections.clear();
    IniSection* section = nullptr;
    while (!text.empty())
    {
        const std::string_view line = text.substr(0, text.find_first_of(LineEnds));
        section = ParseLine(document, section, Trim(line));
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    std::ranges::for_each(document.sections, JoinMultiLineEntries);
}

IniLoadResult Load(IniDocument& document, const char* path)
{
    const qz::pkw::osdep::UniqueFile file(std::fopen(path, "rb"));
    if (!file)
    {
        const bool exists = ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
        return exists ? IniLoadResult::CannotOpen : IniLoadResult::FileNotFound;
    }

    std::string bytes;
    std::array<char, ChunkSize> chunk{};
    while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file.Get()))
        bytes.append(chunk.data(), count);
    if (std::ferror(file.Get()))
        return IniLoadResult::ReadFailed;

    const std::string_view text = bytes;
    if (std::ranges::any_of(UnsupportedMarks, [text](std::string_view mark) { return text.starts_with(mark); }))
        return IniLoadResult::UnsupportedEncoding;

    Parse(document, text.substr(text.starts_with(Utf8Mark) ? Utf8Mark.size() : 0));
    return IniLoadResult::Loaded;
}

} // namespace

IniLoadResult IniLoadFile(IniDocument& document, const char* path) noexcept
{
    try
    {
        return path ? Load(document, path) : IniLoadResult::FileNotFound;
    }
    catch (const std::bad_alloc&)
    {
        return IniLoadResult::OutOfMemory;
    }
}

IniValueResult IniGetInteger(const IniDocument& document, std::string_view section, std::string_view key,
                             std::uint32_t& value) noexcept
{
    const IniSection* found = Find(document.sections, &IniSection::name, section);
    const IniEntry* entry = found ? Find(found->entries, &IniEntry::key, key) : nullptr;
    const std::string_view text = entry ? Trim(entry->value) : "";
    if (text.empty())
        return IniValueResult::Missing;

    const auto number = ParseDigits(text.substr(text.starts_with('+') ? 1 : 0));
    if (!number)
        return IniValueResult::InvalidNumber;
    value = *number;
    return IniValueResult::Found;
}
