/*
 * Writes the text of one header or footer object into its paragraph. Each set_paragraph_text
 * overload looks for a page number candidate under the current page index and the current object
 * index; a candidate leads to emit_page_number_field, and without one write_band_lines copies the
 * stored lines. Both indices are members read here, so the caller must set them before the call.
 * Line by line, linked spans are handed to a link grouper and the others become runs at once, so
 * the grouper has to be flushed before the next line starts.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_span_runs.h"
#include "docx/maker/docx_span_text.h"
#include "docx/maker/docx_word_tracking.h"
#include "docx/maker/docx_written_line.h"
#include "docx/maker/page_number_text.h"
#include "docx/model/fields.h"
#include "font/font_adjuster.h"

// The runs of header and footer text: the lines as stored, and running page numbers as a
// PAGE field between the texts detected around them.
namespace morvent::conversion::docx {

using common::FooterPageNumCandidate;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using razizov::model::Hyperlink;
using razizov::model::Paragraph;
using razizov::model::RunStyle;
using razizov::model::Text;

namespace {

// Lines without spans are passed over, because front() on an empty vector is undefined; null means
// that no line holds a span.
const TextSpan* first_span(const TextObject& text) {
  const auto line = std::find_if(text.lines.begin(), text.lines.end(), [](const TextLine& l) { return !l.spans.empty(); });
  return line == text.lines.end() ? nullptr : &line->spans.front();
}

const std::string& fallback_or(const std::string& fallback, const std::string& family) {
  return fallback.empty() ? family : fallback;
}

}  // namespace

// The unnamed Header pointer is not read; its type selects this overload, and with it the header's
// object index instead of the footer's.
void DocxMaker::set_paragraph_text(Paragraph& paragraph, const TextObject& text, bool keep_line_breaks,
                                   razizov::model::Header*) {
  const auto* candidate = find_header_page_number_candidate(current_page_index_, current_header_object_index_);
  if (candidate != nullptr) {
    emit_page_number_field(paragraph, text, *candidate);
    return;
  }
  write_band_lines(paragraph, text, keep_line_breaks);
}

void DocxMaker::set_paragraph_text(Paragraph& paragraph, const TextObject& text, bool keep_line_breaks,
                                   razizov::model::Footer*) {
  const auto* candidate = find_footer_page_number_candidate(current_page_index_, current_footer_object_index_);
  if (candidate != nullptr) {
    emit_page_number_field(paragraph, text, *candidate);
    return;
  }
  write_band_lines(paragraph, text, keep_line_breaks);
}

// Lines as in the body, but every span gives a run, the stored text is written as it is, and
// with kept line breaks every broken line ends with a break, the last one included.
void DocxMaker::write_band_lines(Paragraph& paragraph, const TextObject& text, bool keep_line_breaks) {
  std::optional<TextLine> edited;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const bool last_line = i + 1 == text.lines.size();
    // Only an unbroken line with a successor is given the next line. With flags 0, 1, 0, the first
    // line gets the second as wrapped_next, the second gets null and ends with a break, and the
    // third gets null because it is the last.
    const bool broken = text.lines[i].line_end_flag != 0;
    const TextLine* wrapped_next = !broken && !last_line ? &text.lines[i + 1] : nullptr;
    append_band_line_runs(paragraph, docx_band_line(text.lines[i], wrapped_next, edited), keep_line_breaks && broken);
    if (keep_line_breaks && broken) paragraph.appendLineBreak();
  }
}

void DocxMaker::append_band_line_runs(Paragraph& paragraph, const TextLine& line, bool drop_break_placeholder) {
  const bool has_ocr = std::any_of(line.spans.begin(), line.spans.end(), is_ocr_span);
  const bool latin_line = has_ocr && font::FontAdjuster::is_latin_only_ocr_text_line(line);
  // Built from the whole line before any run is written, and passed to linked and plain runs
  // alike, so both are styled from the same tracking.
  const DocxWordTracking words(line);
  DocxLinkGrouper links([&](const std::vector<const TextSpan*>& spans, Hyperlink::Kind kind, const std::string& target) {
    flush_hyperlink_span(spans, paragraph.emplaceInline<Hyperlink>(kind, target), &words);
  });
  for (std::size_t j = 0; j < line.spans.size(); ++j) {
    const TextSpan& span = line.spans[j];
    const bool linked = docx_span_link(span).has_value();
    // A closing span that holds only a zero width space is dropped when the caller adds a line
    // break right after this line; a linked one is kept, as it belongs to a hyperlink.
    if (!linked && drop_break_placeholder && j + 1 == line.spans.size() && span_is_zero_width_space_only(span)) continue;
    // A span the grouper takes is written later, through the lambda above, so no tabs or run are
    // added for it here.
    if (links.take(span)) continue;
    for (int32_t t = 0; t < span.tabs_before(); ++t) paragraph.appendTab();
    Text& run = paragraph.appendRun();
    set_docx_run_text(run, span);
    set_text_style(run, span, true, latin_line || docx_latin_only_ocr_run(span), &words);
  }
  // A group still open at the end of the line is written here; without this call its spans would
  // be missing from the paragraph.
  links.flush();
}

bool DocxMaker::emit_page_number_field(Paragraph& paragraph, const TextObject& text,
                                       const FooterPageNumCandidate& candidate) {
  constexpr int kNumberAlone = 1;
  constexpr int kNumberAndTotal = 2;
  if (candidate.match.kind != kNumberAlone && candidate.match.kind != kNumberAndTotal) return false;
  const TextSpan* span = first_span(text);
  // An empty value adds no run, so an absent prefix, separator or suffix leaves nothing behind.
  const auto append_run = [&](const std::string& value) {
    if (value.empty()) return;
    Text& run = paragraph.appendText(value);
    if (span != nullptr) set_text_style(run, *span, true, false);
  };
  // The calls run in reading order. For prefix "Page ", number 3, separator " of ", total 12 and
  // an empty suffix in decimal format, the paragraph gets a run "Page ", a field showing "3", a
  // run " of " and a run "12". The total is plain text, so Word does not recount it.
  append_run(candidate.match.prefix);
  std::optional<RunStyle> field_style;
  if (span != nullptr) field_style = page_number_field_style(*span);
  const common::PageNumMatch& match = candidate.match;
  paragraph.emplaceInline<razizov::model::PageNumber>(
      word_page_number_format(match.format), format_page_number_value(match.page_number, match.format), field_style);
  append_run(match.separator);
  if (match.kind == kNumberAndTotal) {
    append_run(format_page_number_value(match.total_pages, match.format));
    append_run(candidate.match.suffix);
  }
  return true;
}

// The run properties of the field: those of the span's run without language, transparency,
// shading or resolved tracking, with the span's fallback faces for East Asian and complex text.
RunStyle DocxMaker::page_number_field_style(const TextSpan& span) const {
  // The probe is never added to a paragraph; it lets the ordinary span styling run and is then
  // read for its style.
  Text probe;
  set_text_style(probe, span.style, span.font_plan.horizontal_scale, span.font_plan.spacing_twips, true, false, false,
                 plan_natural_advance(span), readable_scale_of(span));
  RunStyle style = probe.style;
  style.lang.reset();
  style.langEastAsia.reset();
  style.langBidi.reset();
  style.alpha.reset();
  style.shadingFill.reset();
  const std::string family = style.ascii.value_or(std::string());
  // An empty fallback name gives way to the ASCII family, so the field's digits keep one face when
  // the span names no other.
  style.eastAsia = fallback_or(span.style.further_font_names[0], family);
  style.cs = fallback_or(span.style.further_font_names[1], family);
  return style;
}

}  // namespace morvent::conversion::docx
