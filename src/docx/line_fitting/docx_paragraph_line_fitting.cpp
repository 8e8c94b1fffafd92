#include "docx/line_fitting/docx_paragraph_line_fitting.h"

#include <algorithm>
#include <string>

#include "analysis/lists/list_fonts.h"
#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "analysis/paragraphs/text_parser.h"
#include "analysis/text/ocr_visual_lines.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "docx/line_fitting/inline_math_fractions.h"
#include "docx/line_fitting/ocr_paragraph_fitting.h"
#include "font/font_adjuster.h"
#include "model/code_point_classes.h"
#include "model/span_text.h"
#include "model/span_whitespace.h"
#include "model/string_utils.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr uint32_t kZeroWidthSpace = 0x200B;

// NUL, TAB, LF, CR, SPACE, NBSP, ZWSP, IDEOGRAPHIC SPACE and ZERO WIDTH NO-BREAK SPACE.
bool is_whitespace(uint32_t cp) {
  switch (cp) {
    case 0: case '\t': case '\n': case '\r': case ' ': case 0xA0: case 0x200B: case 0x3000: case 0xFEFF:
      return true;
    default:
      return false;
  }
}

// A line may not be joined to the next after these: a hyphen or a break opportunity.
bool ends_without_seam(uint32_t cp) {
  return is_whitespace(cp) || cp == '-' || cp == 0xAD || cp == 0x2010 || cp == 0x2011;
}

// The letters whose line seams get a zero-width space: Latin A-Z, a-z and U+00C0 to U+017F
// (other alphabets set apart by spaces keep the line end the writer gives them).
bool is_latin_seam_letter(uint32_t cp) {
  return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x17F);
}

// The trailing characters cut into an empty-box run of their own.
bool is_trailing_whitespace(uint32_t cp) {
  return cp == '\t' || cp == '\n' || cp == '\r' || cp == ' ' || cp == 0xA0 || cp == 0x3000 || cp == 0x200B;
}

template <typename Items, typename BoxOf>
Rect box_union(const Items& items, BoxOf box_of) {
  Rect running;
  for (const auto& item : items) grow_box_union(running, box_of(item));
  return running;
}

void update_span_box(TextSpan& span) {
  span.rect = box_union(span.chars, [](const Char& c) { return c.box; });
}

void update_line_box(TextLine& line) {
  line.rect = box_union(line.spans, [](const TextSpan& s) { return s.rect; });
}

// The last character of the line (span and character from the end) that `wanted` accepts.
template <typename Wanted>
std::pair<std::size_t, std::size_t> find_last(const TextLine& line, Wanted wanted, bool& found) {
  for (std::size_t s = line.spans.size(); s-- > 0;) {
    const std::vector<Char>& chars = line.spans[s].chars;
    for (std::size_t c = chars.size(); c-- > 0;) {
      if (wanted(chars[c].code_point)) {
        found = true;
        return {s, c};
      }
    }
  }
  found = false;
  return {0, 0};
}

const Char* first_glyph(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (c.code_point != 0) return &c;
    }
  }
  return nullptr;
}

// A run of one kept character `cp` without width after the line's last character.
void append_line_separator(TextLine& line, uint32_t cp) {
  bool found = false;
  const auto [s, c] = find_last(line, [](uint32_t v) { return v != 0; }, found);
  if (!found || is_whitespace(line.spans[s].chars[c].code_point)) return;
  const Char& last = line.spans[s].chars[c];
  const float x = last.box.valid() ? last.box.right : line.rect.right;
  TextSpan separator = line.spans[s];
  Char mark = last;
  mark.char_code = mark.code_point = mark.alt_code = cp;
  mark.keep = true;
  mark.origin.x = x;
  mark.box.left = mark.box.right = x;
  if (cp == ' ') mark.generated = mark.gap_mark = true;
  separator.chars.assign(1, mark);
  nimbel::common::Style& style = separator.style;
  style.underline = style.hyperlink = style.internal_link = false;
  style.link_target.clear();
  style.bookmark_link.clear();
  style.trailing_flags[0] = false;
  if (cp != ' ') font::FontAdjuster::clear_docx_character_spacing(separator, true);
  update_span_box(separator);
  separator.char_count = 1;
  utils::set_span_text(separator);
  line.spans.insert(line.spans.begin() + static_cast<std::ptrdiff_t>(s) + 1, std::move(separator));
  update_line_box(line);
}

