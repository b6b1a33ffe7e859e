#include "qz/pkw/osdep/find_files.h"

#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"

namespace qz::pkw::osdep
{
namespace
{

bool IsWanted(const WIN32_FIND_DATAW& entry, const FindOptions& options) noexcept
{
    const std::wstring_view name = entry.cFileName;
    return (!options.directoriesOnly || (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) &&
           (options.includeHidden || (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0) &&
           (options.includeDots || (name != L"." && name != L".."));
}

} // namespace

FindHandle StartSearch(const WideString& pattern, WIN32_FIND_DATAW& entry) noexcept
{
    HANDLE search = ::FindFirstFileW(pattern.Data(), &entry);
    return FindHandle(search == INVALID_HANDLE_VALUE ? nullptr : search);
}

WideStringVector FindEntries(const WideString& pattern, const FindOptions& options)
{
    const WideString folder = GetParentPath(WithBackslashes(pattern));
    const WideString absolutePattern = MakeOpenablePath(pattern);

    WIN32_FIND_DATAW entry{};
    const FindHandle search = StartSearch(absolutePattern, entry);
    if (!search)
    {
        const DWORD error = ::GetLastError();
        if (!options.quiet && !IsDirectory(GetParentPath(absolutePattern)))
            Throw(WinError(error));
        return {};
    }

    WideStringVector paths;
    do
    {
        if (!IsWanted(entry, options))
            continue;

        WideString path = JoinPath(folder, entry.cFileName);
        if (options.resolveLinks && IsSymbolicLink(path))
            path = ReadSymbolicLink(path);
        if (options.directoriesOnly)
            EnsureTrailingSeparator(path);
        paths.push_back(std::move(path));
    } while (::FindNextFileW(search.Get(), &entry));
    return paths;
}

WideStringVector FindFiles(const WideString& pattern)
{
    return FindEntries(pattern, {.includeHidden = true, .includeDots = true, .quiet = true});
}

} // namespace qz::pkw::osdep
