#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>
#include <utility>

#include "docx/maker/docx_maker.h"
#include "docx/model/docx_units.h"
#include "font/word_family_name.h"
#include "model/text_direction.h"

// Paragraph properties of every text paragraph, and the text frames that hold them.
namespace morvent::conversion::docx {

using nimbel::common::AlignmentType;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using razizov::model::Paragraph;
using razizov::model::ParagraphStyle;
using razizov::model::RunStyle;

namespace {

// The spacer paragraph's properties: no spacing, one twip high.
ParagraphStyle fresh_paragraph_style() {
  ParagraphStyle style;
  style.spacingBefore = 0;
  style.spacingAfter = 0;
  style.line = 1;
  style.lineRule = "exact";
  return style;
}

const nimbel::common::TextLine* first_non_empty_line(const TextObject& text) {
  const auto line = std::find_if(text.lines.begin(), text.lines.end(),
                                 [](const auto& l) { return !l.spans.empty(); });
  return line == text.lines.end() ? nullptr : &*line;
}

float mark_font_size(const TextObject& text, const nimbel::common::TextLine* first_line) {
  constexpr float kDefaultSize = 10.0f;
  if (first_line != nullptr && first_line->spans.front().style.font_size > 0.0f) {
    return first_line->spans.front().style.font_size;
  }
  float largest = 0.0f;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) largest = std::max(largest, span.style.font_size);
  }
  return largest > 0.0f ? std::max(largest, 1.0f) : kDefaultSize;
}

RunStyle paragraph_mark_style(const TextObject& text) {
  const nimbel::common::TextLine* first_line = first_non_empty_line(text);
  std::string font = "Times New Roman";
  if (first_line != nullptr) {
    if (std::string family = font::WordFamilyName::of(first_line->spans.front().style); !family.empty()) {
      font = std::move(family);
    }
  }
  RunStyle mark;
  mark.ascii = font;
  mark.eastAsia = font;
  mark.hAnsi = font;
  mark.cs = font;
  mark.sizePt = mark_font_size(text, first_line);
  return mark;
}

void apply_line_spacing(Paragraph& paragraph, const TextObject& text) {
  switch (text.line_spacing_type) {
    case TextLineSpacingType::kExact:
      // Text that layout never measured has no line height; an exact height of 0 would hide
      // it, so such a paragraph keeps Word's own line height.
      if (to_twips(text.line_spacing) > 0) {
        paragraph.setLineSpacingExactly(to_twips(text.line_spacing));
      } else {
        paragraph.style.line.reset();
        paragraph.style.lineRule.reset();
      }
      break;
    case TextLineSpacingType::kMultiple:
    case TextLineSpacingType::kSingle:
      paragraph.setLineSpacingLines(text.line_spacing);
      break;
  }
}

void apply_indents(ParagraphStyle& style, const TextObject& text) {
  style.indentLeft = to_room_twips(text.left_indent);
  style.indentRight = to_room_twips(text.right_indent);
  if (text.has_first_line_indent || text.first_line_indent > 0.0f) {
    style.indentFirstLine = to_twips(text.first_line_indent);
  }
  if (text.has_hanging_indent || text.hanging_indent > 0.0f) {
    style.indentHanging = to_twips(text.hanging_indent);
  }
}

// Width of the characters from the line's last tab-led span to its end, each counting at
// least its font size; 0 characters when no span is led by a tab.
struct TerminalTabRun {
  std::size_t chars = 0;
  float width = 0.0f;
};

TerminalTabRun terminal_tab_run(const nimbel::common::TextLine& line) {
  const auto led = std::find_if(line.spans.rbegin(), line.spans.rend(),
                                [](const auto& span) { return span.tabs_before() > 0; });
  TerminalTabRun run;
  if (led == line.spans.rend()) return run;
  for (auto span = led.base() - 1; span != line.spans.end(); ++span) {
    for (const auto& c : span->chars) {
      const float box_width = c.box.valid() ? c.box.right - c.box.left : 0.0f;
      run.width += std::max(box_width, span->style.font_size);
      ++run.chars;
    }
  }
  return run;
}

