// The text-object line pass of the document span font plan: each line of a text object on its
// own, its symbol-only spans bound to the face of their nearest neighbour on the line.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "docx/line_fitting/document_span_font_plan.h"
#include "font/font_adjuster.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

// How close a donor is to a symbol-only span; smaller is better, field by field.
struct DonorRank {
  int geometry = 0;  // 0 when both boxes are valid
  float gap = 0.0f;  // horizontal gap of the boxes, 0 without geometry
  std::size_t index_distance = 0;
  std::string_view family;  // normalized family of the donor's face
};

DonorRank donor_rank(const TextSpan& span, const TextSpan& donor, std::size_t index_distance, const FontInfo& face) {
  DonorRank rank;
  rank.index_distance = index_distance;
  rank.family = face.normalized_family;
  if (span.rect.valid() && donor.rect.valid()) {
    rank.gap = std::max({span.rect.left - donor.rect.right, donor.rect.left - span.rect.right, 0.0f});
  } else {
    rank.geometry = 1;
  }
  return rank;
}

// Strictly better; a gap that does not compare (NaN) is never better.
bool ranks_before(const DonorRank& a, const DonorRank& b) {
  if (a.geometry != b.geometry) return a.geometry < b.geometry;
  if (a.gap < b.gap) return true;
  if (!(a.gap == b.gap)) return false;
  if (a.index_distance != b.index_distance) return a.index_distance < b.index_distance;
  return a.family < b.family;
}

}  // namespace

void DocumentSpanFontPlan::resolve_text_object_line_fonts(nimbel::common::TextObject& text) {
  bind_text_object_lines(text, false);
}

void DocumentSpanFontPlan::bind_text_object_lines(nimbel::common::TextObject& text, bool lines_cut) {
  for (nimbel::common::TextLine& line : text.lines) {
    const bool latin_line = font::FontAdjuster::is_latin_only_ocr_text_line(line);
    std::vector<TextSpan>& spans = line.spans;
    if (lines_cut && std::none_of(spans.begin(), spans.end(), core::is_ocr_keyed_span)) {
      // Cut by `prepare_page` already. Without OCR spans nothing a cut looks at has changed since
      // (the plans dropped here are of spans without letters, cut by their scripts alone).
      for (TextSpan& span : spans) prepare_span(span, latin_line, true);
    } else {
      prepare_span_runs(spans, latin_line, true);
    }
    if (latin_line) {
      for (TextSpan& span : spans) latin_line_spans_.insert(&span);
    }
    for (TextSpan& span : spans) {
      if (span_has_letter(span)) binder_.bind_span_font(span, group_face(span), true, latin_line);
    }
    SpanFaceCache cache;
    for (std::size_t k = 0; k < spans.size(); ++k) {
      TextSpan& span = spans[k];
      if (span_has_letter(span)) continue;
      const TextSpan* donor = nullptr;
      const FontInfo* donor_face = nullptr;
      DonorRank best;
      for (std::size_t i = 0; i < spans.size(); ++i) {
        const TextSpan& other = spans[i];
        if (i == k || !(span_has_letter(other) || i < k) || other.style.font_family.empty()) continue;
        const FontInfo* face = cached_face(other, cache);
        if (face == nullptr) continue;
        const DonorRank rank = donor_rank(span, other, i > k ? i - k : k - i, *face);
        if (donor == nullptr || ranks_before(rank, best)) {
          donor = &other;
          donor_face = face;
          best = rank;
        }
      }
      std::optional<FontInfo> offered;
      if (donor != nullptr) {
        span.style.bold = donor->style.bold;
        span.style.italic = donor->style.italic;
        offered = *donor_face;
      }
      binder_.bind_span_font(span, offered ? &*offered : group_face(span), donor != nullptr, latin_line);
      cache.erase(&span);
    }
  }
}

}  // namespace morvent::common
