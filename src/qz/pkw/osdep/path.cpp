#include "qz/pkw/osdep/path.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/folders.h"

#include <algorithm>
#include <vector>

namespace qz::pkw::osdep
{
namespace
{

constexpr std::size_t MostDriveLetters = 2;

// Of the leading letters with their colon; 0 when the path names no drive.
template <class Char>
std::size_t DriveLength(std::basic_string_view<Char> path) noexcept
{
    const auto isLetter = [](Char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto letters = static_cast<std::size_t>(std::ranges::find_if_not(path, isLetter) - path.begin());
    return letters != 0 && letters <= MostDriveLetters && path.substr(letters).starts_with(':') ? letters + 1 : 0;
}

template <class Char>
bool IsAbsolutePath(std::basic_string_view<Char> path) noexcept
{
    if (const std::size_t drive = DriveLength(path))
        return path.substr(drive).starts_with('\\');
    return path.starts_with('\\') && path.substr(1).starts_with('\\');
}

bool EndsWithSeparator(const WideString& path) noexcept
{
    return path.View().ends_with(PathSeparator);
}

// The second byte of a Japanese character can look like a backslash.
bool EndsWithSeparator(const NarrowString& path) noexcept
{
    return !path.IsEmpty() && *::CharPrevA(path.begin(), path.end()) == '\\';
}

template <class String>
String Join(const String& left, const String& right)
{
    if (left.IsEmpty() || IsAbsolute(right.View()))
        return right;
    return EndsWithSeparator(left) ? left + right : left + '\\' + right;
}

// The leading pair of a UNC path becomes a first component of one backslash.
std::vector<std::wstring_view> SplitComponents(std::wstring_view path)
{
    std::vector<std::wstring_view> components;
    for (std::size_t start = 0; start < path.size();)
    {
        const std::size_t end = std::min(path.find(PathSeparator, std::max<std::size_t>(start, 1)), path.size());
        components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

} // namespace

bool IsAbsolute(std::string_view path) noexcept
{
    return IsAbsolutePath(path);
}

bool IsAbsolute(std::wstring_view path) noexcept
{
    return IsAbsolutePath(path);
}

NarrowString JoinPath(const NarrowString& left, const NarrowString& right)
{
    return Join(left, right);
}

WideString JoinPath(const WideString& left, const WideString& right)
{
    return Join(left, right);
}

WideString MakeAbsolute(const WideString& path)
{
    if (IsAbsolute(path))
        return path;
    return path.View() == L"." ? GetWorkingDirectory() : JoinPath(GetWorkingDirectory(), path);
}

WideString GetFileName(const WideString& path)
{
    if (DriveLength(path.View()) == path.Length())
        return {};
    const std::size_t separator = path.FindLastChar(PathSeparator);
    return separator == WideString::npos ? path : path.SubString(separator + 1);
}

WideString GetParentPath(const WideString& path)
{
    const std::wstring_view text = path;
    const std::size_t rootEnd = text.find_first_not_of(PathSeparator, DriveLength(text));
    if (rootEnd == std::wstring_view::npos)
        return path;

    const std::size_t separator = text.rfind(PathSeparator);
    if (separator == std::wstring_view::npos || separator < rootEnd)
        return path.SubString(0, rootEnd);
    return path.SubString(0, text.find_last_not_of(PathSeparator, separator) + 1);
}

void EnsureTrailingSeparator(WideString& path)
{
    if (path.IsEmpty())
        Throw(exception::InvalidArgument());
    if (!EndsWithSeparator(path))
        path += PathSeparator;
}

WideString WithBackslashes(WideString path)
{
    std::replace(&path.At(0), &path.At(path.Length()), L'/', PathSeparator);
    return path;
}

WideString NormalizePath(const WideString& path)
{
    if (!IsAbsolute(path))
        return {};
    if (path.FindChar(L'.') == WideString::npos)
        return path;

    std::vector<std::wstring_view> kept;
    for (const std::wstring_view component : SplitComponents(path))
    {
        if (component == L"..." || (component == L".." && kept.size() == 1))
            return {};
        if (component == L"..")
            kept.pop_back();
        else if (component != L".")
            kept.push_back(component);
    }

    WideString rebuilt;
    for (const std::wstring_view component : kept)
        rebuilt.Append(component).Append(1, PathSeparator);
    return EndsWithSeparator(path) ? rebuilt : GetParentPath(rebuilt);
}

WideString MakeLongPath(const WideString& path)
{
    if (path.View().starts_with(LongPathPrefix))
        return path;

    WideString normal = NormalizePath(MakeAbsolute(WithBackslashes(path)));
    if (normal.IsEmpty())
        return normal;
    return normal.At(0) == PathSeparator ? WideString(LongUncPrefix) + normal.SubString(2)
                                         : WideString(LongPathPrefix) + normal;
}

WideString MakeOpenablePath(const WideString& path)
{
    // MAX_PATH counts the terminator.
    WideString absolute = MakeAbsolute(WithBackslashes(path));
    return absolute.Length() < MAX_PATH ? absolute : MakeLongPath(absolute);
}

} // namespace qz::pkw::osdep

void RemoveLastPathComponent(WideString& path)
{
    using namespace qz::pkw::osdep;
    const bool namesFolder = EndsWithSeparator(path);
    path = GetParentPath(path);
    if (!namesFolder)
        return;

    path = GetParentPath(path);
    if (!path.IsEmpty())
        EnsureTrailingSeparator(path);
}
