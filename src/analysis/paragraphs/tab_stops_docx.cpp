/*
 * Decides which spans of a DOCX paragraph begin at a tab, how many tabs stand before them and
 * where the stops lie. Old OCR marks are reset first, spans are then cut if asked, and last the
 * lines are walked span by span. Within that walk the boundary test comes first, then the
 * predictor's pen, then the final count, since the later steps read the marks of the earlier ones.
 * A span with a tab adds a stop where its anchor glyph stands.
 */
#include "analysis/paragraphs/tab_stops_docx.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "analysis/paragraphs/ocr_gap_split.h"
#include "analysis/paragraphs/span_pieces.h"
#include "analysis/paragraphs/tab_boundaries.h"
#include "analysis/paragraphs/tab_span_split.h"
#include "model/ooxml_units.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Native spans shorter than this are never cut at internal jumps.
constexpr std::size_t kMinSplitChars = 4;
// A span starts at a tab when its first glyph lies further than this many em right of the pen.
constexpr float kPenSlackEm = 0.5f;
using nimbel::common::kTwipsPerPoint;

// Gap marks count as explicit tabs, whatever their code point.
bool is_tab_char(const Char& c) { return c.code_point == 0x09 || c.gap_mark; }

bool is_positive(float v) { return std::isfinite(v) && v > 0.0f; }

const Char* first_visible(const TextSpan& span) {
  auto it = std::find_if(span.chars.begin(), span.chars.end(),
                         [](const Char& c) { return !is_tab_blank(c.code_point); });
  return it == span.chars.end() ? nullptr : &*it;
}

bool may_cut_native_span(const TextSpan& span) {
  return !utils::has_ocr_layout_provenance(span) && span.chars.size() >= kMinSplitChars &&
         span.style.font_family != "Wingdings" && !span.style.superscript && !span.style.subscript;
}

void cut_single_line_jumps(TextObject& text) {
  if (text.lines.size() != 1) return;
  replace_spans_with_pieces(text.lines.front(), [](const TextSpan& span) {
    return may_cut_native_span(span) ? split_span_on_internal_tab_gaps(span) : std::vector<TextSpan>{};
  });
}

bool predictor_tracks(const TextObject& text, const TextLine& line, const DocxTabAdvancePredictor* predictor,
                      bool ocr_tab_gaps) {
  if (predictor == nullptr || !predictor->advance || !ocr_tab_gaps ||
      text.horizontal_alignment != AlignmentType::kLeft) {
    return false;
  }
  // Every line but the last must carry a break flag; one without it rules the predictor out for
  // the whole paragraph.
  for (std::size_t i = 0; i + 1 < text.lines.size(); ++i) {
    if (text.lines[i].line_end_flag == 0) return false;
  }
  return std::none_of(line.spans.begin(), line.spans.end(), [](const TextSpan& s) {
    return !utils::has_ocr_layout_provenance(s) && first_visible(s) != nullptr;
  });
}

// The pen of the predictor as it walks a line; it stops once it cannot be followed. Without a
// predictor it never starts.
class PenTracker {
 public:
  PenTracker(const TextLine& line, const DocxTabAdvancePredictor* predictor) : predictor_(predictor) {
    const Char* c = line.spans.empty() ? nullptr : first_visible(line.spans.front());
    if (predictor != nullptr && c != nullptr && c->box.valid()) advance_to(c->box.left);
  }

  // Marks s as beginning at a tab when its glyph lies clearly right of the pen, then advances.
  void step(TextSpan& s, std::size_t index, int32_t explicit_tabs) {
    // The flag first turns true in the constructor, and there only with a predictor, so this test
    // also keeps the call through predictor_ below from meeting a null pointer.
    if (!valid_) return;
    const Char* c = first_visible(s);
    if (c == nullptr) {
      const float advance = predictor_->advance(s);
      advance_to(std::isfinite(advance) && advance >= 0.0f ? pen_ + advance : kLost);
      return;
    }
    if (!c->box.valid()) {
      valid_ = false;
      return;
    }
    const float em = is_positive(s.style.font_size) ? s.style.font_size : c->box.height();
    // With the pen at 100 and 12 pt type the limit is 106: a glyph at 107 begins at a tab, one at
    // 105 does not. The first span is exempt, as the pen started at its glyph.
    if (index > 0 && !s.begins_at_tab() && explicit_tabs == 0 && is_positive(em) &&
        c->box.left > pen_ + kPenSlackEm * em) {
      s.is_split_piece = true;
      s.tab_count = 1;
    }
    const float width = s.rect.right - c->box.left;
    const bool tabbed = s.begins_at_tab() || explicit_tabs > 0;
    // An untabbed span moves the pen on from where it was, not from its glyph: pen 100, glyph at
    // 103 and width 40 give 140. A tabbed span restarts it at the glyph, so one at 150 gives 190.
    advance_to(std::isfinite(width) && width >= 0.0f ? (tabbed ? std::max(pen_, c->box.left) : pen_) + width : kLost);
  }

