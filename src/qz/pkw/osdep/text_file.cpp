#include "qz/pkw/osdep/text_file.h"

#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"

#include <array>

namespace qz::pkw::osdep
{
namespace
{

// In the order of TextMode.
constexpr std::array OpenModes{L"r", L"r+", L"w", L"w+", L"a", L"a+"};

} // namespace

TextFile::TextFile(const NarrowString& path, TextMode mode, OnFailure onFailure)
    : TextFile(WideString(path), mode, onFailure)
{
}

TextFile::TextFile(const WideString& path, TextMode mode, OnFailure onFailure)
{
    const WideString openable = MakeOpenablePath(path);
    m_stream.Reset(::_wfopen(openable.Data(), OpenModes.at(static_cast<std::size_t>(mode))));
    if (!m_stream && onFailure == OnFailure::Throw)
        Throw(PosixError());
}

NarrowString TextFile::ReadLine()
{
    if (!m_stream || std::feof(m_stream.Get()))
        return {};

    NarrowString line;
    for (int c = 0; (c = std::fgetc(m_stream.Get())) != '\n';)
    {
        if (c == EOF)
        {
            m_readFailed = !std::feof(m_stream.Get());
            if (m_readFailed)
                return {};
            break;
        }
        line += static_cast<char>(c);
    }
    line += '\n';
    return line;
}

int TextFile::Write(std::string_view text) noexcept
{
    const bool written = m_stream && std::fwrite(text.data(), 1, text.size(), m_stream.Get()) == text.size();
    return written ? static_cast<int>(text.size()) : -1;
}

} // namespace qz::pkw::osdep
