#pragma once

#include "qz/pkw/string.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <source_location>

namespace qz::pkw::exception
{

// The root of the library's exceptions. Throw them with Throw(), which records the place.
class Exception : public std::exception
{
public:
    const char* what() const noexcept override;
    virtual std::int32_t GetStatusCode() const noexcept;

    // 0 until thrown.
    int GetLine() const noexcept { return m_line; }
    // Null until thrown.
    const char* GetFile() const noexcept { return m_file; }

    template <std::derived_from<Exception> E>
    friend E ThrowCopy(E value, const char* file, int line);

private:
    int m_line = 0;
    const char* m_file = nullptr;
};

// The copy of an exception that is thrown from the given place. The file text must be static.
template <std::derived_from<Exception> E>
E ThrowCopy(E value, const char* file, int line)
{
    static_cast<Exception&>(value).m_file = file;
    static_cast<Exception&>(value).m_line = line;
    return value;
}

template <std::derived_from<Exception> E>
[[noreturn]] void Throw(E value, std::source_location where = std::source_location::current())
{
    throw ThrowCopy(std::move(value), where.file_name(), static_cast<int>(where.line()));
}

struct Description
{
    const char* message;
    std::uint32_t statusCode;
};

// An exception whose message and status code are constants.
template <const Description& Fixed>
class FixedException : public Exception
{
public:
    const char* what() const noexcept override { return Fixed.message; }
    std::int32_t GetStatusCode() const noexcept override { return static_cast<std::int32_t>(Fixed.statusCode); }
};

// An exception whose message is that of its base, a colon and a detail.
template <class Base>
class DetailedException : public Base
{
public:
    explicit DetailedException(const NarrowString& detail) : m_message(NarrowString(Base::what()) + ": " + detail) {}
    const char* what() const noexcept override { return m_message.Data(); }

private:
    NarrowString m_message;
};

namespace description
{
inline constexpr Description AccessDenied{"Access denied", 0x8ABC7019};
inline constexpr Description BadGuidString{"Badly formatted Guid string.", 0x8ABC7032};
inline constexpr Description BoundExceeded{"A request was made that would exceed the bounds", 0x8ABC7007};
inline constexpr Description BufferOverflow{"Buffer overflowed", 0x8ABC7017};
inline constexpr Description InitializationFailure{"Initialization failed", 0x8ABC7010};
inline constexpr Description InvalidArgument{"Invalid argument(s)", 0x8ABC700F};
inline constexpr Description InvalidLocale{"Invalid locale", 0x8ABC7024};
inline constexpr Description InvalidOperation{"Invalid operation", 0x8ABC700E};
inline constexpr Description InvalidSequence{"Invalid UTF8 encoding sequence", 0x8ABC7030};
inline constexpr Description NotFound{"Not found", 0x8ABC700A};
inline constexpr Description NotImplemented{"Not implemented", 0x80004001};
inline constexpr Description ObjectAlreadyExists{"Object already exists", 0x8ABC7009};
inline constexpr Description OutOfRange{"Out of range", 0x8ABC7007};
inline constexpr Description UnableToConvert{"Unable to convert.", 0x8ABC7034};
} // namespace description

using BadGuidString = FixedException<description::BadGuidString>;
using BoundExceeded = FixedException<description::BoundExceeded>;
using BufferOverflow = FixedException<description::BufferOverflow>;
using InitializationFailure = FixedException<description::InitializationFailure>;
using InvalidArgument = FixedException<description::InvalidArgument>;
using InvalidLocale = FixedException<description::InvalidLocale>;
using InvalidOperation = FixedException<description::InvalidOperation>;
using InvalidSequence = FixedException<description::InvalidSequence>;
using NotFound = FixedException<description::NotFound>;
using NotImplemented = FixedException<description::NotImplemented>;
using ObjectAlreadyExists = FixedException<description::ObjectAlreadyExists>;
using OutOfRange = FixedException<description::OutOfRange>;
using UnableToConvert = FixedException<description::UnableToConvert>;

using BoundExceeded2 = DetailedException<BoundExceeded>;
using NotFound2 = DetailedException<NotFound>;
using OutOfRange2 = DetailedException<OutOfRange>;

class AccessDenied : public DetailedException<FixedException<description::AccessDenied>>
{
public:
    explicit AccessDenied(const WideString& path) : DetailedException(NarrowString(path)) {}
};

} // namespace qz::pkw::exception
