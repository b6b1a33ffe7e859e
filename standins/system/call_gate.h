#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace standin
{

struct CallVerdict
{
    HRESULT result = S_OK; // with any other, the call does nothing and answers this
    std::wstring detail;
};

// What a stand-in asks at the start of each call, holding no lock. Names read "Framework.Connect".
class CallGate
{
public:
    // For an operation. The arguments are joined by blanks, and never hold a password.
    virtual CallVerdict Enter(std::string_view name, std::wstring_view arguments) noexcept = 0;

    // For the small calls that come by the thousand.
    virtual HRESULT EnterQuietly(std::string_view name) noexcept = 0;

protected:
    ~CallGate() = default;
};

} // namespace standin
