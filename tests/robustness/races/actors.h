#pragma once

#include "qz/pkw/noncopyable.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace zx::test
{

class Dice
{
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}

    std::uint32_t Seed() { return m_engine(); }
    std::size_t Below(std::size_t limit) { return m_engine() % limit; }
    bool OneIn(std::size_t count) { return Below(count) == 0; }
    std::chrono::milliseconds UpTo(std::chrono::milliseconds limit)
    {
        return std::chrono::milliseconds(Below(limit.count() + 1));
    }

    // The list must not be empty.
    template <class List>
    auto Pick(const List& list)
    {
        return list[Below(std::size(list))];
    }

private:
    std::mt19937 m_engine;
};

// Threads that each repeat a step, with random pauses, for as long as this lives. It belongs to the UI thread.
class Actors : qz::pkw::Noncopyable
{
public:
    Actors() = default;

    // Messages flow while the threads end, since a step may need the UI thread.
    ~Actors();

    void Add(Dice& dice, std::chrono::milliseconds longestPause, std::function<void(Dice&)> step);

private:
    std::atomic<bool> m_stopping = false;
    std::atomic<std::size_t> m_running = 0;
    std::vector<std::thread> m_threads;
};

} // namespace zx::test
