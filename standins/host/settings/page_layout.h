#pragma once

#include "standins/host/settings/drawing.h"
#include "standins/host/settings/page_controls.h"

namespace standin::settings
{

// In pixels at 96 per inch.
inline constexpr int PageMargin = 16;

// Adds the page to the drawing and to the controls' pass, for a window of that width. Answers its height.
int LayOutPage(const Page& page, int width, Drawing& drawing, PageControls& controls);

} // namespace standin::settings
