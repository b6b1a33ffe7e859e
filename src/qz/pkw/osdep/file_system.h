#pragma once

#include "qz/pkw/string.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qz::pkw::osdep
{

// Each is false for a relative path.
bool IsDirectory(const WideString& path) noexcept;
bool IsSymbolicLink(const WideString& path) noexcept;

// Follows symbolic links; false for those that loop or have a relative target. A relative path throws InvalidArgument.
bool IsFile(const WideString& path);

// The link's print name. Throws InvalidArgument for anything but a symbolic link, NotImplemented or WinError.
WideString ReadSymbolicLink(const WideString& path);

// Answers a link's target, and nothing for a path that is no link.
using LinkReader = std::function<std::optional<WideString>(const WideString& path)>;

// Where a chain of links ends; nothing when it does not.
std::optional<WideString> FollowLinks(WideString path, const LinkReader& readLink);

// Creates the missing directories of an absolute path, up to its last separator.
// Throws InvalidArgument, ObjectAlreadyExists or AccessDenied, and leaves what it had created by then.
void CreateDirectories(const WideString& path);

// Throws PosixError.
std::int64_t GetFileSize(const WideString& path);

} // namespace qz::pkw::osdep
