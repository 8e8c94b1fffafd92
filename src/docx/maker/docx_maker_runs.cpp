/*
 * Turns the lines and spans of a text object into the inline content of one Word paragraph. Lines
 * are walked first, then the spans of each line; a span goes either to the link grouper, which
 * hands collected spans back through a callback, or straight out as a plain span. Both routes
 * finish a run's text and style before trying to join it to its neighbour, so runs must be
 * appended strictly in reading order.
 */
#include <optional>
#include <string>
#include <vector>

#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_span_runs.h"
#include "docx/maker/docx_span_text.h"
#include "docx/maker/docx_text_predicates.h"
#include "docx/maker/docx_word_tracking.h"
#include "docx/maker/docx_written_line.h"
#include "font/font_adjuster.h"
#include "model/span_text.h"

// The runs of a paragraph: text, tabs, hyperlinks grouping linked spans, inline pictures and
// overlays, and the line breaks between kept lines.
namespace morvent::conversion::docx {

using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using razizov::model::Hyperlink;
using razizov::model::Paragraph;
using razizov::model::Text;

namespace {

// Missing text alone does not make a span blank: leading tabs, an overlay or a valid inline
// picture still produce output.
bool is_blank_span(const TextSpan& span, const TextObject& text) {
  return span.text.empty() && span.chars.empty() && span.tabs_before() <= 0 && span.overlays.empty() &&
         !docx_span_inline_image_index_valid(span, text);
}

// The zero-width space that closes a broken line stands for the break itself.
bool is_break_placeholder(const TextSpan& span, const TextObject& text) {
  return span.overlays.empty() && !docx_span_inline_image_index_valid(span, text) &&
         span_is_zero_width_space_only(span);
}

bool has_fraction_overlay(const TextSpan& span) {
  for (const auto& overlay : span.overlays) {
    if (overlay.kind == kFractionOverlay) return true;
  }
  return false;
}

// Joins the last run of `inlines` to the run before it when both write the same run properties,
// so a word that the source draws in pieces stays one run. Symbol runs stay apart.
void merge_last_run(razizov::model::InlineList& inlines) {
  using razizov::model::InlineKind;
  if (inlines.size() < 2) return;
  auto& last_node = *inlines.back();
  auto& previous_node = *inlines[inlines.size() - 2];
  // The kinds are checked before the casts below. Only direct neighbours are compared, so a tab or
  // picture between two runs keeps them apart.
  if (last_node.kind() != InlineKind::kText || previous_node.kind() != InlineKind::kText) return;
  auto& last = static_cast<Text&>(last_node);
  auto& previous = static_cast<Text&>(previous_node);
  if (!last.syms.empty() || !previous.syms.empty() || !(last.style == previous.style)) return;
  previous.text += last.text;
  // The text has been taken over by now; treat `last`, and a caller's reference to the same run,
  // as gone after this.
  inlines.pop_back();
}

}  // namespace

void DocxMaker::set_paragraph_text(Paragraph& paragraph, const TextObject& text, bool keep_line_breaks) {
  // Declared outside the loop because it is handed to docx_body_line and `line` may refer to it,
  // so it has to outlive append_line_runs.
  std::optional<TextLine> edited;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const bool last_line = i + 1 == text.lines.size();
    const bool broken = text.lines[i].line_end_flag != 0;
    // A soft-wrapped line needs its closing space before the next line; page layout's own
    // rule adds it, and leaves a line that already has it unchanged.
    const TextLine* wrapped_next = !broken && !last_line ? &text.lines[i + 1] : nullptr;
    const TextLine& line = docx_body_line(text.lines[i], wrapped_next, edited);
    // The placeholder is dropped under the same condition that writes a real break below. With
    // three lines where the first and third are broken, only the first gets a break, since nothing
    // follows the third.
    append_line_runs(paragraph, text, line, keep_line_breaks && broken && !last_line);
    if (keep_line_breaks && broken && !last_line) paragraph.appendLineBreak();
  }
}

void DocxMaker::append_line_runs(Paragraph& paragraph, const TextObject& text, const TextLine& line,
                                 bool drop_break_placeholder) {
  bool has_ocr = false;
  for (const auto& span : line.spans) has_ocr = has_ocr || is_ocr_span(span);
  const bool latin_line = has_ocr && font::FontAdjuster::is_latin_only_ocr_text_line(line);
  const DocxWordTracking words(line);
  // The grouper lives for one line, so a link running over two lines becomes two hyperlinks. It
  // collects pointers into line.spans, which must stay unchanged until the flush.
  DocxLinkGrouper links([&](const std::vector<const TextSpan*>& spans, Hyperlink::Kind kind, const std::string& target) {
    flush_hyperlink_span(spans, paragraph.emplaceInline<Hyperlink>(kind, target), &words);
  });
  for (std::size_t j = 0; j < line.spans.size(); ++j) {
    const TextSpan& span = line.spans[j];
    if (is_blank_span(span, text)) continue;
    if (drop_break_placeholder && j + 1 == line.spans.size() && is_break_placeholder(span, text)) continue;
    if (!links.take(span)) append_plain_span(paragraph, text, span, latin_line, words);
  }
  // Linked spans still held at the end of the line are written here; without this call they would
  // be missing from the paragraph.
  links.flush();
}

void DocxMaker::append_plain_span(Paragraph& paragraph, const TextObject& text, const TextSpan& span,
                                  bool latin_line, const DocxWordTracking& words) {
  // A picture stands for the whole span, so its tabs, text and overlays are not written here. The
  // index is used only once this test has passed.
  if (docx_text_span_emits_inline_image(span, text)) {
    make_image(&text.images[static_cast<std::size_t>(span.image_index)], SourceOutputContainer::kInlineRun,
               &paragraph, span.style.baseline_shift);
    return;
  }
  log_resolved_font_plan_mismatch(span);
  for (int32_t t = 0; t < span.tabs_before(); ++t) paragraph.appendTab();
  // With a fraction overlay the overlays replace the span's text, while the tabs before it are
  // kept.
  if (has_fraction_overlay(span)) {
    emit_text_inline_overlays(paragraph, span);
    return;
  }
  if (!span.chars.empty() || !span.text.empty()) {
    Text& run = paragraph.appendRun();
    set_docx_run_text(run, span, utils::span_text_of_chars(span));
    set_text_style(run, span, true, latin_line || docx_latin_only_ocr_run(span), &words);
    // Must come after the text and style are set, because the join compares styles. `run` may no
    // longer exist afterwards.
    merge_last_run(paragraph.inlines);
  }
  emit_text_inline_overlays(paragraph, span);
}

// Runs merge only among the hyperlink's own children, so linked text never joins plain text
// outside it.
void DocxMaker::flush_hyperlink_span(const std::vector<const TextSpan*>& spans, Hyperlink& hyperlink,
                                     const DocxWordTracking* words) {
  for (const TextSpan* span : spans) {
    log_resolved_font_plan_mismatch(*span);
    for (int32_t t = 0; t < span->tabs_before(); ++t) hyperlink.emplaceChild<razizov::model::Tab>();
    Text& child = hyperlink.emplaceChild<Text>();
    set_docx_run_text(child, *span);
    set_text_style(child, *span, true, docx_latin_only_ocr_run(*span), words);
    merge_last_run(hyperlink.children);
  }
}

}  // namespace morvent::conversion::docx
