#pragma once

#include "tests/support/task_memory_spy.h"

#include <string>

namespace zx::test
{

// What a sweep fails, one after the other.
enum class Sabotage
{
    Calls,       // into the system framework, the store or the job queue
    Allocations, // of task memory, by anyone in the process
};

// Counts the steps of its kind from its construction, and fails the nth. With 0 it only counts.
class Saboteur : qz::pkw::Noncopyable
{
public:
    Saboteur(Sabotage kind, std::size_t nth, TaskMemorySpy& memory);
    ~Saboteur();

    // Fails nothing from here on, and answers how many steps it has seen.
    std::size_t Withdraw();

    // The name of the call that it failed, if it did. Ask after Withdraw.
    const std::string& FailedCall() const noexcept { return m_failedCall; }

private:
    const Sabotage m_kind;
    TaskMemorySpy& m_memory;
    const std::size_t m_earlierAllocations;
    std::size_t m_calls = 0;
    std::string m_failedCall;
};

} // namespace zx::test
