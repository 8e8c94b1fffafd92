#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "font/font_info.h"
#include "model/text_model.h"

// The plan measurements of a document's bound runs, so that a run alike one measured before, in
// its paragraph or an earlier one, takes that measurement (finalize_resolved_font_plan_like)
// instead of being measured again: word pieces and spaces repeat within a paragraph and from
// paragraph to paragraph, mostly with other spacings after fitting.
namespace morvent::common {

// Kept by everything the measurement of finalize_resolved_font_plan reads of a bound run whose
// plan is not finalised: text, code points, face and profile ids, family and size. Runs that
// differ only in scale, spacing or line height are alike. A new catalogue, which comes with
// its own Word target, empties the memo.
class DocxPlanMeasures {
 public:
  // Measurements held before the memo starts again from empty, so that its memory stays bounded.
  static constexpr std::size_t kMaxPlans = 4096;

  // A run carrying the kept measurement of a run alike `run`, and the face it was measured with;
  // null when none is kept. Valid until the next call.
  struct Alike {
    const nimbel::common::TextSpan* run = nullptr;
    const nimbel::common::FontInfo* face = nullptr;
  };
  Alike find(const nimbel::common::TextSpan& run);
  // Keeps the finalised measurement of a bound run taken with `face`.
  void add(const nimbel::common::TextSpan& run, const nimbel::common::FontInfo* face);
  std::size_t size() const { return by_text_.size(); }

 private:
  struct Kept {
    float font_size = 0.0f;
    std::vector<uint32_t> code_points;
    nimbel::common::ResolvedFontPlanSnapshot plan;
    const nimbel::common::FontInfo* face = nullptr;
  };

  static bool measures(const Kept& kept, const nimbel::common::TextSpan& run);
  // Empties the memo when the catalogue its faces belong to was replaced.
  void follow_catalogue();

  std::unordered_multimap<std::string, Kept> by_text_;
  uint64_t catalogue_ = 0;  // the catalogue's generation the kept plans were measured in
  nimbel::common::TextSpan carrier_;  // hands a kept plan to finalize_resolved_font_plan_like
};

}  // namespace morvent::common
