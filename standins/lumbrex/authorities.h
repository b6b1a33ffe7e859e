#pragma once

namespace standin
{

// The HTTP client verifies servers against this PEM file in its own folder.
inline constexpr char AuthoritiesFileName[] = "ca-bundle.crt";

} // namespace standin
