/*
 * Implements a byte buffer whose copies share one counted Record until one of them is about to
 * change. Grow, Shrink and Reserve therefore go through MakeUnique before they touch the record,
 * and the last buffer to let go of a record deletes it together with its bytes.
 */
#include "qz/pkw/byte_buffer.h"

#include "qz/pkw/osdep/task_memory.h"
#include "qz/pkw/safe_integer.h"

#include <algorithm>

namespace qz::pkw
{

struct ByteBuffer::Record : DLLAlloced
{
    osdep::AtomicInteger count;
    TaskMemPtr<std::uint8_t> bytes;
    std::size_t capacity = 0;
    std::size_t size = 0;

    void AddRef() noexcept { count.AtomicIncrement(); }

    void Release() noexcept
    {
        if (count.AtomicDecrement() == 0)
            delete this;
    }

    void Reserve(std::size_t total)
    {
        if (total <= capacity)
            return;
        void* moved = DllRealloc(bytes.Get(), total);
        // The old block is gone once DllRealloc succeeds, so its pointer is given up without
        // freeing. If DllRealloc throws, this line is not reached and bytes still owns the old
        // block.
        static_cast<void>(bytes.Detach());
        bytes.Reset(static_cast<std::uint8_t*>(moved));
        capacity = total;
    }
};

ByteBuffer::ByteBuffer() noexcept = default;
ByteBuffer::ByteBuffer(const ByteBuffer& other) noexcept = default;
ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other) noexcept = default;
ByteBuffer::~ByteBuffer() = default;

std::uint8_t* ByteBuffer::Data() const noexcept
{
    return m_record ? m_record->bytes.Get() : nullptr;
}

std::size_t ByteBuffer::Size() const noexcept
{
    return m_record ? m_record->size : 0;
}

std::size_t ByteBuffer::Capacity() const noexcept
{
    return m_record ? m_record->capacity : 0;
}

void ByteBuffer::Grow(std::size_t count)
{
    // The checked sum comes first, so an overflow throws before the buffer is touched.
    const std::size_t total = (SafeSize(Size()) + count).Value();
    Reserve(total);
    m_record->size = total;
}

void ByteBuffer::Shrink(std::size_t count)
{
    if (count > Size())
        Throw(exception::OutOfRange());
    MakeUnique();
    if (m_record)
        m_record->size -= count;
}

void ByteBuffer::Reserve(std::size_t total)
{
    if (!m_record)
        m_record = MakeIntrusive<Record>();
    MakeUnique();
    m_record->Reserve(total);
}

void ByteBuffer::MakeUnique()
{
    if (!m_record || !m_record->count.IsGreaterThan(1))
        return;

    auto own = MakeIntrusive<Record>();
    // Room is made for the used bytes only, so spare capacity is not carried over. m_record is
    // replaced last, and a failed allocation leaves the shared record in place.
    own->Reserve(Size());
    own->size = Size();
    std::copy_n(Data(), Size(), own->bytes.Get());
    m_record = std::move(own);
}

void ByteBuffer::Release() noexcept
{
    m_record.Reset();
}

} // namespace qz::pkw
