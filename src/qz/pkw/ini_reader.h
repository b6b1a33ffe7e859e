#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Names and values are trimmed byte strings without a code page. Names compare without regard to case.

struct IniEntry
{
    std::string key;
    std::string value;
};

struct IniSection
{
    std::string name;
    std::vector<IniEntry> entries;
};

struct IniDocument
{
    std::vector<IniSection> sections;
};

enum class IniLoadResult
{
    Loaded = 0,
    UnsupportedEncoding = -3, // UTF-16 or UTF-32
    OutOfMemory = -12,
    FileNotFound = -22,
    CannotOpen = -5001,
    ReadFailed = -5002
};

enum class IniValueResult
{
    Missing = 0,
    Found = 1,
    InvalidNumber = -5022
};

// Replaces the document's contents by those of the file, whose path is ANSI text. Lines that make no sense are skipped.
// The document stays usable after a failure, and untouched when parsing had not begun.
IniLoadResult IniLoadFile(IniDocument& document, const char* path) noexcept;

// Reads an unsigned decimal number. The out is written only when the answer is Found.
IniValueResult IniGetInteger(const IniDocument& document, std::string_view section, std::string_view key,
                             std::uint32_t& value) noexcept;
