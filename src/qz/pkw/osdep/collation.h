#pragma once

#include <string_view>

// Comparison in the user's locale. An order is negative, zero or positive.
namespace qz::pkw::osdep
{

// ANSI or UTF-16 text, ignoring case. NULs divide the texts into segments that are compared in turn.
int CollateNoCase(std::string_view left, std::string_view right) noexcept;
int CollateNoCase(std::wstring_view left, std::wstring_view right) noexcept;

enum class LetterCase
{
    Keep,
    Fold
};

// UTF-8 text, code point by code point. Each throws InvalidSequence.
int CollateCompare(std::string_view left, std::string_view right, LetterCase letterCase);
int CompareNoCaseRange(std::string_view left, std::string_view right);
int CompareNoCase(const char* left, const char* right); // null counts as empty

} // namespace qz::pkw::osdep
