#include "qz/pkw/osdep/bstr_holder.h"

#include <new>

BstrHolder::BstrHolder(const wchar_t* text) : m_text(text ? ::SysAllocString(text) : nullptr)
{
    if (text && !m_text)
        throw std::bad_alloc();
}

BstrHolder BstrFromNarrow(const char* text)
{
    return text ? BstrHolder(WideString(text)) : BstrHolder();
}

WideString BstrToWideString(const BstrHolder& text)
{
    return WideString(text.View());
}

NarrowString BstrToNarrowString(const BstrHolder& text)
{
    return NarrowString(BstrToWideString(text));
}
