#include "qz/pkw/osdep/os_exception.h"

#include "qz/pkw/osdep/unique_handle.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace qz::pkw::osdep
{
namespace
{

constexpr const char* UnknownError = "Unknown error";

namespace status
{
constexpr std::int32_t Success = 0;
constexpr std::int32_t BadArgument = 1;
constexpr std::int32_t OutOfMemory = 2;
constexpr std::int32_t EndOfFile = 4;
constexpr std::int32_t FileNotFound = 7;
constexpr std::int32_t FileProtected = 8;
constexpr std::int32_t DiskFull = 9;
constexpr std::int32_t TooManyFiles = 11;
constexpr std::int32_t BadFormat = 23;
constexpr std::int32_t DeviceNotFound = 37;
constexpr std::int32_t Generic = 42;
constexpr std::int32_t FileExists = -98;
constexpr std::int32_t BadChecksum = -508;
} // namespace status

constexpr std::pair<DWORD, std::int32_t> StatusOfError[]{
    {ERROR_SUCCESS, status::Success},
    {ERROR_FILE_NOT_FOUND, status::FileNotFound},
    {ERROR_PATH_NOT_FOUND, status::FileNotFound},
    {ERROR_INVALID_DRIVE, status::FileNotFound},
    {ERROR_TOO_MANY_OPEN_FILES, status::TooManyFiles},
    {ERROR_ACCESS_DENIED, E_ACCESSDENIED},
    {ERROR_INVALID_HANDLE, status::BadArgument},
    {ERROR_INVALID_PARAMETER, status::BadArgument},
    {ERROR_NOT_ENOUGH_MEMORY, status::OutOfMemory},
    {ERROR_OUTOFMEMORY, status::OutOfMemory},
    {ERROR_BAD_FORMAT, status::BadFormat},
    {ERROR_CURRENT_DIRECTORY, status::FileProtected},
    {ERROR_WRITE_PROTECT, status::FileProtected},
    {ERROR_SHARING_VIOLATION, status::FileProtected},
    {ERROR_LOCK_VIOLATION, status::FileProtected},
    {ERROR_BAD_UNIT, status::DeviceNotFound},
    {ERROR_CRC, status::BadChecksum},
    {ERROR_HANDLE_EOF, status::EndOfFile},
    {ERROR_HANDLE_DISK_FULL, status::DiskFull},
    {ERROR_FILE_EXISTS, status::FileExists},
};

// The first line of the system's text, without its full stop.
NarrowString SystemText(DWORD error)
{
    constexpr DWORD Flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
    UniqueLocal<char> buffer;
    if (!::FormatMessageA(Flags, nullptr, error, 0, reinterpret_cast<char*>(buffer.Put()), 0, nullptr))
        return UnknownError;

    const char* text = buffer.Get();
    const char* lineEnd = std::strchr(text, '\r');
    if (!lineEnd)
        return text;

    // A Japanese full stop takes two bytes.
    const auto length = static_cast<std::size_t>(::CharPrevA(text, lineEnd) - text);
    return length == 0 ? NarrowString(UnknownError) : NarrowString(text, length);
}

OSException FromErrno(int error)
{
    return {std::strerror(error), static_cast<std::uint32_t>(error)};
}

} // namespace

OSException::OSException() : OSException(UnknownError, 0) {}

OSException::OSException(NarrowString message, std::uint32_t error) : m_message(std::move(message)), m_error(error) {}

const char* OSException::what() const noexcept
{
    return m_message.Data();
}

std::int32_t OSException::GetStatusCode() const noexcept
{
    return status::Generic;
}

std::uint32_t OSException::GetOSError() const noexcept
{
    return m_error;
}

WinError::WinError() : WinError(::GetLastError()) {}

WinError::WinError(std::uint32_t error) : OSException(SystemText(error), error) {}

WinError::WinError(NarrowString message, std::uint32_t error) : OSException(std::move(message), error) {}

std::int32_t WinError::GetStatusCode() const noexcept
{
    for (const auto& [error, code] : StatusOfError)
    {
        if (error == GetOSError())
            return code;
    }
    return status::Generic;
}

PosixError::PosixError() : OSException(FromErrno(errno)) {}

std::int32_t PosixError::GetStatusCode() const noexcept
{
    if (GetOSError() == 0)
        return status::Success;
    return GetOSError() == ENOENT ? status::FileNotFound : status::Generic;
}

const char* NotResolvedException::what() const noexcept
{
    return "Not able to resolve the network name or address";
}

} // namespace qz::pkw::osdep
