/*
 * Estimates heights in twips, twentieths of a point, by a route that depends on the payload: line
 * count times pitch for text, a running sum over items and continuations for lists, and the larger
 * of box and table estimate for tables. The object's box height is the fallback when lines cannot
 * be measured. For a list that fallback is raised by its baseline drift when the drift is
 * positive. Failure travels as an empty optional or false, so it is not mistaken for a height of
 * 0.
 */
#include "analysis/page_layout/docx/docx_flow_height.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_line_metrics.h"
#include "docx/evidence/table_height_estimate.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;

using utils::is_positive_finite;

constexpr int64_t kMaxTwips = std::numeric_limits<int64_t>::max();

// Overflow in either direction gives the maximum, so this suits sums of amounts that are not
// negative.
int64_t saturating_add(int64_t a, int64_t b) {
  int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? kMaxTwips : sum;
}

int64_t box_height_twips(const nimbel::common::Rect& box) {
  if (!box.valid()) return 0;
  const auto twips = docx_twips(std::max(box.height(), 0.0f));
  return twips && *twips > 0 ? *twips : 0;
}

// Running state of a list's paragraph walk.
struct ListWalk {
  int64_t sum = 0;
  // Set once a paragraph has added height; from then on space before counts. The space above the
  // first paragraph stays out of the sum because account_docx_column_flow adds it separately for
  // the whole list.
  bool contributed = false;
  bool raise_to_box = false;
};

// The line part of a list paragraph: whole lines of its truncated pitch plus its truncated
// space before (counted once an earlier paragraph has contributed).
int64_t list_line_part(const TextObject& text, const ListWalk& walk) {
  const float height = resolve_docx_flow_line_height(&text);
  const float before = walk.contributed ? text.space_before : 0.0f;
  // A result of 0 is not yet a failure: inline drawings or the box may still give the paragraph a
  // height in add_list_paragraph.
  if ((walk.contributed && !std::isfinite(before)) || !is_positive_finite(height)) return 0;
  const double pitch = std::max(static_cast<double>(height), 1.0) * 20.0;
  const double space = std::max(static_cast<double>(before), 0.0) * 20.0;
  const double lines = static_cast<double>(text.lines.size());
  // Tested as doubles before the casts, because converting a double outside the int64_t range is
  // undefined.
  if (lines * pitch + space >= kTwipsLimit) return kMaxTwips;
  // Pitch and space are truncated separately, before multiplying. Three lines of 12.34 pt give 3 *
  // 246 = 738 twips, not 740, and a space of 6.03 pt adds 120.
  return static_cast<int64_t>(lines) * static_cast<int64_t>(pitch) + static_cast<int64_t>(space);
}

bool add_list_paragraph(const TextObject& text, ListWalk* walk) {
  if (text.lines.empty()) return true;
  // Relies on the order of the enum: spacing types numbered above kSingle make the whole list
  // unmeasurable.
  if (static_cast<int32_t>(text.line_spacing_type) > static_cast<int32_t>(TextLineSpacingType::kSingle)) return false;
  int64_t height = 0;
  if (__builtin_add_overflow(list_line_part(text, *walk), resolve_docx_inline_drawing_extra_height_twips(text),
                             &height)) {
    return false;
  }
  // Exact spacing fixes the line height whatever the content, so such a paragraph is not lifted to
  // its box.
  if (text.line_spacing_type != TextLineSpacingType::kExact && walk->raise_to_box && text.rect.valid() &&
      std::isfinite(text.rect.height())) {
    height = std::max(height, box_height_twips(text.rect));
  }
  // A paragraph with lines but no height fails the list instead of being skipped, which would make
  // the sum too small. The sum may be overwritten on overflow, but the caller drops it then.
  if (height <= 0 || __builtin_add_overflow(walk->sum, height, &walk->sum)) return false;
  walk->contributed = true;
  return true;
}

// The sum of the list's paragraphs, empty when one cannot be measured or none contributes.
std::optional<int64_t> list_paragraph_height(const nimbel::common::ListObject& list, bool raise_to_box) {
  ListWalk walk;
  walk.raise_to_box = raise_to_box;
  for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
    if (list.item_objects[i].lines.empty()) continue;
    if (!add_list_paragraph(list.item_objects[i], &walk)) return std::nullopt;
    // Continuations are matched to items by index, and item_groups may be shorter than
    // item_objects.
    if (i >= list.item_groups.size()) continue;
    for (const auto& continuation : list.item_groups[i]) {
      if (!add_list_paragraph(continuation, &walk)) return std::nullopt;
    }
  }
  return walk.contributed ? std::optional<int64_t>(walk.sum) : std::nullopt;
}

