#pragma once

#include <cstdint>

namespace morvent::base {

// The int result of every entry point, pipeline step and writer.
enum ErrorCode : std::int32_t {
  kSuccess = 0,
  kCancelled = 1,
  // Rejected input: a host argument or record the library cannot use, the AI library's status
  // -4, or a writer or page step that cannot use its input.
  kInvalidInput = 2,
  // Nothing to convert: the PDF cannot be opened or has no page, or no page is selected.
  kNoPage = 4,
  kOutOfMemory = 7,
  kOutputCreateFailed = 8,
  kOutputWriteFailed = 9,
  kAIModelsNotLoadable = 29,
  kAIModelNotLoaded = 41,
  kInternalPrecondition = 60,
  // An empty page raster where a page step needs pixels (the AI library's status -40).
  kEmptyImage = 86,
  kUnknownFailure = 100,
};

}  // namespace morvent::base
