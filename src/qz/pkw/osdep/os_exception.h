#pragma once

#include "qz/pkw/exception.h"

namespace qz::pkw::osdep
{

class OSException : public exception::Exception
{
public:
    OSException();
    OSException(NarrowString message, std::uint32_t error);

    const char* what() const noexcept override;
    std::int32_t GetStatusCode() const noexcept override;
    virtual std::uint32_t GetOSError() const noexcept;

private:
    NarrowString m_message;
    std::uint32_t m_error;
};

class WinError : public OSException
{
public:
    WinError(); // of GetLastError()
    explicit WinError(std::uint32_t error);
    WinError(NarrowString message, std::uint32_t error);

    std::int32_t GetStatusCode() const noexcept override;
};

class PosixError : public OSException
{
public:
    PosixError(); // of errno

    std::int32_t GetStatusCode() const noexcept override;
};

class NotResolvedException : public exception::Exception
{
public:
    const char* what() const noexcept override;
};

} // namespace qz::pkw::osdep
