#pragma once

#include "qz/pkw/string.h"

#include <guiddef.h>

namespace qz::pkw
{

// A GUID with its one text form: 38 characters in braces, written in upper case.
class Guid : public GUID
{
public:
    constexpr Guid(const GUID& value) noexcept : GUID(value) {}

    // Throws BadGuidString.
    explicit Guid(const WideString& text);

    // Throws InitializationFailure.
    static Guid Create();

    void ToString(WideString& text) const;
    WideString AsString() const;
};

WideString GuidToString(const GUID& guid);

} // namespace qz::pkw

// Answers 0, or 1 with GUID_NULL in the out when the text is not a GUID.
int GuidFromString(const wchar_t* text, GUID& guid) noexcept;
