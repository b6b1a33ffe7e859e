#pragma once

namespace qz::pkw::osdep
{

// How a call that may be expected to fail tells its caller.
enum class OnFailure
{
    Throw,
    Quiet
};

} // namespace qz::pkw::osdep
