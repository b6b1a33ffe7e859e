#pragma once

#include "qz/pkw/string.h"

#include <algorithm>
#include <utility>

namespace qz::pkw
{

enum class EmptyTokens
{
    Skip, // a run of delimiters counts as one
    Keep  // every delimiter ends a token
};

// Splits a text at any of a set of delimiters. Take one token for each time that HasMoreTokens answers true.
template <class String>
class Tokenizer
{
public:
    Tokenizer(String text, String delimiters, EmptyTokens empty = EmptyTokens::Skip)
        : m_text(std::move(text)), m_delimiters(std::move(delimiters)), m_keepEmpty(empty == EmptyTokens::Keep)
    {
        SkipDelimiters();
    }

    bool HasMoreTokens() const noexcept
    {
        return m_keepEmpty ? m_position <= m_text.Length() : m_position < m_text.Length();
    }

    // Where the next token starts.
    std::size_t Position() const noexcept { return std::min(m_position, m_text.Length()); }

    String NextToken()
    {
        String token = m_text.SubString(Position(), TokenEnd() - Position());
        SkipToken();
        return token;
    }

    void SkipToken() noexcept
    {
        m_position = TokenEnd() + 1;
        SkipDelimiters();
    }

private:
    std::size_t TokenEnd() const noexcept
    {
        return std::min(m_text.FindFirstOf(m_delimiters, m_position), m_text.Length());
    }

    void SkipDelimiters() noexcept
    {
        if (!m_keepEmpty)
            m_position = std::min(m_text.View().find_first_not_of(m_delimiters.View(), m_position), m_text.Length());
    }

    String m_text;
    String m_delimiters;
    std::size_t m_position = 0;
    bool m_keepEmpty;
};

} // namespace qz::pkw
