/*
 * Brings a list of lines into final form in two passes, with the removal of empty lines between
 * them. The first pass, clean_line, works on glyphs and spans: splitting, cleaning, marking
 * superscripts and merging. The second, finish_line, adds joining spaces and rebuilds texts and
 * boxes from what is left. Script lines are attached before both, because that changes which lines
 * exist.
 */
#include "analysis/lines/line_cleanup.h"

#include <algorithm>
#include <cwctype>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/lines/inline_script_lines.h"
#include "analysis/lines/object_lines.h"
#include "analysis/lines/overlay_chars.h"
#include "analysis/lines/span_style_merge.h"
#include "analysis/lines/subscript_split.h"
#include "analysis/lines/superscript_marks.h"
#include "model/code_point_classes.h"
#include "model/span_measures.h"
#include "model/span_text.h"
#include "model/span_whitespace.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Width of the space appended to a Korean line end.
constexpr float kJoiningSpaceWidth = 0.000001f;

// Drops a glyph that repeats the one kept before it at the same box, unless both come from
// known, different source page objects.
void remove_exact_duplicates(std::vector<Char>& chars) {
  // unique compares a glyph only with the last one kept, so equal glyphs with another between them
  // both stay. Indexes 5 and 9 at the same box are two source objects and stay; if either index is
  // negative, the second glyph goes.
  const auto same = [](const Char& kept, const Char& c) {
    const bool different_sources = kept.char_index >= 0 && c.char_index >= 0 && kept.char_index != c.char_index;
    return kept.box == c.box && kept.code_point == c.code_point && !different_sources;
  };
  chars.erase(std::unique(chars.begin(), chars.end(), same), chars.end());
}

// Steps on each span of a line before merging; `last_line` marks the list's final line.
void clean_spans(TextLine& line, bool vertical_span, bool preserve_chars, bool last_line) {
  // A copy, so each span is judged against the box the line had before this pass.
  const Rect line_box = line.rect;
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    TextSpan& span = line.spans[i];
    const bool last = last_line && i + 1 == line.spans.size();
    cleanup_span_chars(span.chars, i == 0, last, has_ocr_layout_provenance(span));
    span.cleanup(true);
    if (!preserve_chars) remove_exact_duplicates(span.chars);
    // Taken after glyphs were dropped and before the superscript test. A span left without glyphs
    // gets the zero box and stays in the list until remove_empty_spans, so the indexes in this
    // loop hold.
    span.rect = get_max_rect(span.chars, &Char::box);
    if (!vertical_span || line.horizontal) mark_superscript_span(line, i, line_box);
  }
  normalize_superscript_font_metrics(line);
}

void remove_empty_spans(TextLine& line) {
  line.spans.erase(std::remove_if(line.spans.begin(), line.spans.end(),
                                  [](const TextSpan& s) { return s.chars.empty(); }),
                   line.spans.end());
}

// Subscripts are split off first so that the new pieces go through clean_spans like other spans.
// Empty spans go last, once merging is done.
void clean_line(TextLine& line, bool preserve_chars, bool merge_spans, bool last_line) {
  const bool vertical_span = has_explicit_vertical_spans(line.spans);
  if (vertical_span) {
    line.cleanup();
  } else if (!preserve_chars && line.horizontal) {
    split_mixed_baseline_subscripts(line);
  }
  clean_spans(line, vertical_span, preserve_chars, last_line);
  if (merge_spans) merge_same_style_spans(line, vertical_span);
  remove_empty_spans(line);
}

// Needs a span with at least one glyph. The style's language is enough by itself, so a Korean span
// ending in a digit counts too.
bool ends_in_korean(const TextSpan& span) {
  return span.style.language == nimbel::common::FontLanguage::kKorean ||
         ::utils::classify_codepoint(span.chars.back().code_point) == ::utils::Script::kHangul;
}

// A space after the last glyph so that the line joins the next with one.
void append_joining_space(TextSpan& span) {
  // This reference points into span.chars, which push_back may reallocate; the space is therefore
  // complete before it is added.
  const Char& last = span.chars.back();
  Char space;
  space.code_point = ' ';
  // An origin y of exactly 0 counts as not set, and the bottom of the box takes its place.
  space.origin = {last.box.right, last.origin.y != 0.0f ? last.origin.y : last.box.bottom};
  space.box = {last.box.right, last.box.top, last.box.right + kJoiningSpaceWidth, last.box.bottom};
  span.chars.push_back(space);
}

void finish_spans(TextLine& line, bool last_line) {
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    TextSpan& span = line.spans[i];
    // Only the last span of a line can receive the space, and never on the final line, which has
    // no next line to join.
    if (!last_line && i + 1 == line.spans.size() && !span.chars.empty() && ends_in_korean(span) &&
        span.chars.back().code_point != ' ') {
      append_joining_space(span);
    }
    // The order matters: box and text are built from the glyphs that remain, including an added
    // space.
    remove_duplicate_overlay_chars(span.chars);
    span.rect = get_max_rect(span.chars, &Char::box);
    set_span_text(span);
  }
}

// The line ends at its last visible glyph, not at trailing blanks.
void trim_right_edge(TextLine& line) {
  if (!line.rect.valid() || line.spans.empty()) return;
  // NAN means that no visible glyph was found yet: comparisons with it are false, so the negated
  // test below accepts the first one.
  float right = NAN;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (c.box.valid() && !std::iswspace(static_cast<wint_t>(c.code_point)) && !(c.box.right <= right)) {
        right = c.box.right;
      }
    }
  }
  // Only ever moves the edge left. Glyphs ending at 50 and 58 with a blank up to 61 give 58; a
  // line of blanks leaves right at NAN and keeps its box.
  if (right < line.rect.right) line.rect.right = right;
}

void finish_line(TextLine& line, bool last_line) {
  line.cleanup();
  finish_spans(line, last_line);
  // Resets the line box from the span boxes, so the trim has to come after it. Span boxes keep
  // their trailing blanks.
  line.rect = get_max_rect(line.spans, &TextSpan::rect);
  line.layout_mark = 0;
  trim_right_edge(line);
}

}  // namespace

void LineCleanup::clean_up_textline(std::vector<TextLine>& lines, bool preserve_chars, bool merge_spans,
                                    bool docx, bool skip_script_attach) {
  if (lines.empty()) return;
  if (!skip_script_attach) attach_inline_script_lines(lines, docx);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    clean_line(lines[k], preserve_chars, merge_spans, k + 1 == lines.size());
  }
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const TextLine& l) { return l.empty(); }),
              lines.end());
  // The last line is worked out anew after the removal: if the third of three lines was dropped,
  // the second is now final and gets no joining space.
  for (std::size_t k = 0; k < lines.size(); ++k) finish_line(lines[k], k + 1 == lines.size());
}

}  // namespace morvent::utils
