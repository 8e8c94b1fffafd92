#include "analysis/spans/overlapping_span_merge.h"

#include <cstddef>
#include <utility>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/geometry/row_band_index.h"
#include "analysis/geometry/visible_glyphs.h"
#include "analysis/geometry/visual_rows.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/span_visual_order.h"
#include "analysis/spans/flagged_removal.h"
#include "analysis/utils/tolerant_sort.h"
#include "model/line_geometry.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

bool is_eligible(const TextSpan& span) {
  return span.rotation == 0.0f && !has_ocr_layout_provenance(span);
}

bool starts_at_tab(const TextSpan& span) { return span.is_split_piece || span.tab_count > 0; }

bool has_content(const TextSpan& span) { return span.rect.valid() && !span.chars.empty(); }

void refit_box(TextSpan& span) { span.rect = get_max_rect(span.chars, &Char::box); }

float area(const Rect& r) { return r.width() * r.height(); }

bool centre_inside(const Char& c, const Rect& box) {
  const float x = (c.box.left + c.box.right) * 0.5f;
  const float y = (c.box.top + c.box.bottom) * 0.5f;
  return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

void append_all(TextSpan& into, TextSpan& from) {
  into.chars.insert(into.chars.end(), from.chars.begin(), from.chars.end());
  from.chars.clear();
  refit_box(into);
}

// The giver's glyphs whose centres lie in the receiver move to the receiver's end.
void move_shared_glyphs(TextSpan& receiver, TextSpan& giver) {
  std::vector<Char> kept;
  bool moved = false;
  for (const Char& c : giver.chars) {
    if (centre_inside(c, receiver.rect)) {
      receiver.chars.push_back(c);
      moved = true;
    } else {
      kept.push_back(c);
    }
  }
  giver.chars = std::move(kept);
  if (moved) refit_box(receiver);
  if (!giver.chars.empty()) refit_box(giver);
}

// Glyphs of a row left to right; glyphs of different rows top to bottom.
void order_glyphs(TextSpan& span) {
  tolerant_sort(span.chars.begin(), span.chars.end(), [](const Char& x, const Char& y) {
    // Neither further left nor higher: not before y, whether on y's line or not.
    if (!(x.box.left < y.box.left) && !(x.box.top < y.box.top)) return false;
    if (LineGeometry::is_same_line(x.box, y.box, true)) return x.box.left < y.box.left;
    return x.box.top < y.box.top;
  });
}

// The pair loop reads, for each span, the later spans whose boxes meet its box, in index
// order: spans whose boxes do not meet change nothing, whatever their run. It finds them in an
// index of row bands that holds every eligible span (eligibility no merge changes) under its
// present box, and reads the band's copies of the boxes before a span itself. After a merge
// that changes the span's box the later spans are looked up again. This chooses exactly what
// reading every later span chooses. Cost: for each span, the spans filed in the row bands its
// box reaches (about its own row on a page of text; all spans when one box is page-tall).
class Merge {
 public:
  explicit Merge(std::vector<TextSpan>& spans)
      : spans_(spans),
        marked_(spans.size(), false),
        eligible_(spans.size(), false),
        boxes_(spans.size()),
        paint_orders_(collect_text_paint_orders(spans)),
        bands_(boxes_of(spans)) {
    for (std::size_t i = 0; i < spans.size(); ++i) {
      eligible_[i] = is_eligible(spans[i]);
      boxes_[i] = spans[i].rect;
      if (eligible_[i]) bands_.file(i, boxes_[i]);
    }
  }

  void run() {
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      if (takes_part(i)) merge_with_later_spans(i);
    }
    remove_flagged(spans_, marked_);
    for (TextSpan& span : spans_) {
      if (span.rotation == 0.0f && span.chars.size() >= 2) order_glyphs(span);
    }
    sort_spans_in_visual_order(spans_);
  }

 private:
  // Unmarked and eligible; an eligible span without content is marked here.
  bool takes_part(std::size_t i) {
    if (marked_[i] || !eligible_[i]) return false;
    if (!has_content(spans_[i])) marked_[i] = true;
    return !marked_[i];
  }

  static std::vector<Rect> boxes_of(const std::vector<TextSpan>& spans) {
    std::vector<Rect> boxes;
    boxes.reserve(spans.size());
    for (const TextSpan& span : spans) boxes.push_back(span.rect);
    return boxes;
  }

  void merge_with_later_spans(std::size_t i) {
    std::vector<std::size_t> near = bands_.candidates_after(boxes_[i], i);
    for (std::size_t k = 0; k < near.size() && !marked_[i]; ++k) {
      const std::size_t j = near[k];
      if (marked_[j] || !eligible_[j] || !boxes_[i].intersect(boxes_[j], 0.0f)) continue;
      if (!takes_part(j) || !forms_one_run(spans_[i], spans_[j])) continue;
      const Rect before = boxes_[i];
      merge_pair(i, j);
      if (boxes_[i] == before) continue;
      near = bands_.candidates_after(boxes_[i], j);
      k = static_cast<std::size_t>(-1);
    }
  }

  bool forms_one_run(const TextSpan& a, const TextSpan& b) const {
    return !starts_at_tab(a) && !starts_at_tab(b) &&
           overlapping_spans_share_run_semantics(a, b, paint_orders_);
  }

  void merge_pair(std::size_t i, std::size_t j) {
    TextSpan& a = spans_[i];
    TextSpan& b = spans_[j];
    if (a.rect.contain_rect(b.rect)) {
      append_all(a, b);
      marked_[j] = true;
    } else if (b.rect.contain_rect(a.rect)) {
      append_all(b, a);
      marked_[i] = true;
    } else {
      const bool a_receives = area(a.rect) > area(b.rect);
      TextSpan& giver = a_receives ? b : a;
      move_shared_glyphs(a_receives ? a : b, giver);
      if (giver.chars.empty()) marked_[a_receives ? j : i] = true;
    }
    refile(i, a.rect);
    refile(j, b.rect);
  }

  void refile(std::size_t i, const Rect& box) {
    if (boxes_[i] == box) return;
    boxes_[i] = box;
    bands_.file(i, box);
  }

  std::vector<TextSpan>& spans_;
  std::vector<bool> marked_;
  std::vector<bool> eligible_;
  std::vector<Rect> boxes_;
  const std::vector<uint32_t> paint_orders_;
  RowBandIndex bands_;
};

}  // namespace

bool overlapping_spans_share_run_semantics(const TextSpan& a, const TextSpan& b,
                                           const std::vector<uint32_t>& paint_orders) {
  return a.style == b.style && a.style.has_char_spacing == b.style.has_char_spacing &&
         a.source_font_identity == b.source_font_identity &&
         a.extracted_horizontal_scale == b.extracted_horizontal_scale &&
         a.extracted_font_size == b.extracted_font_size && a.unmapped_text == b.unmapped_text &&
         a.orientation == b.orientation && a.overlays.empty() && b.overlays.empty() &&
         is_same_horizontal_visual_row(a, b) &&
         !source_sequence_is_discontinuous(positioned_edge_char(a, false),
                                           positioned_edge_char(b, false), paint_orders, nullptr,
                                           nullptr);
}

void OverlappingSpanMerge::merge_overlapping_textspans(std::vector<TextSpan>& spans) {
  if (spans.size() < 2) return;
  Merge(spans).run();
}

}  // namespace morvent::utils
