#pragma once

#include "qz/pkw/noncopyable.h"

#include <cstddef>

// Watches the task memory of the whole process while it lives; there can be one at a time.
// BSTRs come from a cache of their own and are not seen.
class TaskMemorySpy : qz::pkw::Noncopyable
{
public:
    TaskMemorySpy();
    ~TaskMemorySpy();

    // The blocks that were allocated under the spy and are not freed yet.
    std::size_t LiveBlocks() const;

    // The allocations and reallocations asked for so far.
    std::size_t Allocations() const;

    // Makes one allocation or reallocation fail: the next for 1, the one after it for 2. 0 calls it off.
    void FailAllocation(std::size_t nth);

    // Whether the failure last asked for has happened.
    bool HasFailed() const;

private:
    class Hook;
    static Hook& TheHook();
};