int64_t list_height(const nimbel::common::ListObject& list, int64_t box, bool raise_to_box) {
  if (const auto sum = list_paragraph_height(list, raise_to_box)) return *sum;
  int64_t drift = 0;
  // Only a positive drift is added: a list whose uniform pitch is tighter than the source keeps
  // its box height.
  if (resolve_docx_list_internal_baseline_drift_twips(list, &drift) && drift > 0) return saturating_add(box, drift);
  return box;
}

int64_t text_height(const TextObject& text, int64_t box, bool raise_to_box) {
  const auto rule = text.line_spacing_type;
  const bool exact = rule == TextLineSpacingType::kExact;
  const bool counts_lines = rule == TextLineSpacingType::kMultiple || rule == TextLineSpacingType::kSingle;
  // Other spacing rules, and text without lines, say nothing that can be counted, so the box
  // stands.
  if (text.lines.empty() || (!exact && !counts_lines)) return box;
  if (exact && !is_positive_finite(text.line_spacing)) return box;
  const float height = resolve_docx_flow_line_height(&text);
  const auto pitch = is_positive_finite(height) ? docx_twips(height) : std::nullopt;
  if (!pitch || *pitch <= 0) return box;
  int64_t lines = 0;
  if (__builtin_mul_overflow(*pitch, static_cast<int64_t>(text.lines.size()), &lines)) lines = kMaxTwips;
  const int64_t sum = saturating_add(lines, resolve_docx_inline_drawing_extra_height_twips(text));
  // Three lines of 240 twips make 720; with a box of 800 and raise_to_box set the result is 800,
  // while exact spacing stays at 720.
  return counts_lines && raise_to_box ? std::max(box, sum) : sum;
}

bool is_upright_native(const nimbel::common::TextLine& line) {
  if (!line.horizontal || !is_docx_upright(line.rotation)) return false;
  return std::all_of(line.spans.begin(), line.spans.end(), [](const auto& span) {
    return !utils::has_ocr_layout_provenance(span) && is_docx_upright(span.rotation);
  });
}

}  // namespace

int64_t estimate_docx_flow_object_height_twips_impl(const nimbel::common::PageObject& object, bool raise_to_box) {
  const int64_t box = box_height_twips(object.rect);
  if (const auto* list = object.get_list()) return list_height(*list, box, raise_to_box);
  if (const auto* text = object.get_text()) return text_height(*text, box, raise_to_box);
  if (const auto* table = object.get_table()) {
    return std::max(box, conversion::docx::estimate_docx_table_height_twips(*table));
  }
  return box;
}

bool resolve_docx_list_internal_baseline_drift_twips(const nimbel::common::ListObject& list, int64_t* drift) {
  *drift = 0;
  bool contributed = false;
  const auto add = [drift, &contributed](const TextObject& text) {
    return append_docx_internal_baseline_drift(text, resolve_docx_flow_line_height(&text), drift, &contributed);
  };
  // The sum is signed, so a paragraph set tighter than its source offsets a looser one. After a
  // false return it may hold a partial sum, so callers must check the result first.
  for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
    if (!add(list.item_objects[i])) return false;
    if (i >= list.item_groups.size()) continue;
    for (const auto& continuation : list.item_groups[i]) {
      if (!add(continuation)) return false;
    }
  }
  return contributed;
}

bool append_docx_internal_baseline_drift(const TextObject& text, float line_height, int64_t* drift,
                                         bool* contributed) {
  const std::size_t n = text.lines.size();
  // Success without setting `contributed`, so a list of one-line paragraphs goes on to the end and
  // then reports false.
  if (n < 2) return true;
  if (docx_text_rotation(text) != 0.0f || !is_positive_finite(line_height)) return false;
  if (!std::all_of(text.lines.begin(), text.lines.end(), is_upright_native)) return false;
  float first = 0.0f;
  float last = 0.0f;
  if (!resolve_docx_source_line_baseline(text.lines.front(), &first) ||
      !resolve_docx_source_line_baseline(text.lines.back(), &last) || !(last > first)) {
    return false;
  }
  // With three lines, baselines at 100 and 124 and a line height of 12.5, the source spans 480
  // twips and two uniform pitches 500, so the drift grows by 20.
  const auto source = docx_twips(last - first);
  const auto uniform = docx_twips(static_cast<float>(n - 1) * line_height);
  int64_t difference = 0;
  int64_t total = 0;
  // Both outputs are written only after this check, so a failed paragraph leaves the sum gathered
  // so far untouched.
  if (!source || !uniform || __builtin_sub_overflow(*uniform, *source, &difference) ||
      __builtin_add_overflow(*drift, difference, &total)) {
    return false;
  }
  *drift = total;
  *contributed = true;
  return true;
}

}  // namespace morvent::core
