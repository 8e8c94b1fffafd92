#pragma once

namespace morvent::utils {

// The image library's own worker pool. A conversion runs on its caller's thread and
// parallelism comes from concurrent conversions: a pool of one worker per core, spinning
// beside every caller between small loops, costs more than it gives.
class ImageThreads {
 public:
  // Makes the image library run every loop on its calling thread (process-wide, once).
  static void run_on_calling_threads();
};

}  // namespace morvent::utils
