#include "devices/manager/expected_experts.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/hresult.h"

#include <algorithm>
#include <vector>

namespace
{

std::vector<WideString> ReadExpertNames(ISysItem& item)
{
    INT32 count = 0;
    ThrowIfFailed(item.GetInt32Property(attr::ExpertCount, &count));

    std::vector<WideString> names;
    for (INT32 index = 0; index < std::min<INT32>(count, attr::MaxListLength); ++index)
    {
        BstrHolder name;
        ThrowIfFailed(item.GetStringProperty(attr::ExpertName + index, name.Put()));
        names.emplace_back(name.View());
    }
    return names;
}

} // namespace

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
