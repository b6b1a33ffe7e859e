#include "categories/fetch_objects.h"

#include <algorithm>
#include <array>

HRESULT FetchObjects(IEnumUnknown& enumerator, std::vector<CqzComPtr<IUnknown>>& objects)
{
    constexpr ULONG BatchSize = 10;

    for (;;)
    {
        std::array<IUnknown*, BatchSize> batch{};
        ULONG fetched = 0;
        const HRESULT result = enumerator.Next(BatchSize, batch.data(), &fetched);
        if (FAILED(result))
            return result;

        // Every reference has an owner before the vector grows, which can throw.
        std::array<CqzComPtr<IUnknown>, BatchSize> owners;
        for (ULONG i = 0; i < fetched; ++i)
            *owners[i].Put() = batch[i];
        std::move(owners.begin(), owners.begin() + fetched, std::back_inserter(objects));

        if (result == S_FALSE || fetched < BatchSize)
            return result;
    }
}
