#include "devices/manager/expected_experts.h"

#include "devices/manager/item_readers.h"
#include "qz/pkw/osdep/hresult.h"

#include <algorithm>
#include <vector>

ExpectedExperts::ExpectedExperts(ISysItem& known)
{
    const std::vector<WideString> names = ReadExpertNames(known);
    m_stillExpected.insert(names.begin(), names.end());
    if (!names.empty())
        m_firstExpert = names.front();
}

void ExpectedExperts::MarkReported(ISysItem& report)
{
    for (const WideString& name : ReadExpertNames(report))
    {
        m_reported = true;
        m_stillExpected.erase(name);
    }
}

bool HasExpertMissingFrom(ISysItem& item, ISysItem& other) noexcept
{
    bool missing = false;
    HostCall([&] {
        const std::vector<WideString> listed = ReadExpertNames(other);
        missing = std::ranges::any_of(ReadExpertNames(item), [&](const WideString& name) {
            return std::find(listed.begin(), listed.end(), name) == listed.end();
        });
    });
    return missing;
}
