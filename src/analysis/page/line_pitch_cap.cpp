#include "analysis/page/line_pitch_cap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "font/font_adjuster.h"
#include "pdf/pdf_font.h"

namespace morvent::utils {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A face is usable only when it comes from a font file.
const FontInfo* usable(const FontInfo* face) { return face != nullptr && !face->path.empty() ? face : nullptr; }

// The face the span is written with: its resolved face, else the document font of its family.
const FontInfo* span_face(const TextSpan& span, const font::FontManager* fonts) {
  if (!span.font_plan.physical_id.empty()) {
    if (const FontInfo* face = font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id)) {
      return usable(face);
    }
  }
  if (fonts == nullptr || span.style.font_family.empty()) return nullptr;
  FontInfo request;
  request.bold = span.style.bold;
  request.italic = span.style.italic;
  request.font_size = span.style.font_size;
  return usable(&fonts->get_font_info(request, font::FontAdjuster::normalize_font_name(span.style.font_family)));
}

// The highest glyph top above the baseline at 72 pt among the span's code points; 0 when the
// face has no entry for any of them.
float tallest_glyph_top_72(const TextSpan& span, const FontInfo& face) {
  float tallest = 0.0f;
  for (const nimbel::common::Char& c : span.chars) {
    if (const auto metrics = face.char_metrics.find(c.code_point)) tallest = std::max(tallest, metrics->ink_top_72);
  }
  return tallest;
}

void cap_span(TextSpan& span, float pitch, const LinePitchCap::SpanFace& face_of) {
  const float size = span.style.font_size;
  if (!(size > 0.0f) || span.chars.empty()) return;
  const FontInfo* face = face_of(span);
  if (face == nullptr) return;
  const float line_extent_72 = face->ascent_72 + face->descent_72;
  if (!(line_extent_72 > 0.0f)) return;
  const float glyph_top_72 = tallest_glyph_top_72(span, *face);
  if (!(glyph_top_72 > 0.0f) || pitch >= glyph_top_72 * size / 72.0f) return;
  const float capped = 72.0f * pitch / line_extent_72;
  if (size <= capped) return;
  span.style.font_size = capped;
  // Later width measurements read the source size from here.
  span.extracted_font_size = capped;
}

void cap_text_objects(std::vector<nimbel::common::PageObject>& objects, const LinePitchCap::SpanFace& face_of) {
  for (nimbel::common::PageObject& object : objects) {
    if (TextObject* text = object.get_text()) LinePitchCap::cap_font_sizes_to_line_pitch(*text, face_of);
  }
}

// The median distance between the tops of consecutive valid lines; empty when there are fewer
// than two distances or it is not positive.
std::optional<float> median_line_pitch(const TextObject& text) {
  std::vector<float> pitches;
  for (std::size_t i = 1; i < text.lines.size(); ++i) {
    const nimbel::common::Rect& above = text.lines[i - 1].rect;
    const nimbel::common::Rect& below = text.lines[i].rect;
    if (!above.valid() || !below.valid()) continue;
    const float pitch = below.top - above.top;
    if (pitch > 0.0f && std::isfinite(pitch)) pitches.push_back(pitch);
  }
  if (pitches.size() < 2) return std::nullopt;
  const auto middle = pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2);
  std::nth_element(pitches.begin(), middle, pitches.end());
  if (!(*middle > 0.0f)) return std::nullopt;
  return *middle;
}

}  // namespace

void LinePitchCap::cap_font_sizes_to_line_pitch(TextObject& text, const SpanFace& face_of) {
  const std::optional<float> pitch = median_line_pitch(text);
  if (!pitch) return;
  for (nimbel::common::TextLine& line : text.lines) {
    for (TextSpan& span : line.spans) cap_span(span, *pitch, face_of);
  }
}

void LinePitchCap::cap_page_font_sizes_to_line_pitch(nimbel::common::Page& page, const font::FontManager* fonts) {
  const SpanFace face_of = [fonts](const TextSpan& span) { return span_face(span, fonts); };
  for (nimbel::common::Section& section : page.sections) {
    for (nimbel::common::Column& column : section.columns) cap_text_objects(column.objects, face_of);
  }
  cap_text_objects(page.objects, face_of);
}

}  // namespace morvent::utils
