#include "qz/pkw/trace_record.h"

#include "qz/pkw/guid.h"
#include "qz/pkw/string.h"

#include <iomanip>
#include <sstream>

namespace qz::pkw::trace
{

void WriteText(std::ostream& stream, std::string_view text)
{
    stream << text;
}

void WriteText(std::ostream& stream, std::wstring_view text)
{
    stream << NarrowString(WideString(text)).View();
}

void WriteNumber(std::ostream& stream, long long value)
{
    stream << value;
}

void WriteNumber(std::ostream& stream, unsigned long long value)
{
    stream << value;
}

void WriteNumber(std::ostream& stream, double value)
{
    stream << value;
}

void WriteHex(std::ostream& stream, std::uint32_t value)
{
    stream << "0x" << std::hex << std::uppercase << std::setfill('0') << std::setw(2 * sizeof value) << value
           << std::dec << std::nouppercase;
}

void WriteGuid(std::ostream& stream, const GUID& value)
{
    WriteText(stream, GuidToString(value).View());
}

} // namespace qz::pkw::trace

zxTraceArgument TraceResult(const HRESULT& result) noexcept
{
    return {"hr", &result, [](std::ostream& stream, const zxTraceArgument& argument) {
                stream << argument.name << '=';
                qz::pkw::trace::WriteHex(stream, *static_cast<const HRESULT*>(argument.value));
                stream << ' ';
            }};
}

char* zxTracerX::GetString(char* buffer, std::uint32_t size) const noexcept
{
    if (size == 0)
        return buffer;

    *buffer = '\0';
    try
    {
        std::ostringstream stream;
        stream << "Func: " << m_function << " Args: ";
        for (const zxTraceArgument& argument : m_arguments)
            argument.formatter(stream, argument);
        buffer[stream.view().copy(buffer, size - 1)] = '\0';
    }
    catch (...)
    {
        // A record that cannot be composed stays empty; it must not fail the call that it describes.
    }
    return buffer;
}