// Tab stops stay left of the text that follows the last tab, so Word keeps it on the line.
float tab_stop_cap(const TextObject& text) {
  constexpr std::size_t kMaxTerminalChars = 10;
  if (text.lines.empty() || text.lines.back().spans.empty()) return FLT_MAX;
  const TerminalTabRun run = terminal_tab_run(text.lines.back());
  if (run.chars == 0 || run.chars > kMaxTerminalChars || !text.rect.valid() || !(text.right_indent > 0.0f)) {
    return FLT_MAX;
  }
  return text.rect.right - text.rect.left - run.width - 1.0f;
}

void apply_tab_stops(Paragraph& paragraph, const TextObject& text) {
  if (text.suppress_tabs || text.tab_stops.empty()) return;
  const float cap = tab_stop_cap(text);
  std::vector<int32_t> written;
  for (const float position : text.tab_stops) {
    const int32_t twips = to_twips(std::min(cap, position));
    // Stops a fraction of a point apart round to one twip; Word needs it once.
    if (std::find(written.begin(), written.end(), twips) != written.end()) continue;
    written.push_back(twips);
    paragraph.appendTabStop(twips, nimbel::common::CatalogueTabType::kNone, "left");
  }
}

std::int32_t jc_value(AlignmentType alignment) {
  switch (alignment) {
    case AlignmentType::kCenter:
    case AlignmentType::kRight:
    case AlignmentType::kJustify:
      return static_cast<std::int32_t>(alignment);
    default:
      return 0;
  }
}

// A paragraph of right-to-left text reads from the right: its tab-free lines are laid out by
// Word from the right edge, so the sides measured on the page (alignment, left and right
// indents) are swapped into start and end. A first-line or hanging indent was measured at the
// left, the end side, and is dropped. Lines with tabs keep the page's left-to-right layout.
void apply_right_to_left(ParagraphStyle& style, const TextObject& text) {
  const bool tabbed = std::any_of(text.lines.begin(), text.lines.end(), [](const nimbel::common::TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(),
                       [](const nimbel::common::TextSpan& span) { return span.begins_at_tab(); });
  });
  if (tabbed || !morvent::utils::is_right_to_left_text(text)) return;
  style.bidi = true;
  constexpr std::int32_t kStart = 0;
  constexpr std::int32_t kEnd = static_cast<std::int32_t>(AlignmentType::kRight);
  if (style.jc == kStart || style.jc == kEnd) style.jc = kStart + kEnd - *style.jc;
  std::swap(style.indentLeft, style.indentRight);
  style.indentFirstLine.reset();
  style.indentHanging.reset();
}

}  // namespace

void DocxMaker::set_paragraph_style(Paragraph& paragraph, const TextObject& text) {
  paragraph.style = fresh_paragraph_style();
  ParagraphStyle& style = paragraph.style;
  style.autoSpaceDE = text.auto_space_de;
  style.autoSpaceDN = text.auto_space_dn;
  apply_line_spacing(paragraph, text);
  style.markRunStyle = paragraph_mark_style(text);
  paragraph.setBeforeSpacingTwip(to_twips(text.space_before));
  paragraph.setAfterSpacingTwip(to_twips(text.space_after));
  apply_indents(style, text);
  apply_tab_stops(paragraph, text);
  style.jc = jc_value(text.horizontal_alignment);
  if (text.suppress_spacing) {
    style.line.reset();
    style.lineRule.reset();
  }
  if (text.suppress_indents) {
    style.indentLeft.reset();
    style.indentRight.reset();
    style.indentFirstLine.reset();
    style.indentHanging.reset();
  }
  apply_right_to_left(style, text);
}

void DocxMaker::reset_paragraph_format(Paragraph& paragraph) { paragraph.style = fresh_paragraph_style(); }

razizov::model::TextFrame& DocxMaker::append_text_frame(Paragraph& anchor, const razizov::model::RectEmu& rect,
                                                        bool at_origin, std::string fill_colour,
                                                        std::string line_colour, bool vertical) {
  return anchor.appendTextFrame(rect, at_origin, std::move(fill_colour), std::move(line_colour), vertical);
}

}  // namespace morvent::conversion::docx
