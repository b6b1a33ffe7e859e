#pragma once

#include "standins/system/observed.h"

#include <oaidl.h>

namespace standin
{

// A store object whose failures leave COM error information on the calling thread.
class ErrorReporter : public ISupportErrorInfo, public CountedObject
{
public:
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) noexcept override;

protected:
    // Answers the result.
    static HRESULT Report(REFIID iid, std::string_view call, HRESULT result) noexcept;
};

} // namespace standin
