#pragma once

#include "qz/pkw/noncopyable.h"

#include <windows.h>

namespace winui
{

// A child window that shows HTML pages. It is destroyed with the object. Failures are thrown.
class PageViewer : qz::pkw::Noncopyable
{
public:
    virtual ~PageViewer() = default;

    virtual void Navigate(const wchar_t* address) = 0;
    virtual void LoadFromResource(HMODULE module, UINT id) = 0;

    virtual void Resize(const RECT& bounds) noexcept = 0;
    virtual void Focus() noexcept = 0;
};

} // namespace winui
