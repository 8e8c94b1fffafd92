#pragma once

#include <cstdint>
#include <utility>

namespace font {

// What a DOCX run carries into the tracking decision.
struct DocxTrackingSerializationEvidence {
  int32_t scale = 100;    // horizontal scale, percent
  int32_t spacing = 0;    // character spacing, twips
  float font_size = 0.0f; // points
  float run_width = 0.0f; // predicted width of the run in Word, points
};

// How width differences are written to Word.
class FontCompensationPolicy {
 public:
  FontCompensationPolicy() = delete;

  // (scale, spacing) to write: a tight negative spacing becomes a narrower scale with the
  // remainder as spacing, while the scale stays above its floor; otherwise the input.
  static std::pair<int32_t, int32_t> resolve_docx_tracking_serialization(
      const DocxTrackingSerializationEvidence& evidence);
};

}  // namespace font
