#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace qz::pkw
{

template <class E>
class StringBase;

using NarrowString = StringBase<char>; // ANSI code page
using Utf8String = StringBase<unsigned char>;
using WideString = StringBase<wchar_t>;

// A NUL-terminated text in task memory, which may also hold NULs of its own. A null C string counts as empty.
//
// Comparison IGNORES CASE and follows the user's locale, also as a key of an ordered container. Compare View()s for an
// exact match. Searching is exact. A position past the end throws OutOfRange2; a count is clipped to what is there.
template <class E>
class StringBase
{
    static constexpr bool IsNarrow = std::same_as<E, char>;
    static constexpr bool IsWide = std::same_as<E, wchar_t>;
    static constexpr bool IsUtf8 = std::same_as<E, unsigned char>;

public:
    // UTF-8 is taken and shown as plain char, like string literals and the standard library.
    using Char = std::conditional_t<IsWide, wchar_t, char>;
    using StringView = std::basic_string_view<Char>;

    static constexpr std::size_t npos = 0xFFFFFFFF;

    StringBase() noexcept = default;
    StringBase(const Char* text);
    StringBase(const Char* text, std::size_t count);
    explicit StringBase(StringView text);
    StringBase(std::size_t count, Char element);
    StringBase(const StringBase& other, std::size_t pos, std::size_t count);
    StringBase(const StringBase& first, const StringBase& second);

    // Conversions. Narrow text goes through the ANSI code page; malformed UTF-8 throws InvalidSequence.
    explicit StringBase(const WideString& text)
        requires(!IsWide);
    explicit StringBase(const wchar_t* text)
        requires(!IsWide);
    explicit StringBase(const NarrowString& text)
        requires(IsWide);
    explicit StringBase(const char* text)
        requires(IsWide);
    explicit StringBase(const Utf8String& text)
        requires(IsWide);
    static StringBase FromWide(const WideString& text)
        requires IsUtf8;

    StringBase(const StringBase& other);
    StringBase(StringBase&& other) noexcept;
    StringBase& operator=(const StringBase& other);
    StringBase& operator=(StringBase&& other) noexcept;
    ~StringBase();

    std::size_t Length() const noexcept { return static_cast<std::size_t>(m_end - m_begin); }
    std::size_t Capacity() const noexcept { return static_cast<std::size_t>(m_capacityEnd - m_begin); }
    bool IsEmpty() const noexcept { return m_end == m_begin; }
    // Never null.
    const Char* Data() const noexcept { return m_begin; }
    StringView View() const noexcept { return {m_begin, Length()}; }
    operator StringView() const noexcept { return View(); }
    const Char* begin() const noexcept { return m_begin; }
    const Char* end() const noexcept { return m_end; }

    // The index is not checked.
    Char& At(std::size_t index) noexcept { return m_begin[index]; }
    Char At(std::size_t index) const noexcept { return m_begin[index]; }

    // The source of an edit may lie anywhere inside this string.
    StringBase& Assign(const Char* text);
    StringBase& Assign(const Char* text, std::size_t count);
    StringBase& Assign(const char* text)
        requires IsWide;
    StringBase& Append(StringView text);
    StringBase& Append(const Char* text);
    StringBase& Append(const Char* text, std::size_t count);
    StringBase& Append(std::size_t count, Char element);
    StringBase& Append(const StringBase& other, std::size_t pos, std::size_t count);
    StringBase& Append(const WideString& other, std::size_t pos, std::size_t count)
        requires IsNarrow;
    StringBase& Append(const NarrowString& other, std::size_t pos, std::size_t count)
        requires IsWide;
    StringBase& Append(const char* text)
        requires IsWide;
    StringBase& Erase(std::size_t pos, std::size_t count = npos);
    StringBase& Replace(std::size_t pos, std::size_t count, const StringBase& other, std::size_t otherPos = 0,
                        std::size_t otherCount = npos);

    StringBase& operator+=(StringView text) { return Append(text); }
    StringBase& operator+=(const Char* text) { return Append(text); }
    StringBase& operator+=(Char element) { return Append(1, element); }

    StringBase SubString(std::size_t pos, std::size_t count = npos) const;

    // Writes no terminator. Answers the number of elements copied.
    std::size_t Copy(Char* buffer, std::size_t count, std::size_t pos = 0) const;

    // Each answers a position, or npos.
    std::size_t Find(StringView text, std::size_t pos = 0) const noexcept;
    std::size_t FindChar(Char element, std::size_t pos = 0) const noexcept;
    std::size_t ReverseFind(StringView text, std::size_t pos = npos) const noexcept;
    std::size_t FindLastChar(Char element, std::size_t pos = npos) const noexcept;
    std::size_t FindFirstOf(StringView set, std::size_t pos = 0) const noexcept;
    std::size_t FindLastOf(StringView set, std::size_t pos = npos) const noexcept;

    // Negative, zero or positive.
    int Compare(const StringBase& other) const;
    int Compare(std::size_t pos, std::size_t count, const Char* text, std::size_t textCount = npos) const;

    bool operator==(const StringBase& other) const;
    bool operator==(const Char* text) const; // up to this string's first NUL
    bool operator<(const StringBase& other) const { return Compare(other) < 0; }

    friend StringBase operator+(const StringBase& left, const StringBase& right) { return {left, right}; }

    friend StringBase operator+(StringBase left, Char right)
    {
        left += right;
        return left;
    }

private:
    bool Contains(const Char* element) const noexcept;
    void Adopt(void* buffer, std::size_t length, std::size_t capacity) noexcept;
    void* OwnedBuffer() const noexcept { return m_begin == &s_empty ? nullptr : m_begin; }
    void Reallocate(std::size_t capacity);
    bool TryReallocate(std::size_t capacity) noexcept;
    void MakeRoomToAppend(std::size_t count);
    void SetLength(std::size_t length) noexcept;
    void Splice(std::size_t pos, std::size_t removed, StringView inserted);

    // Has the writer fill a new buffer of exactly that length, and frees the old one afterwards.
    template <class Writer>
    void Build(std::size_t length, Writer write);

    // Strings without capacity share this terminator, so that making and moving them cannot fail. Never written.
    static inline Char s_empty = 0;

    Char* m_begin = &s_empty;
    Char* m_end = &s_empty;
    Char* m_capacityEnd = &s_empty;
};

extern template class StringBase<char>;
extern template class StringBase<unsigned char>;
extern template class StringBase<wchar_t>;

NarrowString operator+(const NarrowString& left, const WideString& right);

// Throws InvalidSequence.
WideString Utf8ToWideString(std::string_view utf8);

// -1, 0 or 1 in the user's locale.
int CompareNoCaseW(const wchar_t* left, const wchar_t* right) noexcept;

} // namespace qz::pkw

// These are the string types of the whole program.
using qz::pkw::NarrowString;
using qz::pkw::Utf8String;
using qz::pkw::WideString;
