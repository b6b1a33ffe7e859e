#pragma once

#include "qz/pkw/osdep/on_failure.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/string.h"

#include <cstdio>

namespace qz::pkw::osdep
{

using UniqueFile = UniqueResource<std::FILE*, std::fclose>;

// The modes of fopen, from "r" to "a+".
enum class TextMode
{
    Read,
    ReadUpdate,
    Write,
    WriteUpdate,
    Append,
    AppendUpdate
};

class TextFile
{
public:
    // Each throws PosixError, or stays closed.
    TextFile(const NarrowString& path, TextMode mode, OnFailure onFailure = OnFailure::Throw);
    TextFile(const WideString& path, TextMode mode, OnFailure onFailure = OnFailure::Throw);

    bool IsOpen() const noexcept { return static_cast<bool>(m_stream); }

    // The next line with its "\n". Whatever follows the last "\n", even nothing, is a line too and gets one.
    // Empty after that, and after a read error.
    NarrowString ReadLine();

    // A read has failed: the lines so far are not all of the file.
    bool HasReadError() const noexcept { return m_readFailed; }

    // Answers the number of bytes, or -1.
    int Write(std::string_view text) noexcept;

private:
    UniqueFile m_stream;
    bool m_readFailed = false;
};

} // namespace qz::pkw::osdep
