#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// A strict converter that knows sequences of up to three bytes: every UTF-16 unit is a sequence of its own, surrogates
// included. Malformed input throws InvalidSequence. A null output throws InvalidArgument, and one that is too short
// BufferOverflow, after it was filled. No terminator is written.
namespace qz::pkw
{

// Takes one sequence off the front of the input. Answers 0 for an empty input.
wchar_t Utf8DecodeNext(std::string_view& input);

std::size_t Utf8ToWideLength(std::string_view input);
void Utf8ToWide(std::string_view input, std::span<wchar_t> output);

std::size_t WideToUtf8Length(std::wstring_view input) noexcept;
void WideToUtf8(std::wstring_view input, std::span<char> output);

} // namespace qz::pkw
