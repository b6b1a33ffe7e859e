#include "qz/pkw/exception.h"

namespace qz::pkw::exception
{

const char* Exception::what() const noexcept
{
    return "unspecified exception";
}

std::int32_t Exception::GetStatusCode() const noexcept
{
    return -1;
}

} // namespace qz::pkw::exception
