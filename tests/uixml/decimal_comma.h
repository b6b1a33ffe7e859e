/*
 * Sets the decimal and thousands separators in the Windows user's locale settings and restores the
 * former ones on destruction.
 */
#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/user_locale.h"

// Makes the user's numbers read like "1.234,5" while it lives.
class DecimalComma : qz::pkw::Noncopyable
{
public:
    DecimalComma() { Set(L",", L"."); }
    ~DecimalComma() { Set(m_decimal.Data(), m_thousands.Data()); }

private:
    static void Set(const wchar_t* decimal, const wchar_t* thousands)
    {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal);
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands);
    }

    // Both initializers run before the constructor's body, so they still read the former
    // separators.
    const WideString m_decimal = qz::pkw::osdep::GetUserLocaleText(LOCALE_SDECIMAL);
    const WideString m_thousands = qz::pkw::osdep::GetUserLocaleText(LOCALE_STHOUSAND);
};
