#pragma once

#include "ordaxis/sdk.h"

namespace ordaxis {

// The mean r, g, b of the ink inside [left, right) x [top, bottom), clamped to the image: the
// darkest tenth of the pixels, or the lightest tenth when that lies farther from the box edge's
// median tone (light text on a dark ground); black for an empty box.
void ink_colour(const ox_image& image, int left, int top, int right, int bottom, int32_t rgb[3]);

}  // namespace ordaxis
