/*
 * Times WideString's == against a case-insensitive CompareStringW on pairs of ASCII texts. The
 * pairs cover equal texts, texts that differ in case alone, and differences near the end and at
 * the start, since a comparison can stop early on some of them. For each pair both ways must first
 * agree on the answer, and then both are timed.
 */
#include "bench/benchmark.h"
#include "qz/pkw/string.h"

#include <windows.h>

#include <stdexcept>

namespace
{

using namespace zx::bench;

constexpr int Rounds = 9;
constexpr int CallsPerRound = 5'000;
// As a target ratio, 0.1 allows == at most a tenth of the system call's time.
constexpr double TenTimesFaster = 0.1;

struct Case
{
    const char* name;
    const char* left;
    const char* right;
};

constexpr Case Cases[]{
    {"the same name", "Voltage Input Module", "Voltage Input Module"},
    {"another case", "Voltage Input Module", "VOLTAGE INPUT MODULE"},
    {"a late difference", "Chassis-1 Slot 7", "Chassis-1 Slot 8"},
    {"an early difference", "property", "command"},
};

bool SystemEquals(const WideString& left, const WideString& right)
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, left.Data(), static_cast<int>(left.Length()),
                            right.Data(), static_cast<int>(right.Length())) == CSTR_EQUAL;
}

} // namespace

ZX_BENCHMARK(StringEquality)
{
    for (const Case& texts : Cases)
    {
        const WideString left(texts.left);
        const WideString right(texts.right);
        // A fast but wrong == must not earn a good figure, so a disagreement ends the benchmark
        // before this pair is timed.
        if ((left == right) != SystemEquals(left, right))
            throw std::logic_error("== disagrees with CompareString");

        report.push_back({.name = std::string("ASCII ==, ") + texts.name,
                          .figure = BestOf(Rounds, CallsPerRound, [&] { KeepAlive(left == right); }),
                          .yardstickName = "CompareString",
                          .yardstick = BestOf(Rounds, CallsPerRound, [&] { KeepAlive(SystemEquals(left, right)); }),
                          .targetRatio = TenTimesFaster});
    }
}
