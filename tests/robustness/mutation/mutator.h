#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mutation
{

// The same numbers for the same seed with every compiler, and cheap to start, since each input has a seed of its own.
class Random
{
public:
    explicit Random(std::uint64_t seed) noexcept : m_state(seed) {}

    // The limit is not 0.
    std::size_t Below(std::size_t limit) noexcept;

    template <class Enum>
    Enum UpTo(Enum last) noexcept
    {
        return static_cast<Enum>(Below(static_cast<std::size_t>(last) + 1));
    }

    const auto& Pick(const auto& choices) noexcept { return choices[Below(std::size(choices))]; }

private:
    std::uint64_t m_state;
};

// Tells the mutator where it can cut so that most inputs get past the first check of their reader.
enum class Syntax
{
    Xml,  // blocks are elements, values stand in apostrophes
    Text, // blocks end at a line feed or a slash, values are words and numbers
};

// Makes damaged variants of sound samples.
class Mutator
{
public:
    // The words are those that mean something to the reader. Both lists outlive the mutator.
    Mutator(Syntax syntax, std::span<const std::string> samples, std::span<const std::string_view> words);

    std::string MakeInput(Random& random) const;

private:
    struct Block
    {
        std::string_view whole;
        std::string_view opening{}; // the start and end tags of an element that has both
        std::string_view closing{};
    };

    struct Outline
    {
        void AddXml(std::string_view text);
        void AddText(std::string_view text);

        std::vector<Block> blocks;
        std::vector<std::string_view> values;
    };

    void AddToOutline(std::string_view text, Outline& outline) const;
    std::string_view PickWord(Random& random) const;
    void DamageStructure(std::string& input, Random& random) const;
    void DamageBytes(std::string& input, Random& random) const;

    Syntax m_syntax;
    std::span<const std::string> m_samples;
    std::span<const std::string_view> m_words;
    Outline m_donors; // the pieces of all samples
};

} // namespace mutation