void join_line_seam(TextLine& line, const TextLine& next) {
  bool found = false;
  const auto [s, c] = find_last(line, [](uint32_t v) { return !is_whitespace(v); }, found);
  const Char* first = first_glyph(next);
  if (!found || first == nullptr) return;
  const uint32_t last_cp = line.spans[s].chars[c].code_point;
  const uint32_t first_cp = first->code_point;
  if (is_whitespace(first_cp) || ends_without_seam(last_cp)) return;
  const bool latin = is_latin_seam_letter(last_cp) && is_latin_seam_letter(first_cp);
  if (latin || last_cp == '\\' || last_cp == '/') {
    append_line_separator(line, kZeroWidthSpace);
    return;
  }
  const auto is_han_or_kana = [](::utils::Script sc) {
    return sc == ::utils::Script::kHan || sc == ::utils::Script::kEastAsianOther || sc == ::utils::Script::kKana;
  };
  const ::utils::Script a = ::utils::classify_codepoint(last_cp);
  const ::utils::Script b = ::utils::classify_codepoint(first_cp);
  const bool hangul = (a == ::utils::Script::kHangul || b == ::utils::Script::kHangul) && !is_han_or_kana(a) && !is_han_or_kana(b);
  if (!hangul) return;
  bool has_glyph = false;
  const auto [ts, tc] = find_last(line, [](uint32_t v) { return v != 0; }, has_glyph);
  if (has_glyph && is_whitespace(line.spans[ts].chars[tc].code_point)) {
    Char& space = line.spans[ts].chars[tc];
    space.box.right = space.box.left;
    space.keep = space.generated = space.gap_mark = true;
    return;
  }
  append_line_separator(line, ' ');
}

void cut_trailing_whitespace(TextLine& line) {
  const auto span = std::find_if(line.spans.rbegin(), line.spans.rend(), [](const TextSpan& s) { return !s.chars.empty(); });
  if (span == line.spans.rend()) return;
  const Char& last = span->chars.back();
  if (!is_trailing_whitespace(last.code_point)) return;
  if (last.code_point == ' ' && span->chars.size() == 1 && last.generated && last.gap_mark) return;
  const int n = static_cast<int>(span->chars.size());
  TextSpan tail = make_span_slice(*span, n - 1, n);
  font::FontAdjuster::clear_docx_character_spacing(tail, true);
  tail.rect = {};
  tail.chars.front().box = {};
  tail.chars.front().keep = true;
  if (n == 1) {
    *span = std::move(tail);
  } else {
    const auto at = span.base() - 1;
    *at = make_span_slice(*at, 0, n - 1);
    line.spans.insert(at + 1, std::move(tail));
  }
  update_line_box(line);
}

// A paragraph of one line drops its trailing blanks (kept in OCR text) and the runs they
// empty. The walk stops at the first run from the end that keeps a character, so the spaces
// between the words of the line stay.
void clean_up_single_line(std::vector<TextLine>& lines) {
  if (lines.size() != 1 || lines.front().spans.empty()) return;
  TextLine& line = lines.front();
  for (auto span = line.spans.rbegin(); span != line.spans.rend(); ++span) {
    utils::cleanup_span_chars(span->chars, false, true, core::is_ocr_keyed_span(*span));
    utils::set_span_text(*span);
    if (!span->chars.empty()) {
      update_span_box(*span);
      break;
    }
    span->rect = {};
  }
  std::erase_if(line.spans, [](const TextSpan& s) { return s.chars.empty(); });
  if (!line.spans.empty()) update_line_box(line);
}

