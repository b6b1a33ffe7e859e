/*
 * Makes damaged inputs by cutting texts into blocks and values and then replacing, repeating or
 * removing such pieces. The constructor outlines the samples once into the donors, and MakeInput
 * copies one sample, damages its structure a few times and sometimes its bytes as well. Blocks and
 * values are views: those of the donors point into the samples, those of an edit into the text
 * being edited. An edit can move or shift that text, so each structure edit outlines it anew.
 * Edits end in Replace, which keeps the length within bounds.
 */
#include "tests/robustness/mutation/mutator.h"

#include <cctype>
#include <climits>
#include <utility>

namespace mutation
{

namespace
{

using namespace std::string_view_literals;

// DamageStructure draws from 0 up to WrapBlock, so the values must run without gaps and the bound
// there must name the last one.
enum class StructureEdit
{
    ReplaceValue,
    ExtendValue,
    RemoveBlock,
    ReplaceBlock,
    InsertBlock,
    WrapBlock,
};

enum class ByteEdit
{
    Overwrite,
    Insert,
    Erase,
    Truncate,
};

constexpr std::size_t MostStructureEdits = 3;
constexpr std::size_t MostByteEdits = 3;
constexpr std::size_t OneInWithByteEdits = 4;
// Replace drops an edit that could pass this bound, so the input then stays as it was.
constexpr std::size_t LongestInput = 32 * 1024;

// Most edits repeat a piece once or twice. A few go to either side of the readers' limits on depth and length.
constexpr std::size_t OneInWithManyRepeats = 64;
constexpr std::size_t FewRepeats[] = {1, 1, 1, 2, 3};
constexpr std::size_t ManyRepeats[] = {40, 250, 257, 1025};

// Hostile to every reader: numbers at the edges of their types, format directives, and text that is badly encoded.
// clang-format off
constexpr std::string_view CommonWords[] = {
    "", " ", "0", "1", "-1", "+1", "00", "0x10", "255", "65535", "65536", "99999", "2147483647", "2147483648",
    "-2147483648", "4294967295", "4294967296", "18446744073709551616", "1.5", "1,5", "-0.0", "1e308", "1e309",
    "1e-320", "1e", ".", "-", "inf", "nan", "%s%n", "\t", "\r\n", "\0"sv, "\x1A", "\xFF", "\xC3", "\xC3\xA4",
    "\xE2\x82\xAC", "\xED\xA0\x80", "\xEF\xBB\xBF", "\xF0\x9F\x98\x80",
};
// clang-format on

std::string Repeat(std::string_view text, std::size_t count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

std::size_t PickRepeats(Random& random)
{
    // Each of the four large counts comes up about once in 256 calls, and a single repeat in about
    // three calls of five.
    return random.Below(OneInWithManyRepeats) == 0 ? random.Pick(ManyRepeats) : random.Pick(FewRepeats);
}

// The piece is a view of the input.
void Replace(std::string& input, std::string_view piece, const std::string& replacement)
{
    // The length of the piece is not subtracted, so the test is stricter than the result needs: in
    // 32000 bytes, 800 bytes for 1000 are refused, since 32800 is above 32768. Callers build the
    // replacement as a string of its own, because it may come from views of the text that is
    // overwritten here.
    if (input.size() + replacement.size() <= LongestInput)
        input.replace(static_cast<std::size_t>(piece.data() - input.data()), piece.size(), replacement);
}

} // namespace

// SplitMix64.
std::size_t Random::Below(std::size_t limit) noexcept
{
    // The state moves on with each call, even for a limit of 1, and wraps around at 64 bits. The
    // remainder is below the limit, so the cast loses nothing.
    std::uint64_t mixed = m_state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return static_cast<std::size_t>((mixed ^ (mixed >> 31)) % limit);
}

Mutator::Mutator(Syntax syntax, std::span<const std::string> samples, std::span<const std::string_view> words)
    : m_syntax(syntax), m_samples(samples), m_words(words)
{
    // The donors keep views into the samples, which is why the samples must outlive the mutator
    // and stay unchanged.
    for (const std::string& sample : samples)
        AddToOutline(sample, m_donors);
}

std::string Mutator::MakeInput(Random& random) const
{
    // There must be at least one sample, since Pick takes a remainder by the size of the list.
    std::string input = random.Pick(m_samples);
    for (std::size_t edits = 1 + random.Below(MostStructureEdits); edits > 0; --edits)
        DamageStructure(input, random);

    // Bytes are damaged after the structure, so the outlines are taken before this damage can hide
    // tags and line ends.
    if (random.Below(OneInWithByteEdits) == 0)
    {
        for (std::size_t edits = 1 + random.Below(MostByteEdits); edits > 0; --edits)
            DamageBytes(input, random);
    }
    return input;
}

// The text may be damaged already.
void Mutator::AddToOutline(std::string_view text, Outline& outline) const
{
    if (m_syntax == Syntax::Xml)
        outline.AddXml(text);
    else
        outline.AddText(text);
}

void Mutator::Outline::AddXml(std::string_view text)
{
    // An end tag is paired with the tag opened last, without a look at the names. From <a
    // b='1'><c/></a> come the value 1, the block <c/> and then the whole text as a block with <a
    // b='1'> and </a> as its tags. An element that is never closed gives no block.
    std::vector<std::string_view> openTags;
    const char* tagStart = text.data();
    // Set while between two apostrophes, wherever in the text these stand.
    const char* valueStart = nullptr;
    for (const char& byte : text)
    {
        if (byte == '<')
            tagStart = &byte;
        else if (byte == '\'' && !valueStart)
            valueStart = &byte + 1;
        else if (byte == '\'')
            values.emplace_back(std::exchange(valueStart, nullptr), &byte);
        if (byte != '>')
            continue;

        const std::string_view tag(tagStart, &byte + 1);
        if (tag.ends_with("/>"))
        {
            blocks.push_back({tag});
        }
        else if (tag.starts_with("</") && !openTags.empty())
        {
            // The block reaches from the first byte of the start tag to the end of this one, with
            // all that lies between.
            blocks.push_back({{openTags.back().data(), &byte + 1}, openTags.back(), tag});
            openTags.pop_back();
        }
        else
        {
            // Declarations, comments and end tags without a partner land here too, which at worst
            // pairs tags oddly.
            openTags.push_back(tag);
        }
    }
}

void Mutator::Outline::AddText(std::string_view text)
{
    // From "ab=12\nc" come the blocks "ab=12\n" and "c" and the values "ab", "12" and "c". A block
    // includes the byte that ends it, so whole blocks can be moved about.
    const char* blockStart = text.data();
    const char* valueStart = nullptr;
    for (const char& byte : text)
    {
        // The cast is needed because std::isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(byte)) && valueStart)
            values.emplace_back(std::exchange(valueStart, nullptr), &byte);
        else if (std::isalnum(static_cast<unsigned char>(byte)) && !valueStart)
            valueStart = &byte;
        if (byte == '\n' || byte == '/')
            blocks.push_back({{std::exchange(blockStart, &byte + 1), &byte + 1}});
    }

    // The rest of the text becomes the last block and value, empty if nothing is left. So neither
    // list is empty even for an empty text, and replacing the empty value at the end appends to
    // the text.
    const char* const end = text.data() + text.size();
    blocks.push_back({{blockStart, end}});
    values.emplace_back(valueStart ? valueStart : end, end);
}

std::string_view Mutator::PickWord(Random& random) const
{
    // Each list is drawn equally often however long it is, so a few special words are not lost
    // among many donor values. None of the three may be empty.
    const std::span<const std::string_view> lists[] = {CommonWords, m_words, m_donors.values};
    return random.Pick(random.Pick(lists));
}

void Mutator::DamageStructure(std::string& input, Random& random) const
{
    Outline outline;
    AddToOutline(input, outline);
    // Damaged XML may have no complete tag or no quoted value left. The edit is then skipped.
    if (outline.blocks.empty() || outline.values.empty())
        return;

    // All draws are made before the edit is chosen, so each edit takes the same number of random
    // numbers.
    const std::string_view value = random.Pick(outline.values);
    const std::string_view block = random.Pick(outline.blocks).whole;
    const Block& donor = random.Pick(m_donors.blocks);
    const std::string_view word = PickWord(random);
    const std::size_t repeats = PickRepeats(random);

    using enum StructureEdit;
    switch (random.UpTo(WrapBlock))
    {
    case ReplaceValue:
        return Replace(input, value, std::string(word));
    case ExtendValue:
        // The value 12 with the word 0 and three repeats becomes 12000.
        return Replace(input, value, std::string(value) + Repeat(word, repeats));
    case RemoveBlock:
        return Replace(input, block, {});
    case ReplaceBlock:
        return Replace(input, block, std::string(donor.whole));
    case InsertBlock:
        // The empty view at the start of the block removes nothing, so the donors go in before it.
        return Replace(input, block.substr(0, 0), Repeat(donor.whole, repeats));
    case WrapBlock:
        // Two repeats of <a> and </a> give <a><a>block</a></a>, which is how deep nesting comes
        // about. A donor without tags of its own, as in the Text syntax, leaves the block as it
        // is.
        return Replace(input, block, Repeat(donor.opening, repeats).append(block) + Repeat(donor.closing, repeats));
    }
}

void Mutator::DamageBytes(std::string& input, Random& random) const
{
    // The offset may equal the size, so an empty input works and the rest may be empty.
    const std::string_view rest = std::string_view(input).substr(random.Below(input.size() + 1));
    const std::string_view word = PickWord(random);
    const auto byte = static_cast<char>(random.Below(UCHAR_MAX + 1));

    using enum ByteEdit;
    switch (random.UpTo(Truncate))
    {
    case Overwrite:
        // At the end of the input there is no byte to overwrite, and this one is appended.
        return Replace(input, rest.substr(0, 1), {byte});
    case Insert:
        return Replace(input, rest.substr(0, 0), std::string(word));
    case Erase:
        // The word lends only its length here. The view stops at the end of the input if fewer
        // bytes are left.
        return Replace(input, rest.substr(0, 1 + word.size()), {});
    case Truncate:
        return Replace(input, rest, {});
    }
}

} // namespace mutation
