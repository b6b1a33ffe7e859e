#pragma once

#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/wide_string_vector.h"

namespace qz::pkw::osdep
{

using FindHandle = UniqueResource<HANDLE, ::FindClose>;

// Reads the first entry that matches. Null when there is none, with the reason in GetLastError().
FindHandle StartSearch(const WideString& pattern, WIN32_FIND_DATAW& entry) noexcept;

struct FindOptions
{
    bool includeHidden = false;
    bool directoriesOnly = false; // each with a trailing separator
    bool resolveLinks = false;    // the target's print name in place of a symbolic link's path
    bool includeDots = false;     // "." and ".."
    bool quiet = false;           // a missing folder gives no entries instead of WinError
};

// The entries that match a wildcard pattern, in the file system's order, each behind the pattern's own folder.
WideStringVector FindEntries(const WideString& pattern, const FindOptions& options);

// Every entry, hidden ones, "." and ".." included; none for a missing folder.
WideStringVector FindFiles(const WideString& pattern);

} // namespace qz::pkw::osdep
