#include "analysis/merging/inline_row_merge.h"

#include <algorithm>

#include "analysis/geometry/inline_script.h"
#include "analysis/geometry/visual_rows.h"
#include "analysis/merging/flow_candidates.h"
#include "analysis/merging/line_continuation.h"
#include "analysis/merging/merge_scans.h"
#include "analysis/merging/non_blank_text.h"
#include "analysis/merging/row_boundary.h"
#include "analysis/merging/visual_line.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/text/catalogue_leader.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

bool is_script(const nimbel::common::TextSpan& span) {
  return span.style.superscript || span.style.subscript;
}

// Another span of `line` that shares the row with `other` and carries `script`: a normal span
// or a span related to it as script and base.
bool has_base_on_row(const nimbel::common::TextLine& line, const nimbel::common::TextSpan& script,
                     const nimbel::common::TextSpan& other) {
  return std::any_of(line.spans.begin(), line.spans.end(), [&](const nimbel::common::TextSpan& p) {
    if (&p == &script || !is_same_horizontal_visual_row(p, other)) return false;
    const bool related = spans_have_inline_script_relationship(p, script);
    return is_script(script) ? !is_script(p) || related : related;
  });
}

bool boundary_spans_are_related(const nimbel::common::TextLine& a,
                                const nimbel::common::TextSpan& ls,
                                const nimbel::common::TextLine& b,
                                const nimbel::common::TextSpan& fs) {
  return is_same_horizontal_visual_row(ls, fs) || spans_have_inline_script_relationship(ls, fs) ||
         has_base_on_row(a, ls, fs) || has_base_on_row(b, fs, ls);
}

bool ends_in_leader(const nimbel::common::TextLine& line) {
  const nimbel::common::Char* last = last_visible_char(line);
  return last != nullptr && core::is_catalogue_leader_char(static_cast<wchar_t>(last->code_point));
}

// The item a list ends on when it is one unrotated line of native text without tab stops or
// inline images, and no contents leader ends it (its page label keeps to the right edge): the
// next object of that row may continue it.
const nimbel::common::TextObject* trailing_one_line_item(const nimbel::common::PageObject& object) {
  const nimbel::common::ListObject* list = object.get_list();
  if (list == nullptr || list->item_objects.empty()) return nullptr;
  const nimbel::common::TextObject& item = list->item_objects.back();
  if (item.lines.size() != 1 || !item.images.empty() || !item.tab_stops.empty() ||
      !text_object_is_unrotated(item) || !is_valid_text_line(item.lines.front()) ||
      line_has_ocr_provenance(item.lines.front()) || ends_in_leader(item.lines.front())) {
    return nullptr;
  }
  return &item;
}

// The one line a merge continues on the left: a paragraph's own or a list's last item.
const nimbel::common::TextObject* row_end_text(const nimbel::common::PageObject& object) {
  if (object.get_list() != nullptr) return trailing_one_line_item(object);
  const nimbel::common::TextObject* text = object.get_text();
  return text != nullptr && is_native_flow_candidate(object) ? text : nullptr;
}

void join_line(nimbel::common::TextObject& into, nimbel::common::TextObject& from) {
  stabilize_inline_layout_whitespace_spans(into);
  stabilize_inline_layout_whitespace_spans(from);
  into.merge(&from, true);
  into.cleanup(false);
}

// The row's continuation joins the list's last item and, where the list keeps its block's
// lines, the matching line of that block.
void merge_into_last_list_item(nimbel::common::PageObject& left, nimbel::common::PageObject& right) {
  nimbel::common::ListObject& list = *left.get_list();
  nimbel::common::TextObject& continuation = *right.get_text();
  if (!list.body.lines.empty()) {
    nimbel::common::TextObject copy = continuation;
    join_line(list.body, copy);
  }
  join_line(list.item_objects.back(), continuation);
  list.rect.union_rect(list.item_objects.back().rect, false);
  left.rect.union_rect(list.item_objects.back().rect, false);
}

bool holds_one_line(const nimbel::common::TextObject* text) { return text != nullptr && text->lines.size() == 1; }

