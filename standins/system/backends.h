#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "standins/system/call_script.h"
#include "standins/system/framework_control.h"
#include "standins/system/store_control.h"

namespace standin
{

// Keeps qzsysapi.dll and zxs.dll loaded, from the program's folder, and filled with a system; the module then finds
// these same libraries. There is one at a time, made before the module is loaded and destroyed after it is unloaded.
class Backends : qz::pkw::Noncopyable
{
public:
    // Throws std::runtime_error when a library is missing.
    explicit Backends(const SystemDescription& system);
    ~Backends();

    FrameworkControl& Framework() const noexcept { return *m_framework; }
    StoreControl& Store() const noexcept { return *m_store; }
    static CallScript& Calls() noexcept;

    // With a trailing separator, as the registry gives the store's folder.
    static std::wstring LibraryFolder();

private:
    qz::pkw::osdep::UniqueModule m_frameworkLibrary;
    qz::pkw::osdep::UniqueModule m_storeLibrary;
    FrameworkControl* m_framework;
    StoreControl* m_store;
};

} // namespace standin
