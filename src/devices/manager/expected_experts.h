#pragma once

#include "qz/pkw/string.h"
#include "sdk/sys_item.h"

#include <set>

// Case is ignored.
using ExpertNames = std::set<WideString>;

// Which of a known device's experts have reported it in the running pass. A failed read is thrown.
class ExpectedExperts
{
public:
    explicit ExpectedExperts(ISysItem& known);

    void MarkReported(ISysItem& report);

    bool IsReported() const noexcept { return m_reported; }
    const ExpertNames& StillExpected() const noexcept { return m_stillExpected; }

    // Empty for a device without experts.
    const WideString& FirstExpert() const noexcept { return m_firstExpert; }

private:
    ExpertNames m_stillExpected;
    bool m_reported = false;
    WideString m_firstExpert;
};

// Whether the item lists an expert that the other does not. False when a read fails.
bool HasExpertMissingFrom(ISysItem& item, ISysItem& other) noexcept;
