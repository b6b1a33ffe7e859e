#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/unique_handle.h"

// The library with the module's resources in the user's language.
class SatelliteResources : qz::pkw::Noncopyable
{
public:
    ~SatelliteResources() { Withdraw(); }

    // Makes it the module's source of resources, and sets the UIXML locale to match. Without such a library the
    // language is English.
    void LoadSatelliteResources();

    // Goes back to the module's own resources. The library stays loaded as long as this object lives, since a job may
    // be in the middle of reading from it.
    void Withdraw() noexcept;

private:
    qz::pkw::osdep::UniqueModule m_library;
    bool m_inUse = false;
};
