#pragma once

#include "qz/pkw/string_object.h"

#include <windows.h>

#include <concepts>
#include <iosfwd>
#include <span>
#include <string_view>
#include <type_traits>

namespace qz::pkw::trace
{

void WriteText(std::ostream& stream, std::string_view text);
void WriteText(std::ostream& stream, std::wstring_view text);
void WriteNumber(std::ostream& stream, long long value);
void WriteNumber(std::ostream& stream, unsigned long long value);
void WriteNumber(std::ostream& stream, double value);
void WriteHex(std::ostream& stream, std::uint32_t value);
void WriteGuid(std::ostream& stream, const GUID& value);

inline constexpr std::string_view NullText = "(NULL)";

template <class T>
void WriteValue(std::ostream& stream, const T& value)
{
    if constexpr (std::is_pointer_v<T>)
    {
        if (!value)
            return WriteText(stream, NullText);
    }

    if constexpr (std::convertible_to<const T&, std::string_view>)
        WriteText(stream, std::string_view(value));
    else if constexpr (std::convertible_to<const T&, std::wstring_view>)
        WriteText(stream, std::wstring_view(value));
    else if constexpr (std::is_pointer_v<T>)
        WriteHex(stream, reinterpret_cast<std::uintptr_t>(value));
    else if constexpr (std::is_enum_v<T> || std::signed_integral<T>)
        WriteNumber(stream, static_cast<long long>(value));
    else if constexpr (std::unsigned_integral<T>)
        WriteNumber(stream, static_cast<unsigned long long>(value));
    else if constexpr (std::floating_point<T>)
        WriteNumber(stream, static_cast<double>(value));
    else if constexpr (std::invocable<const T&>)
        WriteValue(stream, value());
    else
        WriteGuid(stream, value);
}

} // namespace qz::pkw::trace

// A named value of a trace record: a number, an enumerator, a text, a pointer, a GUID, or a function that answers one
// of these. The argument only refers to the value, which is read when the record is written and must live until then.
struct zxTraceArgument
{
    using Formatter = void (*)(std::ostream& stream, const zxTraceArgument& argument);

    template <class T>
    zxTraceArgument(const char* name, const T& value) noexcept : zxTraceArgument(name, &value, Format<T>)
    {
    }

    zxTraceArgument(const char* name, const void* value, Formatter formatter) noexcept
        : name(name), value(value), formatter(formatter)
    {
    }

    // Appends "name=value ".
    template <class T>
    static void Format(std::ostream& stream, const zxTraceArgument& argument)
    {
        using namespace qz::pkw::trace;
        WriteText(stream, argument.name);
        WriteText(stream, "=");
        if (argument.value)
            WriteValue(stream, *static_cast<const T*>(argument.value));
        else
            WriteText(stream, NullText);
        WriteText(stream, " ");
    }

    const char* name;
    const void* value;
    Formatter formatter;
};

// An out argument: shows what the pointer, which may be null, points to.
template <class T>
zxTraceArgument TraceOut(const char* name, const T* out) noexcept
{
    return {name, out, zxTraceArgument::Format<T>};
}

// The argument "hr", in hexadecimal.
zxTraceArgument TraceResult(const HRESULT& result) noexcept;

inline constexpr char TraceEntryMarker = '>';
inline constexpr char TraceExitMarker = '<';
inline constexpr char TraceErrorMarker = ' ';

// The bits of the severity mask.
inline constexpr std::uint32_t TraceErrors = 0x02;
inline constexpr std::uint32_t TraceFunctions = 0x10;

class zxTracer : public Hallmere::IStringObjectA
{
public:
    char GetMarker() const noexcept { return m_marker; }
    std::uint32_t GetLevel() const noexcept { return m_level; }

protected:
    zxTracer(char marker, std::uint32_t level) noexcept : m_marker(marker), m_level(level) {}
    ~zxTracer() = default;

private:
    char m_marker;
    std::uint32_t m_level;
};

// The entry or exit of one call. It refers to the name and the arguments and copies neither.
class zxTracerX final : public zxTracer
{
public:
    zxTracerX(char marker, const char* function, std::span<const zxTraceArgument> arguments) noexcept
        : zxTracer(marker, TraceFunctions), m_function(function), m_arguments(arguments)
    {
    }

    // "Func: name Args: a=1 b=2 "
    char* GetString(char* buffer, std::uint32_t size) const noexcept override;

private:
    const char* m_function;
    std::span<const zxTraceArgument> m_arguments;
};
