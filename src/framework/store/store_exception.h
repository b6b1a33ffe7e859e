#pragma once

#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/string.h"

#include <unknwn.h>

#include <stdexcept>

// A failed call into the configuration store. Its message names the call: "IzxsObject::GetID".
class CzxsException : public std::runtime_error, public HResultCarrier
{
public:
    // What the failing object left as COM error information, if it did.
    struct ErrorInfo
    {
        WideString description;
        GUID guid{};
        DWORD helpContext = 0;
        WideString helpFile;
        WideString source;
    };

    CzxsException(const char* call, IUnknown* object, REFIID iid, HRESULT result);

    HRESULT GetHResult() const noexcept override { return m_result; }
    const ErrorInfo& Info() const noexcept { return m_info; }

private:
    HRESULT m_result;
    ErrorInfo m_info;
};
