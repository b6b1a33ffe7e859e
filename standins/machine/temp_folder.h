#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/string.h"

#include <string>
#include <string_view>

// A new, empty folder that is deleted with all it holds. Names are relative to it and may lead through subfolders.
class TempFolder : qz::pkw::Noncopyable
{
public:
    TempFolder();
    ~TempFolder();

    // Without a trailing separator.
    const WideString& Path() const noexcept { return m_path; }
    WideString Path(const WideString& name) const;

    // Writes the bytes as they are, creating the folders on the way. Answers the file's path.
    WideString Write(const WideString& name, std::string_view bytes) const;

    // Throws when the file cannot be opened.
    std::string Read(const WideString& name) const;

    bool Exists(const WideString& name) const;

private:
    WideString m_path;
};
