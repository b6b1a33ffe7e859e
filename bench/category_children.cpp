/*
 * Measures whether the time to list a category's children grows in step with their number, for a
 * local and a remote category. For one measurement a new host gets its store filled, is started,
 * and then lists the children through the category's item. The same listing at a tenth of the size
 * is the yardstick, and both times are per child, so linear work gives a ratio near 1.
 */
#include "bench/benchmark.h"
#include "qz/pkw/guid.h"
#include "standins/host/core/host.h"
#include "standins/host/core/unattended_front_end.h"

#include <stdexcept>

using namespace zx::bench;

namespace
{

constexpr UINT32 Few = 1'000;
constexpr UINT32 Many = 10'000;
constexpr int Rounds = 5;

// Linear time is a ratio of 1, and quadratic time one of 10.
constexpr double LinearRatio = 2;

constexpr wchar_t Target[] = L"http://127.0.0.2";
constexpr char System[] = R"({"categories": {"supported": ["scales", "remote scales"]},
                              "remote": [{"name": "http://127.0.0.2"}]})";

// Seconds for each child of one listing, through the real module.
double TimePerChild(const GUID& category, const wchar_t* system, UINT32 children)
{
    standin::UnattendedFrontEnd frontEnd([](const standin::Prompt&) {}, [](const std::wstring&) {});
    standin::Host host(standin::ParseSystem(System), frontEnd);
    standin::Backends::Calls().SetLogging(standin::CallScript::Logging::Nothing);
    for (UINT32 i = 0; i < children; ++i)
    {
        host.Store().Put({.id = qz::pkw::Guid::Create(),
                          .classId = StoreClass::Scale,
                          .attributes = {{StoreAttr::IsDisplayed, 1}, {StoreAttr::IsTopLevel, 1}}},
                         system);
    }
    host.Installed().StartLocalLocator();
    host.Start();

    // The item identifier takes a null pointer for an empty system name, while the store above is
    // given the string as it is.
    const auto item = host.Items().Get(CQZIM(ItemType::Category, category, *system ? system : nullptr))->ItemUI();
    const auto list = [&] {
        IUnknown** objects = nullptr;
        UINT32 count = 0;
        item->GetDisplayChildrenAsObjects(&objects, &count);
        // Checked inside the timed work, so that a listing that comes back short fails the
        // benchmark instead of passing for a fast one.
        if (standin::AdoptObjects(objects, count).size() != children)
            throw std::runtime_error("the category did not list all its children");
    };
    // A round covers 10,000 children at either size: ten listings of 1,000 or one of 10,000.
    // BestOf returns seconds per listing, and the last division makes that seconds per child.
    return BestOf(Rounds, Many / children, list) / children;
}

Row CompareSizes(const std::string& kind, const GUID& category, const wchar_t* system)
{
    return {.name = "list 10,000 " + kind + " store children, each",
            .figure = TimePerChild(category, system, Many),
            .yardstickName = "each of 1,000",
            .yardstick = TimePerChild(category, system, Few),
            .targetRatio = LinearRatio};
}

} // namespace

ZX_BENCHMARK(CategoryChildren)
{
    report.push_back(CompareSizes("local", CategoryId::Scales, L""));
    report.push_back(CompareSizes("remote", CategoryId::RemoteScales, Target));
}
