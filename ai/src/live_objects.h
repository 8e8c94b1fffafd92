#pragma once

#include <cstdlib>

namespace ordaxis {

// Counts what the library handed out and not yet got back: handles, result arrays, images.
class LiveObjects {
 public:
  static void acquired();
  static void released();
  static long long count();
};

// malloc that zeroes and counts; null on failure.
void* allocate_counted(std::size_t bytes);
// Frees what allocate_counted gave; null is ignored.
void free_counted(void* block);
// Image pixels: counted like allocate_counted, but the release also frees pixels a caller
// allocated with malloc, which were never counted.
void* allocate_image_pixels(std::size_t bytes);
void free_image_pixels(void* block);

}  // namespace ordaxis
