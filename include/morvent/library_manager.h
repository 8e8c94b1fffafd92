#pragma once

#include "morvent/export.h"

namespace morvent::common {

// Process-wide lifecycle of the library. All functions are static.
class MORVENT_API LibraryManager {
 public:
  // Writes the version text "1.2.0" and a NUL (six bytes) at `buffer`.
  static void GetVersion(char* buffer);
};

}  // namespace morvent::common
