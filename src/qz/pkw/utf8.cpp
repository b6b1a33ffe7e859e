#include "qz/pkw/utf8.h"

#include "qz/pkw/exception.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qz::pkw
{
namespace
{

struct Sequence
{
    std::size_t length;
    unsigned leadMark;
    unsigned leadPayload;
    unsigned firstUnit; // anything lower is an overlong form
};

constexpr std::array<Sequence, 3> Sequences{{{1, 0x00, 0x7F, 0}, {2, 0xC0, 0x1F, 0x80}, {3, 0xE0, 0x0F, 0x800}}};

constexpr unsigned ContinuationMark = 0x80;
constexpr unsigned ContinuationPayload = 0x3F;
constexpr unsigned ContinuationBits = 6;

const Sequence& SequenceFor(wchar_t unit) noexcept
{
    return *std::find_if(Sequences.rbegin(), Sequences.rend(),
                         [unit](const Sequence& sequence) { return unit >= sequence.firstUnit; });
}

const Sequence& SequenceLedBy(unsigned lead)
{
    for (const Sequence& sequence : Sequences)
    {
        if ((lead & ~sequence.leadPayload) == sequence.leadMark)
            return sequence;
    }
    Throw(exception::InvalidSequence());
}

} // namespace

wchar_t Utf8DecodeNext(std::string_view& input)
{
    if (input.empty())
        return 0;

    const auto lead = static_cast<unsigned char>(input.front());
    const Sequence& sequence = SequenceLedBy(lead);
    if (sequence.length > input.size())
        Throw(exception::InvalidSequence());

    unsigned unit = lead & sequence.leadPayload;
    for (std::size_t i = 1; i < sequence.length; ++i)
    {
        const auto byte = static_cast<unsigned char>(input[i]);
        if ((byte & ~ContinuationPayload) != ContinuationMark)
            Throw(exception::InvalidSequence());
        unit = unit << ContinuationBits | (byte & ContinuationPayload);
    }
    if (unit < sequence.firstUnit)
        Throw(exception::InvalidSequence());

    input.remove_prefix(sequence.length);
    return static_cast<wchar_t>(unit);
}

std::size_t Utf8ToWideLength(std::string_view input)
{
    std::size_t length = 0;
    for (; !input.empty(); ++length)
        Utf8DecodeNext(input);
    return length;
}

void Utf8ToWide(std::string_view input, std::span<wchar_t> output)
{
    if (!output.data())
        Throw(exception::InvalidArgument());

    for (std::size_t written = 0; !input.empty(); ++written)
    {
        if (written == output.size())
            Throw(exception::BufferOverflow());
        output[written] = Utf8DecodeNext(input);
    }
}

std::size_t WideToUtf8Length(std::wstring_view input) noexcept
{
    std::size_t length = 0;
    for (const wchar_t unit : input)
    {
        const std::size_t bytes = SequenceFor(unit).length;
        if (bytes > SIZE_MAX - length)
            break;
        length += bytes;
    }
    return length;
}

void WideToUtf8(std::wstring_view input, std::span<char> output)
{
    if (!output.data())
        Throw(exception::InvalidArgument());

    for (const wchar_t unit : input)
    {
        const Sequence& sequence = SequenceFor(unit);
        if (sequence.length > output.size())
            Throw(exception::BufferOverflow());

        unsigned rest = unit;
        for (std::size_t i = sequence.length - 1; i > 0; --i, rest >>= ContinuationBits)
            output[i] = static_cast<char>(ContinuationMark | (rest & ContinuationPayload));
        output[0] = static_cast<char>(sequence.leadMark | rest);
        output = output.subspan(sequence.length);
    }
}

} // namespace qz::pkw
