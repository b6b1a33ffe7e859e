#include "qz/pkw/string.h"

#include "qz/pkw/dll_alloc.h"
#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/ascii_equality.h"
#include "qz/pkw/osdep/code_page.h"
#include "qz/pkw/osdep/collation.h"
#include "qz/pkw/safe_integer.h"
#include "qz/pkw/utf8.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace qz::pkw
{
namespace
{

static_assert(WideString::npos == std::wstring_view::npos);

// A buffer is at most this many times as large as its text needs.
constexpr std::size_t GrowthFactor = 2;

template <class Char>
std::basic_string_view<Char> ViewOf(const Char* text) noexcept
{
    return text ? std::basic_string_view<Char>(text) : std::basic_string_view<Char>();
}

template <class Char>
std::basic_string_view<Char> ViewOf(const Char* text, std::size_t count) noexcept
{
    return {text, text ? count : 0};
}

template <class Char>
std::basic_string_view<Char> Slice(std::basic_string_view<Char> text, std::size_t pos, std::size_t count)
{
    if (pos > text.size())
        Throw(exception::OutOfRange2("String offset out of range"));
    return text.substr(pos, count);
}

template <class Char>
std::size_t BufferSize(std::size_t capacity)
{
    return ((SafeSize(capacity) + 1) * sizeof(Char)).Value();
}

} // namespace

// Storage

template <class E>
bool StringBase<E>::Contains(const Char* element) const noexcept
{
    return std::less_equal<>()(m_begin, element) && std::less_equal<>()(element, m_capacityEnd);
}

template <class E>
void StringBase<E>::Adopt(void* buffer, std::size_t length, std::size_t capacity) noexcept
{
    m_begin = static_cast<Char*>(buffer);
    m_capacityEnd = m_begin + capacity;
    SetLength(length);
}

template <class E>
void StringBase<E>::SetLength(std::size_t length) noexcept
{
    m_end = m_begin + length;
    if (OwnedBuffer())
        *m_end = 0;
}

template <class E>
void StringBase<E>::Reallocate(std::size_t capacity)
{
    const std::size_t length = Length();
    Adopt(DllRealloc(OwnedBuffer(), BufferSize<Char>(capacity)), length, capacity);
}

template <class E>
bool StringBase<E>::TryReallocate(std::size_t capacity) noexcept
{
    if (capacity >= npos / sizeof(Char))
        return false;

    const std::size_t length = Length();
    void* buffer = DllReallocQuiet(OwnedBuffer(), (capacity + 1) * sizeof(Char));
    if (buffer)
        Adopt(buffer, length, capacity);
    return buffer != nullptr;
}

template <class E>
void StringBase<E>::MakeRoomToAppend(std::size_t count)
{
    const std::size_t length = (SafeSize(Length()) + count).Value();
    if (length <= Capacity())
        return;
    if (length > npos / GrowthFactor || !TryReallocate(length * GrowthFactor))
        Reallocate(length);
}

template <class E>
template <class Writer>
void StringBase<E>::Build(std::size_t length, Writer write)
{
    StringBase built;
    if (length != 0)
    {
        built.Adopt(DllAlloc(BufferSize<Char>(length)), length, length);
        write(std::span<Char>(built.m_begin, length));
    }
    *this = std::move(built);
}

// Grows the buffer exactly, and trims one that has become too large.
template <class E>
void StringBase<E>::Splice(std::size_t pos, std::size_t removed, StringView inserted)
{
    const std::size_t kept = Length() - removed;
    if (inserted.size() >= npos - kept)
        Throw(exception::BoundExceeded2("Resulting string too large"));

    // Moving the tail or the buffer would pull an inner source from under the copy.
    const StringBase innerSource(Contains(inserted.data()) ? inserted : StringView());
    if (!innerSource.IsEmpty())
        inserted = innerSource.View();

    const std::size_t length = kept + inserted.size();
    if (length > Capacity())
        Reallocate(length);

    std::char_traits<Char>::move(m_begin + pos + inserted.size(), m_begin + pos + removed, kept - pos);
    std::ranges::copy(inserted, m_begin + pos);
    SetLength(length);

    if (Capacity() - length > length * (GrowthFactor - 1))
        TryReallocate(length);
}

// Construction

template <class E>
StringBase<E>::StringBase(const Char* text) : StringBase(ViewOf(text))
{
}

template <class E>
StringBase<E>::StringBase(const Char* text, std::size_t count) : StringBase(ViewOf(text, count))
{
}

template <class E>
StringBase<E>::StringBase(StringView text)
{
    Build(text.size(), [&](std::span<Char> buffer) { std::ranges::copy(text, buffer.begin()); });
}

template <class E>
StringBase<E>::StringBase(std::size_t count, Char element)
{
    Build(count, [&](std::span<Char> buffer) { std::ranges::fill(buffer, element); });
}

template <class E>
StringBase<E>::StringBase(const StringBase& other, std::size_t pos, std::size_t count)
    : StringBase(Slice(other.View(), pos, count))
{
}

template <class E>
StringBase<E>::StringBase(const StringBase& first, const StringBase& second)
{
    Build((SafeSize(first.Length()) + second.Length()).Value(),
          [&](std::span<Char> buffer) { std::ranges::copy(second, std::ranges::copy(first, buffer.begin()).out); });
}

template <class E>
StringBase<E>::StringBase(const WideString& text)
    requires(!IsWide)
{
    if constexpr (IsUtf8)
        Build(WideToUtf8Length(text), [&](std::span<Char> buffer) { WideToUtf8(text, buffer); });
    else
        Build(osdep::WideToAnsiLength(text), [&](std::span<Char> buffer) { osdep::WideToAnsi(text, buffer); });
}

template <class E>
StringBase<E>::StringBase(const wchar_t* text)
    requires(!IsWide)
    : StringBase(WideString(text))
{
}

template <class E>
StringBase<E>::StringBase(const NarrowString& text)
    requires(IsWide)
{
    Build(osdep::AnsiToWideLength(text), [&](std::span<Char> buffer) { osdep::AnsiToWide(text, buffer); });
}

template <class E>
StringBase<E>::StringBase(const char* text)
    requires(IsWide)
    : StringBase(NarrowString(text))
{
}

template <class E>
StringBase<E>::StringBase(const Utf8String& text)
    requires(IsWide)
    : StringBase(Utf8ToWideString(text))
{
}

template <class E>
StringBase<E> StringBase<E>::FromWide(const WideString& text)
    requires IsUtf8
{
    return StringBase(text);
}

template <class E>
StringBase<E>::StringBase(const StringBase& other) : StringBase(other.View())
{
}

template <class E>
StringBase<E>::StringBase(StringBase&& other) noexcept
    : m_begin(std::exchange(other.m_begin, &s_empty)), m_end(std::exchange(other.m_end, &s_empty)),
      m_capacityEnd(std::exchange(other.m_capacityEnd, &s_empty))
{
}

template <class E>
StringBase<E>& StringBase<E>::operator=(const StringBase& other)
{
    return this == &other ? *this : Assign(other.Data(), other.Length());
}

template <class E>
StringBase<E>& StringBase<E>::operator=(StringBase&& other) noexcept
{
    StringBase taken(std::move(other));
    std::swap(m_begin, taken.m_begin);
    std::swap(m_end, taken.m_end);
    std::swap(m_capacityEnd, taken.m_capacityEnd);
    return *this;
}

template <class E>
StringBase<E>::~StringBase()
{
    DllFree(OwnedBuffer());
}

// Editing

template <class E>
StringBase<E>& StringBase<E>::Assign(const Char* text)
{
    if (text != m_begin)
        Splice(0, Length(), ViewOf(text));
    return *this;
}

template <class E>
StringBase<E>& StringBase<E>::Assign(const Char* text, std::size_t count)
{
    Splice(0, Length(), ViewOf(text, count));
    return *this;
}

template <class E>
StringBase<E>& StringBase<E>::Assign(const char* text)
    requires IsWide
{
    return *this = StringBase(text);
}

template <class E>
StringBase<E>& StringBase<E>::Append(StringView text)
{
    const bool inner = Contains(text.data());
    const std::ptrdiff_t offset = inner ? text.data() - m_begin : 0;
    MakeRoomToAppend(text.size());
    std::char_traits<Char>::move(m_end, inner ? m_begin + offset : text.data(), text.size());
    SetLength(Length() + text.size());
    return *this;
}

template <class E>
StringBase<E>& StringBase<E>::Append(const Char* text)
{
    return Append(ViewOf(text));
}

template <class E>
StringBase<E>& StringBase<E>::Append(const Char* text, std::size_t count)
{
    return Append(ViewOf(text, count));
}

template <class E>
StringBase<E>& StringBase<E>::Append(std::size_t count, Char element)
{
    MakeRoomToAppend(count);
    std::fill_n(m_end, count, element);
    SetLength(Length() + count);
    return *this;
}

template <class E>
StringBase<E>& StringBase<E>::Append(const StringBase& other, std::size_t pos, std::size_t count)
{
    return Append(Slice(other.View(), pos, count));
}

template <class E>
StringBase<E>& StringBase<E>::Append(const WideString& other, std::size_t pos, std::size_t count)
    requires IsNarrow
{
    return Append(StringBase(WideString(other, pos, count)).View());
}

template <class E>
StringBase<E>& StringBase<E>::Append(const NarrowString& other, std::size_t pos, std::size_t count)
    requires IsWide
{
    return Append(StringBase(NarrowString(other, pos, count)).View());
}

template <class E>
StringBase<E>& StringBase<E>::Append(const char* text)
    requires IsWide
{
    return Append(StringBase(text).View());
}

template <class E>
StringBase<E>& StringBase<E>::Erase(std::size_t pos, std::size_t count)
{
    Splice(pos, Slice(View(), pos, count).size(), {});
    return *this;
}

template <class E>
StringBase<E>& StringBase<E>::Replace(std::size_t pos, std::size_t count, const StringBase& other, std::size_t otherPos,
                                      std::size_t otherCount)
{
    Splice(pos, Slice(View(), pos, count).size(), Slice(other.View(), otherPos, otherCount));
    return *this;
}

// Reading

template <class E>
StringBase<E> StringBase<E>::SubString(std::size_t pos, std::size_t count) const
{
    const StringView part = Slice(View(), pos, count);
    if (count != npos && count > npos - pos)
        Throw(exception::OutOfRange());
    return StringBase(part);
}

template <class E>
std::size_t StringBase<E>::Copy(Char* buffer, std::size_t count, std::size_t pos) const
{
    return Slice(View(), pos, count).copy(buffer, count);
}

template <class E>
std::size_t StringBase<E>::Find(StringView text, std::size_t pos) const noexcept
{
    return pos < Length() ? View().find(text, pos) : npos;
}

template <class E>
std::size_t StringBase<E>::FindChar(Char element, std::size_t pos) const noexcept
{
    return View().find(element, pos);
}

template <class E>
std::size_t StringBase<E>::ReverseFind(StringView text, std::size_t pos) const noexcept
{
    return View().rfind(text, pos);
}

template <class E>
std::size_t StringBase<E>::FindLastChar(Char element, std::size_t pos) const noexcept
{
    return View().rfind(element, pos);
}

template <class E>
std::size_t StringBase<E>::FindFirstOf(StringView set, std::size_t pos) const noexcept
{
    return View().find_first_of(set, pos);
}

template <class E>
std::size_t StringBase<E>::FindLastOf(StringView set, std::size_t pos) const noexcept
{
    return View().find_last_of(set, pos);
}

// Comparison

namespace
{

template <class E, class View>
int Order(View left, View right)
{
    if constexpr (std::same_as<E, unsigned char>)
        return osdep::CompareNoCaseRange(left, right);
    else
        return osdep::CollateNoCase(left, right);
}

template <class E, class View>
bool Equal(View left, View right)
{
    const std::optional<bool> certain = osdep::AsciiEqualsNoCase(left, right);
    return certain ? *certain : Order<E>(left, right) == 0;
}

} // namespace

template <class E>
int StringBase<E>::Compare(const StringBase& other) const
{
    return Order<E>(View(), other.View());
}

template <class E>
int StringBase<E>::Compare(std::size_t pos, std::size_t count, const Char* text, std::size_t textCount) const
{
    return Order<E>(Slice(View(), pos, count), textCount == npos ? ViewOf(text) : ViewOf(text, textCount));
}

template <class E>
bool StringBase<E>::operator==(const StringBase& other) const
{
    return Equal<E>(View(), other.View());
}

template <class E>
bool StringBase<E>::operator==(const Char* text) const
{
    return Equal<E>(ViewOf(Data()), ViewOf(text));
}

template class StringBase<char>;
template class StringBase<unsigned char>;
template class StringBase<wchar_t>;

NarrowString operator+(const NarrowString& left, const WideString& right)
{
    return {left, NarrowString(right)};
}

WideString Utf8ToWideString(std::string_view utf8)
{
    WideString wide(Utf8ToWideLength(utf8), L'\0');
    Utf8ToWide(utf8, {&wide.At(0), wide.Length()});
    return wide;
}

int CompareNoCaseW(const wchar_t* left, const wchar_t* right) noexcept
{
    return osdep::CollateNoCase(ViewOf(left), ViewOf(right));
}

} // namespace qz::pkw
