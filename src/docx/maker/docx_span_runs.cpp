/*
 * Decides which hyperlink a span belongs to, groups neighbouring spans with the same target, and
 * fills run text. DocxLinkGrouper hands each finished group to its callback when the target
 * changes, when an unlinked span arrives, or when flush is called, so the caller must flush after
 * the last span.
 */
#include "docx/maker/docx_span_runs.h"

#include <utility>

#include "ooxml/docx_link_target.h"
#include "docx/maker/docx_span_text.h"
#include "font/font_adjuster.h"

namespace morvent::conversion::docx {

using nimbel::common::TextSpan;
using razizov::model::Hyperlink;

std::optional<DocxSpanLink> docx_span_link(const TextSpan& span) {
  if (span.style.hyperlink) {
    if (auto target = docx_external_link_target(span.style.link_target)) {
      return DocxSpanLink{Hyperlink::kExternal, std::move(*target)};
    }
    // A refused external target still falls through to the internal link if the span has one.
    if (!span.style.internal_link) return std::nullopt;
  }
  if (span.style.internal_link) return DocxSpanLink{Hyperlink::kInternal, span.style.bookmark_link};
  return std::nullopt;
}

bool DocxLinkGrouper::take(const TextSpan& span) {
  auto link = docx_span_link(span);
  if (!link) {
    flush();
    target_.clear();
    return false;
  }
  if (!target_.empty() && target_ != link->target) flush();
  if (pending_.empty()) kind_ = link->kind;
  target_ = std::move(link->target);
  // Keeps the span's address, so the spans must stay in place until the group is flushed.
  pending_.push_back(&span);
  return true;
}

void DocxLinkGrouper::flush() {
  if (pending_.empty()) return;
  flush_(pending_, kind_, target_);
  pending_.clear();
}

bool docx_latin_only_ocr_run(const TextSpan& span) {
  return is_ocr_span(span) && font::FontAdjuster::is_latin_only_ocr_span(span);
}

void set_docx_run_text(razizov::model::Text& run, const TextSpan& span) { set_docx_run_text(run, span, span.text); }

void set_docx_run_text(razizov::model::Text& run, const TextSpan& span, std::string_view text) {
  constexpr const char* kWingdings = "Wingdings";
  std::string exported = docx_export_text(text);
  if (span.style.font_family == kWingdings) {
    run.appendWingdingsChar(exported);
  } else {
    run.text = std::move(exported);
  }
}

}  // namespace morvent::conversion::docx
