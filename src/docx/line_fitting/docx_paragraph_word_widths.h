#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "model/text_model.h"

// The Word widths of a paragraph's bound runs, measured once for each set of what the
// measurement reads while the paragraph's lines are fitted (word pieces and spaces repeat
// within a paragraph, and every pass measures its runs again).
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
// Relies on the catalogue and the Word target not changing while the paragraph is fitted.
class DocxParagraphWordWidths {
 public:
  // The kept measurement of a bound run alike `run`, else measure(run), kept when it has a
  // value; a run without a value measures 0. Unbound runs are measured every time. `measure`
  // does not come back here.
  template <typename Measure>
  DocxMeasuredWordWidth of(const nimbel::common::TextSpan& run, Measure&& measure) {
    if (run.font_plan.physical_id.empty()) return measure(run).value_or(DocxMeasuredWordWidth{});
    write_key(run);
    const auto [entry, added] = kept_.try_emplace(key_);
    if (!added) return entry->second;
    const std::optional<DocxMeasuredWordWidth> measured = measure(run);
    if (!measured) {
      kept_.erase(entry);
      return {};
    }
    return entry->second = *measured;
  }

 private:
  void write_key(const nimbel::common::TextSpan& run);

  std::unordered_map<std::string, DocxMeasuredWordWidth> kept_;
  std::string key_;
};

}  // namespace morvent::common
