#pragma once

#include "qz/pkw/ref_counted.h"

#include <cstddef>
#include <cstdint>

namespace qz::pkw
{

// A run of bytes in task memory that grows to exactly the size asked for. Copies share the bytes until one changes.
class ByteBuffer
{
public:
    ByteBuffer() noexcept;
    ByteBuffer(const ByteBuffer& other) noexcept;
    ByteBuffer& operator=(const ByteBuffer& other) noexcept;
    ~ByteBuffer();

    // Null without storage. Writing is safe after Grow, Shrink or MakeUnique, until the buffer is copied.
    std::uint8_t* Data() const noexcept;
    std::size_t Size() const noexcept;
    std::size_t Capacity() const noexcept;

    // Adds uninitialised bytes at the end. Throws OutOfRange or std::bad_alloc and then leaves the bytes as they were.
    void Grow(std::size_t count);

    // Takes bytes off the end. Throws OutOfRange for more than there are.
    void Shrink(std::size_t count);

    void Reserve(std::size_t total);
    void MakeUnique();
    void Release() noexcept;

private:
    struct Record;
    IntrusivePtr<Record> m_record;
};

} // namespace qz::pkw
