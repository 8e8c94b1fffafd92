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

}  // namespace ordaxis
