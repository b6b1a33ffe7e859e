#pragma once

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

// A benchmark compares each figure with a yardstick measured in the same run, so its verdict holds on any machine.
//
//     ZX_BENCHMARK(ParseDocument)
//     {
//         report.push_back({.name = "parse 1,000 properties",
//                           .figure = BestOf(5, [&] { KeepAlive(Parse(text)); }),
//                           .yardstickName = "bare Expat",
//                           .yardstick = BestOf(5, [&] { ScanWithExpat(text); }),
//                           .targetRatio = 4});
//     }
#define ZX_BENCHMARK(name)                                                                                             \
    static void Benchmark##name(::zx::bench::Report& report);                                                          \
    [[maybe_unused]] static const bool registered##name = ::zx::bench::Register(#name, Benchmark##name);               \
    static void Benchmark##name(::zx::bench::Report& report)

namespace zx::bench
{

struct Row
{
    std::string name;
    double figure = 0;
    std::string yardstickName;
    double yardstick = 0;
    double targetRatio = 1; // met when the figure is at most this many yardsticks
    std::string unit = "s"; // of both numbers; seconds are scaled to be readable
};

using Report = std::vector<Row>;

bool Register(const char* name, void (*benchmark)(Report&));

// Makes the optimiser believe that the value is used.
template <typename T>
void KeepAlive(const T& value)
{
    asm volatile("" : : "r"(&value) : "memory");
}

// Seconds for one call of `work`, in the fastest of `rounds` rounds. Give short work enough calls to last milliseconds.
template <typename Work>
double BestOf(int rounds, int callsPerRound, Work&& work)
{
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = Clock::now();
        for (int call = 0; call < callsPerRound; ++call)
            work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best / callsPerRound;
}

template <typename Work>
double BestOf(int rounds, Work&& work)
{
    return BestOf(rounds, 1, work);
}

} // namespace zx::bench
