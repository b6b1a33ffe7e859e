#pragma once

// Orders texts as people do: without regard to case, and runs of digits by their value ("Dev2" before "dev10").
// Of texts that differ only in leading zeros the shorter comes first. Null counts as empty.
// Answers a negative number, zero or a positive number. The order is consistent, so it is safe to sort with.
int NaturalCompareNoCase(const wchar_t* left, const wchar_t* right) noexcept;
