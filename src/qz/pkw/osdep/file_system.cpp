#include "qz/pkw/osdep/file_system.h"

#include "qz/pkw/osdep/find_files.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/unique_handle.h"

#include <direct.h>
#include <sys/stat.h>
#include <winioctl.h>

#include <cerrno>
#include <cstddef>
#include <memory>

namespace qz::pkw::osdep
{
namespace
{

// Windows itself follows no more links than this in one path.
constexpr int MostLinksFollowed = 63;

// What FSCTL_GET_REPARSE_POINT answers for a symbolic link. Offsets and lengths count bytes of the names.
struct SymbolicLinkData
{
    ULONG tag;
    USHORT dataLength;
    USHORT reserved;
    USHORT substituteNameOffset;
    USHORT substituteNameLength;
    USHORT printNameOffset;
    USHORT printNameLength;
    ULONG flags;
    wchar_t names[MAXIMUM_REPARSE_DATA_BUFFER_SIZE / sizeof(wchar_t)];
};

bool HasAttribute(const WideString& path, DWORD attribute) noexcept
{
    if (!IsAbsolute(path))
        return false;
    const DWORD attributes = ::GetFileAttributesW(path.Data());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

// The separator behind the drive or the server's name, neither of which can be created.
std::size_t FirstChainSeparator(std::wstring_view path)
{
    std::size_t rootStart = 0;
    if (path.starts_with(LongUncPrefix))
        rootStart = LongUncPrefix.size();
    else if (path.starts_with(LongPathPrefix))
        rootStart = LongPathPrefix.size();
    else if (path.starts_with(PathSeparator))
        rootStart = 2;

    const std::size_t separator = path.find(PathSeparator, rootStart);
    if (separator == std::wstring_view::npos)
        Throw(exception::InvalidArgument());
    return separator;
}

void CreateOneDirectory(const WideString& path)
{
    if (path.View().ends_with(L'.'))
        Throw(exception::InvalidArgument());
    if (IsDirectory(path) || ::_wmkdir(path.Data()) == 0)
        return;
    if (errno != EEXIST)
        Throw(exception::AccessDenied(path));

    // Someone else may just have created it.
    if (!IsDirectory(path))
        Throw(exception::ObjectAlreadyExists());
}

} // namespace

bool IsDirectory(const WideString& path) noexcept
{
    return HasAttribute(path, FILE_ATTRIBUTE_DIRECTORY);
}

bool IsSymbolicLink(const WideString& path) noexcept
{
    if (!HasAttribute(path, FILE_ATTRIBUTE_REPARSE_POINT))
        return false;

    WIN32_FIND_DATAW entry{};
    return StartSearch(path, entry) && entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
}

std::optional<WideString> FollowLinks(WideString path, const LinkReader& readLink)
{
    for (int followed = 0; followed <= MostLinksFollowed; ++followed)
    {
        std::optional<WideString> target = readLink(path);
        if (!target)
            return path;
        path = std::move(*target);
    }
    return std::nullopt;
}

bool IsFile(const WideString& path)
{
    if (!IsAbsolute(path))
        Throw(exception::InvalidArgument());

    try
    {
        const auto target = FollowLinks(path, [](const WideString& link) {
            return IsSymbolicLink(link) ? std::optional(ReadSymbolicLink(link)) : std::nullopt;
        });

        // A failure answers every attribute at once.
        return target && IsAbsolute(*target) && (::GetFileAttributesW(target->Data()) & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    catch (const exception::Exception&)
    {
        return false;
    }
}

WideString ReadSymbolicLink(const WideString& path)
{
    if (!::GetProcAddress(::GetModuleHandleW(L"Kernel32.dll"), "CreateSymbolicLinkW"))
        Throw(exception::NotImplemented());
    if (!IsSymbolicLink(path))
        Throw(exception::InvalidArgument());

    const auto link = std::make_unique<SymbolicLinkData>();
    const UniqueHandle file =
        AdoptFileHandle(::CreateFileW(path.Data(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    DWORD size = 0;
    if (!file ||
        !::DeviceIoControl(file.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, link.get(), sizeof(*link), &size, nullptr))
        Throw(WinError());
    if (size < offsetof(SymbolicLinkData, names) + link->printNameOffset + link->printNameLength)
        Throw(WinError(ERROR_INVALID_REPARSE_DATA));

    return {link->names + link->printNameOffset / sizeof(wchar_t), link->printNameLength / sizeof(wchar_t)};
}

void CreateDirectories(const WideString& path)
{
    if (!IsAbsolute(path))
        Throw(exception::InvalidArgument());

    std::size_t separator = FirstChainSeparator(path);
    while ((separator = path.FindChar(PathSeparator, separator + 1)) != WideString::npos)
        CreateOneDirectory(path.SubString(0, separator));
}

std::int64_t GetFileSize(const WideString& path)
{
    struct _stat64 status{};
    if (::_wstat64(path.Data(), &status) != 0)
        Throw(PosixError());
    return status.st_size;
}

} // namespace qz::pkw::osdep
