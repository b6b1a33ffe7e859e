#pragma once

#include "qz/pkw/string.h"

// Paths as text; nothing here looks at a file. The separator is the backslash.
namespace qz::pkw::osdep
{

inline constexpr wchar_t PathSeparator = L'\\';
inline constexpr std::wstring_view LongPathPrefix = L"\\\\?\\";
inline constexpr std::wstring_view LongUncPrefix = L"\\\\?\\UNC\\";

// Begins with two backslashes, or with one or two letters, a colon and a backslash.
bool IsAbsolute(std::string_view path) noexcept;
bool IsAbsolute(std::wstring_view path) noexcept;

// The right side alone when it is absolute or the left side is empty.
NarrowString JoinPath(const NarrowString& left, const NarrowString& right);
WideString JoinPath(const WideString& left, const WideString& right);

// Against the working directory.
WideString MakeAbsolute(const WideString& path);

// What follows the last separator; empty for a bare drive.
WideString GetFileName(const WideString& path);

// What precedes the last run of separators. A root is its own parent.
WideString GetParentPath(const WideString& path);

// Throws InvalidArgument for an empty path.
void EnsureTrailingSeparator(WideString& path);

// Turns every '/' into a separator.
WideString WithBackslashes(WideString path);

// Resolves "." and "..". Empty for a path that is relative, climbs above its root or has a component "...".
WideString NormalizePath(const WideString& path);

// The absolute, normalised path behind the prefix that lifts the MAX_PATH limit; empty when it cannot be normalised.
WideString MakeLongPath(const WideString& path);

// The absolute path, in its long form only when it needs that.
WideString MakeOpenablePath(const WideString& path);

} // namespace qz::pkw::osdep

// Goes up one level. A path that ends with a separator still does afterwards.
void RemoveLastPathComponent(WideString& path);
