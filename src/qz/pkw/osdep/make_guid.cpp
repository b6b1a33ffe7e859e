#include "qz/pkw/osdep/make_guid.h"

#include "qz/pkw/exception.h"

#include <objbase.h>

namespace qz::pkw::osdep
{

Guid MakeGUID()
{
    GUID guid{};
    if (FAILED(::CoCreateGuid(&guid)))
        Throw(exception::InitializationFailure());
    return guid;
}

} // namespace qz::pkw::osdep
