#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "model/text_model.h"

// The Word widths of bound runs, measured once for each set of what the measurement reads
// while a document's paragraphs (or one paragraph) are fitted: word pieces and spaces repeat
// within a paragraph and from paragraph to paragraph, and every pass measures its runs again.
namespace morvent::common {

// A run's Word width before spacing (0 when it cannot be measured) and its visible characters.
struct DocxMeasuredWordWidth {
  float width = 0.0f;
  int64_t slots = 0;
};

// Kept by the bound face id, size, scale, weight, slant, super- and subscript, font hint, text
// and every character's code point and glyph group: a bound run's sampling face is its plan's
// face, found by that id with its characters' metrics at that size loaded (loading them again
// changes nothing), so a run alike a measured one measures the same. Spacing is not part of it.
// A new catalogue, which comes with its own Word target, empties the memo.
class DocxParagraphWordWidths {
 public:
  // Widths held before the memo starts again from empty, so that its memory stays bounded.
  static constexpr std::size_t kMaxWidths = 8192;

  // The kept measurement of a bound run alike `run`, else measure(run), kept when it has a
  // value; a run without a value measures 0. Unbound runs are measured every time. `measure`
  // does not come back here.
  template <typename Measure>
  DocxMeasuredWordWidth of(const nimbel::common::TextSpan& run, Measure&& measure) {
    if (run.font_plan.physical_id.empty()) return measure(run).value_or(DocxMeasuredWordWidth{});
    follow_catalogue();
    write_key(run);
    if (const auto kept = kept_.find(key_); kept != kept_.end()) return kept->second;
    const std::optional<DocxMeasuredWordWidth> measured = measure(run);
    if (!measured) return {};
    if (kept_.size() >= kMaxWidths) kept_.clear();
    kept_.emplace(key_, *measured);
    return *measured;
  }
  std::size_t size() const { return kept_.size(); }

 private:
  void write_key(const nimbel::common::TextSpan& run);
  // Empties the memo when the catalogue its faces belong to was replaced.
  void follow_catalogue();

  std::unordered_map<std::string, DocxMeasuredWordWidth> kept_;
  std::string key_;
  uint64_t catalogue_ = 0;  // the catalogue's generation the kept widths were measured in
};

}  // namespace morvent::common
