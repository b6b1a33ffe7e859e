#pragma once

#include "qz/pkw/ref_counted.h"
#include "qz/pkw/string.h"

namespace qz::wdr::uixml
{

// Knows the applications that documents may launch. A document names an application by its id, never by a path.
class ILaunchStrategy : public pkw::RefCountedThreadSafePolicy
{
public:
    virtual WideString GetApplicationValue(const NarrowString& appId, const NarrowString& valueName) const = 0;
    virtual bool IsValidPath(const WideString& path) const = 0;
};

// Finds them in the 64-bit view of the registry.
class DefaultWindowsLaunchStrategy final : public ILaunchStrategy
{
public:
    // Throws InvalidArgument for an empty id or name, and InvalidOperation when the value is missing or too long.
    WideString GetApplicationValue(const NarrowString& appId, const NarrowString& valueName) const override;

    // True for the absolute path of an existing file.
    bool IsValidPath(const WideString& path) const override;
};

} // namespace qz::wdr::uixml
