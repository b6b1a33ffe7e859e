#pragma once

#include "qz/pkw/byte_buffer.h"
#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/on_failure.h"
#include "qz/pkw/string.h"

#include <cstdio>

namespace qz::pkw::osdep
{

enum class FileMode : unsigned
{
    ReadOnly = 0,
    WriteOnly = 0x2,
    ReadWrite = 0x4,
    Truncate = 0x8,
    Create = 0x10
};

constexpr FileMode operator|(FileMode left, FileMode right) noexcept
{
    return static_cast<FileMode>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}

// A file that others may read and write meanwhile. Opening throws PosixError; the rest answer -1 and set errno.
class BinaryFile : Noncopyable
{
public:
    BinaryFile() noexcept = default;
    BinaryFile(const WideString& path, FileMode mode, OnFailure onFailure = OnFailure::Throw);
    ~BinaryFile();

    void Open(const WideString& path, FileMode mode);
    bool IsOpen() const noexcept { return m_descriptor != Closed; }
    int Close() noexcept;

    // Each answers the number of bytes.
    int Read(void* buffer, std::size_t count) noexcept;
    int Read(ByteBuffer& buffer, std::size_t count) noexcept; // appends
    int Write(const void* data, std::size_t count) noexcept;

    // From SEEK_SET, SEEK_CUR or SEEK_END. Answers the new offset.
    long Seek(long offset, int origin) noexcept;

private:
    static constexpr int Closed = -1;

    bool TryOpen(const WideString& path, FileMode mode) noexcept;
    bool CheckOpen() const noexcept;

    int m_descriptor = Closed;
};

} // namespace qz::pkw::osdep