// What the pair test asks of each side alone: the left one ends its row in one line, the right
// one is one line of native flowing text. Kept per slot and found again after a merge.
class InlineRowPairing {
 public:
  explicit InlineRowPairing(const std::vector<nimbel::common::PageObject>& objects)
      : objects_(objects), left_(objects.size(), false), right_(objects.size(), false) {
    for (std::size_t k = 0; k < objects.size(); ++k) changed(k);
  }

  bool may_pair(std::size_t left, std::size_t right) const { return left_[left] && right_[right]; }

  void changed(std::size_t k) {
    const nimbel::common::PageObject& object = objects_[k];
    left_[k] = holds_one_line(row_end_text(object));
    right_[k] = holds_one_line(object.get_text()) && is_native_flow_candidate(object);
  }

 private:
  const std::vector<nimbel::common::PageObject>& objects_;
  std::vector<bool> left_;
  std::vector<bool> right_;
};

}  // namespace

bool should_merge_adjacent_horizontal_inline_text_objects(
    const nimbel::common::PageObject& left, const nimbel::common::PageObject& right, float* gap_out,
    const std::vector<nimbel::common::PathObject>* paths) {
  constexpr float kMaxOverlapPerSize = 0.25f;
  // The row test comes first: it is cheap and rejects nearly every pair of a page.
  const nimbel::common::TextObject* left_text = row_end_text(left);
  const nimbel::common::TextObject* right_text = right.get_text();
  if (left_text == nullptr || right_text == nullptr || left_text->lines.size() != 1 ||
      right_text->lines.size() != 1) {
    return false;
  }
  const nimbel::common::TextLine& a = left_text->lines.front();
  const nimbel::common::TextLine& b = right_text->lines.front();
  if (!VisualLine::is_same_visual_line(a, b) || !is_native_flow_candidate(right) ||
      !text_object_types_are_mergeable(left, right)) {
    return false;
  }
  // A list's item texts index the list's own images: a continuation with images stays apart.
  if (left.get_list() != nullptr && !right_text->images.empty()) return false;
  const nimbel::common::Char* lc = last_visible_char(a);
  const nimbel::common::Char* fc = first_visible_char(b);
  const nimbel::common::TextSpan* ls = last_visible_span(a);
  const nimbel::common::TextSpan* fs = first_visible_span(b);
  if (lc == nullptr || fc == nullptr || ls == nullptr || fs == nullptr ||
      !boundary_spans_are_related(a, *ls, b, *fs) ||
      vertical_path_separates(*lc, *fc, paths, nullptr)) {
    return false;
  }
  const float gap = (fc->box.valid() ? fc->box.left : b.rect.left) - inline_text_right_edge(a, *lc);
  const float size = std::max(effective_span_font_size(*ls), effective_span_font_size(*fs));
  if (!(size > 0.0f) || gap < -kMaxOverlapPerSize * size) return false;
  if (gap > size && !chars_share_source_fragment(*lc, *fc)) return false;
  if (gap_out != nullptr) *gap_out = std::max(gap, 0.0f);
  return true;
}

void merge_inline_text_objects(nimbel::common::PageObject& left,
                               nimbel::common::PageObject& right) {
  if (left.get_list() != nullptr) {
    merge_into_last_list_item(left, right);
    return;
  }
  nimbel::common::TextObject* text = left.get_text();
  join_line(*text, *right.get_text());
  left.rect = text->rect;
  adopt_merged_object_type(left, right);
}

void InlineRowMerge::merge_adjacent_horizontal_inline_text_objects(
    std::vector<nimbel::common::PageObject>& objects,
    const std::vector<nimbel::common::PathObject>* paths) {
  auto test = [paths](const nimbel::common::PageObject& left,
                      const nimbel::common::PageObject& right) -> std::optional<ScoredMatch<bool>> {
    float gap = 0.0f;
    if (!should_merge_adjacent_horizontal_inline_text_objects(left, right, &gap, paths)) {
      return std::nullopt;
    }
    return ScoredMatch<bool>{gap, true};
  };
  auto merge = [](nimbel::common::PageObject& left, nimbel::common::PageObject& right, bool) {
    merge_inline_text_objects(left, right);
  };
  InlineRowPairing pairing(objects);
  merge_best_pair_pass<bool>(objects, test, merge, pairing);
}

}  // namespace morvent::utils