// Bullets of a symbol font take the code points of their normalised text.
void normalize_symbol_bullets(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) {
    for (TextSpan& span : line.spans) {
      if (span.text.empty() || !utils::IsSymbolFontForList(span.style.font_family)) continue;
      const std::string normalized = utils::NormalizeListBulletText(span.text, span.style.font_family);
      if (normalized == span.text) continue;
      if (span.chars.empty()) {
        span.text = normalized;
        continue;
      }
      const std::wstring wide = utils::StringUtils::utf8_to_wide(normalized);
      if (wide.size() != span.chars.size()) continue;
      for (std::size_t i = 0; i < wide.size(); ++i) {
        Char& c = span.chars[i];
        c.code_point = static_cast<uint32_t>(wide[i]);
        if (c.alt_code != 0) c.alt_code = c.code_point;
        c.keep = true;
      }
      utils::set_span_text(span);
    }
  }
}

// Every stacked inline fraction of every line becomes a host span with a fraction overlay.
void materialize_inline_math_fractions(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) {
    while (materialize_one_inline_math_fraction(line)) {
    }
  }
}

bool holds_visible_text(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return !is_whitespace(c.code_point) || c.code_point == 0xFEFF;
  });
}

// Fitting cuts runs into many more, and the lines of every page are kept to the end of the
// conversion: a line's spans give back the room their vector grew beyond them.
void release_spare_span_room(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) line.spans.shrink_to_fit();
}

}  // namespace

void grow_box_union(Rect& running, const Rect& box) {
  if (!running.valid()) {
    running = box;
  } else if (box.valid()) {
    running.union_rect(box, false);
  }
}

bool is_all_ocr_paragraph(const std::vector<TextLine>& lines) {
  if (lines.empty()) return false;
  for (const TextLine& line : lines) {
    if (line.spans.empty() || std::none_of(line.spans.begin(), line.spans.end(), core::is_ocr_keyed_span)) return false;
    for (const TextSpan& span : line.spans) {
      if (!core::is_ocr_keyed_span(span) && holds_visible_text(span)) return false;
    }
  }
  return true;
}

bool uses_docx_shared_font_pair_scale_samples(const std::vector<TextLine>& lines, const font::ParagraphContext& context) {
  if (lines.size() < 2 || context.in_table_cell || context.in_catalogue || context.is_list_marker ||
      context.in_header_footer) {
    return false;
  }
  return !is_all_ocr_paragraph(lines);
}

void append_docx_line_seams(std::vector<TextLine>& lines) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) join_line_seam(lines[i], lines[i + 1]);
  for (TextLine& line : lines) cut_trailing_whitespace(line);
}

void fit_paragraph_lines(std::vector<TextLine>& lines, const Rect& rect, const font::ParagraphContext& context,
                         float* left, float* right, const LineFittingServices& services) {
  const bool docx = services.type == ConvertType::kDocx;
  if (services.type != ConvertType::kSearchablePdf) {
    utils::restore_horizontal_ocr_visual_lines(lines);
    if (docx) core::TextParser::append_docx_ocr_seam_spaces(lines);
  }
  clean_up_single_line(lines);
  if (docx) {
    normalize_symbol_bullets(lines);
    materialize_inline_math_fractions(lines);
  }
  if (is_all_ocr_paragraph(lines)) {
    fit_ocr_paragraph_lines(lines, rect, context, left, right, services);
    return;
  }
  if (docx && lines.size() >= 2) append_docx_line_seams(lines);
  fit_source_paragraph_lines(lines, rect, context, left, right, services,
                             docx && uses_docx_shared_font_pair_scale_samples(lines, context));
  release_spare_span_room(lines);
}

}  // namespace morvent::common
