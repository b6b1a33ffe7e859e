#pragma once

#include "tests/robustness/mutation/mutator.h"

#include <functional>
#include <stdexcept>

namespace mutation
{

// A reader of outside input, with what the driver needs to attack it.
struct Target
{
    Syntax syntax;
    std::vector<std::string> samples; // sound, and small, since the time goes with their size
    std::vector<std::string_view> words;

    // Reads one input and uses the result. Answers whether the reader accepted it; any exception is a fault.
    std::function<bool(const std::string& input)> check;
};

inline void Demand(bool holds, const char* promise)
{
    if (!holds)
        throw std::logic_error(std::string("broken promise: ") + promise);
}

// document_targets.cpp
Target MakeBindingsTarget();
Target MakeDefinitionsTarget();
Target MakeDefinitionFileTarget();

// support_targets.cpp
Target MakeIniFileTarget();
Target MakeEventLogTarget();
Target MakeLocatorReplyTarget();

// name_targets.cpp
Target MakeAddressTarget();
Target MakeMonikerTarget();

} // namespace mutation
