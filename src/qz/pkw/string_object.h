#pragma once

#include <cstdint>

namespace Hallmere
{

// Something that can describe itself in narrow text.
class IStringObjectA
{
public:
    // Writes at most size - 1 characters and a terminator. Answers the buffer.
    virtual char* GetString(char* buffer, std::uint32_t size) const noexcept = 0;

protected:
    ~IStringObjectA() = default;
};

} // namespace Hallmere