 private:
  static constexpr float kLost = std::numeric_limits<float>::quiet_NaN();

  void advance_to(float pen) {
    pen_ = pen;
    valid_ = !std::isnan(pen);
  }

  const DocxTabAdvancePredictor* predictor_;
  float pen_ = 0.0f;
  bool valid_ = false;
};

const Char* first_boxed_non_space(const TextSpan& span) {
  auto it = std::find_if(span.chars.begin(), span.chars.end(),
                         [](const Char& c) { return is_non_space(c.code_point) && c.box.valid(); });
  return it == span.chars.end() ? nullptr : &*it;
}

// The glyph a tab of span `index` lands on.
const Char* tab_anchor(const TextLine& line, std::size_t index, int32_t explicit_tabs) {
  const TextSpan& s = line.spans[index];
  if (explicit_tabs == 0) return first_boxed_non_space(s);
  // A nonzero count means this span holds a tab char, so the search cannot reach the end and
  // std::next is valid.
  auto tab = std::find_if(s.chars.begin(), s.chars.end(), is_tab_char);
  auto after = std::find_if(std::next(tab), s.chars.end(), [](const Char& c) {
    return !is_tab_char(c) && c.code_point != 0x00 && !is_layout_space(c.code_point) && c.box.valid();
  });
  if (after != s.chars.end()) return &*after;
  // With no boxed glyph after the tab, the tab lands on the next span that has one, so a span
  // ending in a tab still finds its stop.
  for (std::size_t k = index + 1; k < line.spans.size(); ++k) {
    if (const Char* c = first_boxed_non_space(line.spans[k])) return c;
  }
  return nullptr;
}

void insert_anchor_stop(const Rect& container, const Char& anchor, std::set<float>& stops) {
  if (!container.valid()) return;
  const float x = std::isfinite(anchor.origin.x) ? anchor.origin.x : anchor.box.left;
  // A distance of 36.03 pt is 720.6 twips, rounds to 721 and is stored as 36.05 pt. What rounds to
  // 0 twips or lies left of the container adds no stop. Unlike in add_tab_stop, nearness to
  // another stop does not matter.
  const float twips = std::round((x - container.left) * kTwipsPerPoint);
  if (twips > 0.0f) stops.insert(twips / kTwipsPerPoint);
}

void mark_line(const Rect& container, TextObject& text, TextLine& line, const DocxTabAdvancePredictor* predictor,
               bool ocr_tab_gaps) {
  PenTracker pen(line, predictor_tracks(text, line, predictor, ocr_tab_gaps) ? predictor : nullptr);
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    TextSpan& s = line.spans[i];
    const auto explicit_tabs = static_cast<int32_t>(std::count_if(s.chars.begin(), s.chars.end(), is_tab_char));
    if (i > 0 && !s.has_leading_tab() && is_docx_tab_boundary(line, line.spans[i - 1], s, ocr_tab_gaps)) {
      s.is_split_piece = true;
      s.tab_count = 1;
    }
    pen.step(s, i, explicit_tabs);
    // The count can only rise here: a native span that came with 2 tabs and holds one tab char
    // keeps 2, and a split piece has at least 1.
    s.tab_count = std::max({s.tab_count, explicit_tabs, s.is_split_piece ? 1 : 0});
    if (s.tabs_before() <= 0) continue;
    if (const Char* anchor = tab_anchor(line, i, explicit_tabs)) insert_anchor_stop(container, *anchor, text.tab_stops);
  }
}

}  // namespace

void mark_docx_tab_stops(const Rect& container, TextObject& text, const DocxTabAdvancePredictor* predictor,
                         bool ocr_tab_gaps, bool split_explicit_gaps) {
  for (TextLine& line : text.lines) {
    for (TextSpan& s : line.spans) {
      // Native spans keep the marks they came with. The reset runs before the cutting below, so it
      // cannot wipe marks set on new pieces.
      if (!utils::has_ocr_layout_provenance(s)) continue;
      s.is_split_piece = false;
      s.tab_count = 0;
    }
  }
  if (split_explicit_gaps) {
    split_docx_explicit_ocr_layout_gaps(&text);
    cut_single_line_jumps(text);
    reset_text_rect(text);
  }
  // Cleared on each call, so repeated runs do not pile up stops.
  text.tab_stops.clear();
  for (TextLine& line : text.lines) mark_line(container, text, line, predictor, ocr_tab_gaps);
}

}  // namespace morvent::core
