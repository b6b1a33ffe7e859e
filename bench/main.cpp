/*
 * Runs the registered benchmarks whose names contain the filter and prints their rows as one
 * table. Benchmarks register themselves during static initialisation, before wmain starts. Run
 * hands them a shared report in turn, and its verdict becomes the exit code: 0 if they all
 * completed and met their targets, otherwise 1.
 */
#include "bench/benchmark.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <ole2.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

namespace zx::bench
{
namespace
{

using Cells = std::array<std::string, 6>;

// A static inside a function is built on first use, so registration works in whatever order the
// source files are initialised. The multimap runs benchmarks by name and keeps two that share one.
std::multimap<std::string, void (*)(Report&)>& Benchmarks()
{
    static std::multimap<std::string, void (*)(Report&)> benchmarks;
    return benchmarks;
}

bool IsMet(const Row& row)
{
    // Multiplying instead of dividing keeps a yardstick of 0 harmless: a figure of 0 then still
    // meets it.
    return row.figure <= row.targetRatio * row.yardstick;
}

std::string Number(double value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(value < 100 ? 2 : 0) << value;
    return text.str();
}

std::string Quantity(double value, std::string unit)
{
    // For example, 0.0005 s becomes 0.5 ms and then 500 us, where the loop stops. Other units are
    // printed unscaled.
    if (unit == "s")
    {
        for (const char* smaller : {"ms", "us", "ns"})
        {
            if (value >= 1)
                break;
            value *= 1000;
            unit = smaller;
        }
    }
    return Number(value) + " " + unit;
}

void Print(const Report& report)
{
    std::vector<Cells> table{{"benchmark", "figure", "yardstick", "ratio", "target", "result"}};
    for (const Row& row : report)
    {
        table.push_back({row.name, Quantity(row.figure, row.unit),
                         Quantity(row.yardstick, row.unit) + " (" + row.yardstickName + ")",
                         Number(row.figure / row.yardstick), "<= " + Number(row.targetRatio),
                         IsMet(row) ? "met" : "MISSED"});
    }

    // The last column is left unpadded, so that lines do not end in spaces.
    for (size_t column = 0; column + 1 < Cells().size(); ++column)
    {
        size_t width = 0;
        for (const Cells& cells : table)
            width = std::max(width, cells[column].size());
        for (Cells& cells : table)
            cells[column].resize(width + 2, ' ');
    }

    for (const Cells& cells : table)
    {
        for (const std::string& cell : cells)
            std::cout << cell;
        std::cout << '\n';
    }
}

bool Run(const std::string& filter)
{
    Report report;
    bool completed = true;
    for (const auto& [name, benchmark] : Benchmarks())
    {
        if (name.find(filter) == std::string::npos)
            continue;
        std::cerr << "running " << name << '\n';
        try
        {
            benchmark(report);
        }
        catch (const std::exception& error)
        {
            std::cerr << "error: " << name << ": " << error.what() << '\n';
            // Rows reported before the exception stay in the table, but the run as a whole fails.
            completed = false;
        }
    }

    // A filter that matches nothing counts as a failure, so a mistyped name cannot pass for
    // success.
    if (report.empty())
    {
        std::cerr << "error: no benchmark reported anything\n";
        return false;
    }
    Print(report);
    return completed && std::ranges::all_of(report, IsMet);
}

} // namespace

bool Register(const char* name, void (*benchmark)(Report&))
{
    Benchmarks().emplace(name, benchmark);
    return true;
}

} // namespace zx::bench

int wmain(int argc, wchar_t** argv)
{
    // Binary mode keeps the C runtime from writing each '\n' as a carriage return and a line feed.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (FAILED(OleInitialize(nullptr)))
        return 1;
    const bool met = zx::bench::Run(argc > 1 ? std::filesystem::path(argv[1]).string() : "");
    OleUninitialize();
    return met ? 0 : 1;
}
