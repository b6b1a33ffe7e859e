/*
 * Runs each added step in a loop on a thread of its own, seeded from the caller's dice, until the
 * destructor asks all threads to stop.
 */
#include "tests/robustness/races/actors.h"

#include "standins/host/core/ui_thread.h"

#include <gtest/gtest.h>
#include <objbase.h>

namespace zx::test
{

Actors::~Actors()
{
    m_stopping = true;
    // Joining at once could deadlock with a step that waits for the UI thread.
    standin::PumpMessagesUntil([this] { return m_running == 0; });
    for (std::thread& thread : m_threads)
        thread.join();
}

void Actors::Add(Dice& dice, std::chrono::milliseconds longestPause, std::function<void(Dice&)> step)
{
    // Counted before the thread starts, so the destructor cannot miss one that is still on its
    // way.
    ++m_running;
    m_threads.emplace_back([this, longestPause, seed = dice.Seed(), step = std::move(step)] {
        EXPECT_HRESULT_SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        for (Dice own(seed); !m_stopping; std::this_thread::sleep_for(own.UpTo(longestPause)))
            EXPECT_NO_THROW(step(own));
        ::CoUninitialize();
        --m_running;
    });
}

} // namespace zx::test
