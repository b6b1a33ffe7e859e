#include "qz/pkw/osdep/binary_file.h"

#include "qz/pkw/osdep/os_exception.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace qz::pkw::osdep
{
namespace
{

constexpr int Failed = -1;

constexpr std::pair<FileMode, int> OpenFlags[]{
    {FileMode::WriteOnly, _O_WRONLY},
    {FileMode::ReadWrite, _O_RDWR},
    {FileMode::Truncate, _O_TRUNC},
    {FileMode::Create, _O_CREAT},
};

} // namespace

BinaryFile::BinaryFile(const WideString& path, FileMode mode, OnFailure onFailure)
{
    if (!TryOpen(path, mode) && onFailure == OnFailure::Throw)
        Throw(PosixError());
}

BinaryFile::~BinaryFile()
{
    if (IsOpen())
        Close();
}

void BinaryFile::Open(const WideString& path, FileMode mode)
{
    if (!TryOpen(path, mode))
        Throw(PosixError());
}

bool BinaryFile::TryOpen(const WideString& path, FileMode mode) noexcept
{
    if (IsOpen())
    {
        errno = EINVAL;
        return false;
    }

    int flags = _O_BINARY;
    for (const auto& [bit, flag] : OpenFlags)
    {
        if ((mode | bit) == mode)
            flags |= flag;
    }
    m_descriptor = ::_wsopen(path.Data(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    return IsOpen();
}

// The C runtime may end the process when it is handed a descriptor that is not open.
bool BinaryFile::CheckOpen() const noexcept
{
    if (!IsOpen())
        errno = EBADF;
    return IsOpen();
}

int BinaryFile::Close() noexcept
{
    return CheckOpen() ? ::_close(std::exchange(m_descriptor, Closed)) : Failed;
}

int BinaryFile::Read(void* buffer, std::size_t count) noexcept
{
    return CheckOpen() ? ::_read(m_descriptor, buffer, count) : Failed;
}

int BinaryFile::Read(ByteBuffer& buffer, std::size_t count) noexcept
{
    try
    {
        const std::size_t oldSize = buffer.Size();
        buffer.Grow(count);
        const int read = Read(buffer.Data() + oldSize, count);
        buffer.Shrink(read < 0 ? count : count - static_cast<std::size_t>(read));
        return read;
    }
    catch (const std::exception&)
    {
        errno = ENOMEM;
        return Failed;
    }
}

int BinaryFile::Write(const void* data, std::size_t count) noexcept
{
    return CheckOpen() ? ::_write(m_descriptor, data, count) : Failed;
}

long BinaryFile::Seek(long offset, int origin) noexcept
{
    return CheckOpen() ? ::_lseek(m_descriptor, offset, origin) : Failed;
}

} // namespace qz::pkw::osdep
