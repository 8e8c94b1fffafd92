/*
 * Rewrites the lines of a paragraph whose OCR spans hold tab or space chars. Such a span is walked
 * once: visible chars gather in a running piece, a gap closes it, and a count of tabs waits for
 * whatever piece comes next. The pieces then replace the span in its line, the line's box is
 * recomputed, and the paragraph's rectangle follows last because it is built from the line boxes.
 */
#include "analysis/paragraphs/ocr_gap_split.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/paragraphs/paragraph_chars.h"
#include "analysis/paragraphs/span_pieces.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

bool is_tab_gap(const Char& c) { return c.code_point == 0x09 || c.gap_mark; }

bool is_space_gap(const Char& c) {
  return !c.gap_mark && is_space_char(c.code_point);
}

bool needs_split(const TextSpan& span) {
  return utils::has_ocr_layout_provenance(span) &&
         std::any_of(span.chars.begin(), span.chars.end(),
                     [](const Char& c) { return is_tab_gap(c) || is_space_gap(c); });
}

// The pieces of one span, in order; tab gaps are dropped and counted into the next piece.
std::vector<TextSpan> split_at_gaps(const TextSpan& span) {
  const TextSpan fresh = empty_span_copy(span, true);
  std::vector<TextSpan> pieces;
  TextSpan current = empty_span_copy(span, false);
  int32_t pending_tabs = 0;
  bool first = true;
  const auto emit = [&pieces](TextSpan& piece) {
    seal_span_piece(piece);
    pieces.push_back(std::move(piece));
  };
  const auto close_current = [&]() {
    if (!current.chars.empty()) {
      emit(current);
      current = fresh;
      first = false;
    }
  };
  // The chars A, tab, B, space, C give four pieces: A, B with a tab count of 1, the space and C
  // with 0.
  for (const Char& c : span.chars) {
    if (is_tab_gap(c)) {
      close_current();
      ++pending_tabs;
    } else if (is_space_gap(c)) {
      close_current();
      TextSpan space = fresh;
      space.is_split_piece = pending_tabs > 0;
      space.tab_count = pending_tabs;
      space.chars.push_back(c);
      emit(space);
      current = fresh;
      pending_tabs = 0;
      first = false;
    } else {
      if (current.chars.empty() && pending_tabs > 0) {
        current.is_split_piece = true;
        // Adds to what the first piece inherited: a span with a count of 1 that starts with two
        // tabs yields 3.
        current.tab_count += pending_tabs;
        pending_tabs = 0;
      }
      if (!first) current.overlays.clear();
      current.chars.push_back(c);
    }
  }
  if (!current.chars.empty()) emit(current);
  return pieces;
}

}  // namespace

void split_docx_explicit_ocr_layout_gaps(nimbel::common::TextObject* text) {
  if (text == nullptr) return;
  for (TextLine& line : text->lines) {
    if (std::none_of(line.spans.begin(), line.spans.end(), needs_split)) continue;
    replace_spans_with_pieces(line, [](const TextSpan& span) {
      // An empty result makes replace_spans_with_pieces keep the span, which also covers a span of
      // nothing but tabs.
      return needs_split(span) ? split_at_gaps(span) : std::vector<TextSpan>{};
    });
  }
  reset_text_rect(*text);
}

}  // namespace morvent::core
