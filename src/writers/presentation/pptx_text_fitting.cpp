#include "writers/presentation/pptx_text_fitting.h"

#include <algorithm>
#include <vector>

#include "analysis/text/object_text.h"
#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/word_family_name.h"
#include "pipeline/span_face_widths.h"

namespace velppt {

namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// The face a run falls back to when neither its source font nor its family names an installed
// face; it is also the family written, so the slide shows the face that was measured.
constexpr const char* kFallbackFamily = "Liberation Sans";
// The share of the box a fitted line may fill: the slide program's widths differ a little from
// the predicted ones (kerning, size rounding).
constexpr float kFitMargin = 0.97f;
constexpr int kFitRounds = 4;

// An installed face that shows text as its code points say: not a TeX-encoded one.
bool is_installed(const FontInfo& face) {
  return !face.path.empty() && !face.family.empty() && !font::FontAdjuster::is_tex_encoded_family(face.family);
}

// The installed face of `family` with the span's weight and slant, else its first face.
const FontInfo* installed_face(const std::string& family, const TextSpan& span) {
  if (family.empty()) return nullptr;
  const auto faces = nimbel::font::FontDataBase::find_family(family);
  if (faces.empty()) return nullptr;
  const auto styled = std::find_if(faces.begin(), faces.end(), [&](const FontInfo& face) {
    return face.bold == span.style.bold && face.italic == span.style.italic;
  });
  const FontInfo* face = styled != faces.end() ? &*styled : &faces.front();
  return is_installed(*face) ? face : nullptr;
}

void scale_sizes(TextObject& text, float share) {
  for (TextLine& line : text.lines) {
    for (TextSpan& span : line.spans) span.style.font_size *= share;
  }
}

}  // namespace

const FontInfo* SlideTextFitting::face_of(const TextSpan& span) const {
  if (const FontInfo* face = own_face(span)) return face;
  return installed_face(kFallbackFamily, span);
}

const FontInfo* SlideTextFitting::own_face(const TextSpan& span) const {
  if (const FontInfo* face = morvent::common::SpanFaceWidths::find_span_face(span, fonts_);
      face != nullptr && is_installed(*face)) {
    return face;
  }
  return installed_face(font::WordFamilyName::of(span.style), span);
}

std::string SlideTextFitting::typeface(const TextSpan& span) const {
  std::string named = font::WordFamilyName::of(span.style);
  if (named.empty()) return named;
  const FontInfo* face = face_of(span);
  return face != nullptr ? face->family : named;
}

std::string SlideTextFitting::marker_typeface(const std::string& family, bool bold, bool italic,
                                              const TextSpan* item_span) const {
  TextSpan marker;
  marker.style.font_family = family;
  marker.style.bold = bold;
  marker.style.italic = italic;
  if (const FontInfo* face = own_face(marker)) return face->family;
  if (item_span != nullptr) {
    if (std::string item = typeface(*item_span); !item.empty()) return item;
  }
  return typeface(marker);
}

float SlideTextFitting::line_width(const TextLine& line) const {
  const std::vector<std::string> texts = morvent::utils::line_span_texts(line);
  float width = 0.0f;
  for (std::size_t k = 0; k < line.spans.size(); ++k) {
    if (texts[k].empty()) continue;
    const FontInfo* face = face_of(line.spans[k]);
    if (face == nullptr) return 0.0f;
    TextSpan measured = line.spans[k];
    measured.text = texts[k];
    const float span_width = morvent::common::SpanFaceWidths::text_width_in_face(measured, *face);
    if (span_width < 0.0f) return 0.0f;
    width += span_width;
  }
  return width;
}

float SlideTextFitting::widest_line(const TextObject& text) const {
  float widest = 0.0f;
  for (const TextLine& line : text.lines) widest = std::max(widest, line_width(line));
  return widest;
}

void SlideTextFitting::fit(TextObject& text, float width) const {
  if (!(width > 0.0f)) return;
  float share = 1.0f;
  float widest = widest_line(text);
  for (int round = 0; round < kFitRounds && widest > width * kFitMargin && share > kSmallestShare; ++round) {
    const float step = std::max(width * kFitMargin / widest, kSmallestShare / share);
    scale_sizes(text, step);
    share *= step;
    widest = widest_line(text);
  }
}

}  // namespace velppt
