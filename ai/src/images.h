#pragma once

#include <leptonica/allheaders.h>

#include <memory>

#include "ordaxis/sdk.h"

namespace ordaxis {

struct PixDeleter {
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// Failures are reported by status; the image library's own messages would go to stderr.
void quiet_image_library();
// True for a size without pixels or above OX_MAX_IMAGE_PIXELS.
bool too_large(int width, int height);
// OX_OK when the record holds pixels of a usable shape; the status to report otherwise.
int check_image(const ox_image* image);
// Fills `image` with the BGR pixels of `pix`, which the library then owns; OX_OK or the
// status of an unreadable image or a failed allocation.
int pix_to_image(PIX* pix, ox_image* image);
// The record's pixels as an 8-bit gray or 32-bit colour image; null when out of memory.
PixPtr image_to_pix(const ox_image& image);
// The record's pixels as an 8-bit gray image (the luma of colour pixels); null when out of
// memory.
PixPtr image_to_gray_pix(const ox_image& image);

}  // namespace ordaxis
