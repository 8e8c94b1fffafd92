/*
 * Gives one OCR line its face first and its size second, because sizes are worked out from the
 * chosen face's metrics. The invisible text layer and the other formats each have their own face
 * choice and their own fitting, and adjust_ocr_textline picks the pair. Face metrics are held at
 * 72 points, so a measure m at 72 becomes m * size / 72, and dividing a measured extent by m and
 * multiplying by 72 gives the size back. Spans are changed in place; the invisible layer also
 * moves or shrinks the line's box.
 */
#include "font/ocr/ocr_textline_fitting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/font_fallback.h"
#include "font/font_scanner.h"
#include "font/ocr/ocr_line_measures.h"
#include "font/positive_finite.h"
#include "model/style_font_names.h"
#include "model/text_orientation.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr float kHorizontalRatio = 1.6f;
constexpr float kVerticalRatio = 0.625f;
constexpr float kMinimumSearchableSize = 5.0f;
// A character without an advance counts as one em wide at 72 points.
constexpr float kMissingAdvance72 = 72.0f;
constexpr int32_t kJapanese = 5;

// A null face means that no face could be chosen, and adjust_ocr_textline then returns before it
// changes anything.
struct ChosenFace {
  const FontInfo* face = nullptr;
  std::string family;
  std::string key;
};

struct SearchableFamily {
  int32_t language;
  const char* family;
  const char* key;
};
constexpr std::array<SearchableFamily, 5> kSearchableFamilies = {{
    {1, "SimSun", "simsun"},
    {2, "SimSun", "simsun"},
    {4, "Malgun Gothic", "malgungothic"},
    {5, "Meiryo", "meiryo"},
    {13, "Tahoma", "tahoma"},
}};
// Serves every language missing from the table above.
constexpr SearchableFamily kSearchableDefault = {0, "Arial", "arial"};

const SearchableFamily& searchable_family(int32_t language) {
  for (const SearchableFamily& entry : kSearchableFamilies) {
    if (entry.language == language) return entry;
  }
  return kSearchableDefault;
}

ChosenFace japanese_fallback_face() {
  fontfallback::FontQuery query;
  query.weight = 400;
  query.languages = {fontfallback::Language::kJapanese};
  const auto result = fontfallback::ResolveFontFallback(query);
  if (!result || result->path.empty()) return {};
  // The resolved font must also be in the catalog, since the rest of the fitting works on a
  // catalog entry; a negative index means it is not there.
  const int32_t index = find_font_in_catalog(result->path, result->face_index);
  if (index < 0) return {};
  ChosenFace chosen;
  chosen.face = &nimbel::font::FontDataBase::get_font_info()[static_cast<std::size_t>(index)];
  chosen.family = chosen.face->family.empty() ? result->family : FontAdjuster::serialized_family_for_face(*chosen.face);
  chosen.key = chosen.face->normalized_family.empty() ? FontAdjuster::normalize_font_name(chosen.family)
                                                      : chosen.face->normalized_family;
  return chosen;
}

ChosenFace searchable_face(const OcrDocumentFontPlan& plan) {
  const SearchableFamily& entry = searchable_family(plan.requested_language);
  // The family written to the spans is the table's own spelling, not the name stored in the face.
  // If the catalog lacks the family, Japanese alone gets a second attempt.
  if (const FontInfo* face = first_catalog_font_with_key(entry.key)) return {face, entry.family, entry.key};
  if (plan.requested_language == kJapanese) return japanese_fallback_face();
  return {};
}

ChosenFace document_face(const TextLine& line, const OcrDocumentFontPlan& plan) {
  if (!plan.has_face) return {};
  if (FontAdjuster::is_latin_only_ocr_text_line(line)) {
    // Without Arial in the catalog, a Latin-only line falls through to the plan's face.
    if (const FontInfo* latin = catalog_font_for_family("Arial")) return {latin, latin->family, latin->normalized_family};
  }
  const FontInfo* face = ocr_plan_face(plan);
  if (face == nullptr) return {};
  return {face, plan.family, plan.normalized_family};
}

void assign_face(TextLine& line, const OcrTextTarget& target, const ChosenFace& chosen) {
  for (TextSpan& span : line.spans) {
    // The span keeps its planned face, yet the line's size is still measured with the chosen one
    // and applied to this span too.
    if (target.word_processor && span.font_plan.present && FontAdjuster::is_latin_only_ocr_span(span)) continue;
    span.style.font_family = chosen.family;
    nimbel::common::normalized_family_name(span.style) = chosen.key;
    // The invisible layer takes the family name and its key alone; the other formats also get a
    // second family, cleared alternates and a font plan bound to the face.
    if (target.invisible_text_layer) continue;
    nimbel::common::second_family_name(span.style) = chosen.family;
    nimbel::common::alternate_family_name(span.style, 0).clear();
    nimbel::common::alternate_family_name(span.style, 1).clear();
    FontAdjuster::bind_resolved_font_plan_identity(span, *chosen.face);
  }
}

float advance_72(const FontInfo& face, uint32_t cp, float missing) {
  const auto advance = face.char_metrics.advance_72(cp);
  return advance ? *advance : missing;
}

float span_advance_72(const TextSpan& span, const FontInfo& face, float missing) {
  float sum = 0.0f;
  for (const auto& c : span.chars) sum += advance_72(face, c.code_point, missing);
  return sum;
}

float along(const nimbel::common::Rect& box, bool horizontal) { return horizontal ? box.width() : box.height(); }
float start_of(const nimbel::common::Rect& box, bool horizontal) { return horizontal ? box.left : box.top; }
float end_of(const nimbel::common::Rect& box, bool horizontal) { return horizontal ? box.right : box.bottom; }

// The line box's cross extent shrunk to `factor` around its centre; the spans take its edges.
void shrink_cross_extent(TextLine& line, bool horizontal, float factor) {
  nimbel::common::Rect& box = line.rect;
  float& low = horizontal ? box.top : box.left;
  float& high = horizontal ? box.bottom : box.right;
  const float centre = (low + high) / 2.0f;
  const float half = factor * (high - low) / 2.0f;
  low = centre - half;
  high = centre + half;
  // Spans follow the line's new edges across the reading direction; their extents along it, which
  // the spacing is computed from, stay as they were.
  for (TextSpan& span : line.spans) {
    (horizontal ? span.rect.top : span.rect.left) = low;
    (horizontal ? span.rect.bottom : span.rect.right) = high;
  }
}

void fit_searchable_line(TextLine& line, const FontInfo& face, bool horizontal) {
  float sum = 0.0f;
  for (const TextSpan& span : line.spans) sum += span_advance_72(span, face, kMissingAdvance72);
  if (!is_positive_finite(sum)) return;  // no characters to size the line by
  // The size at which the line's natural width fills its box: 200 points of box over a sum of 720
  // gives 20. Sizes below 5 are raised to 5.
  const float v = std::max(kMinimumSearchableSize, along(line.rect, horizontal) / sum * 72.0f);
  const float width = line.rect.width();
  const float height = line.rect.height();
  if (v > 10.0f && std::min(width, height) > 10.0f) {
    // With v = 20 and a box 24 high the factor is 0.8, leaving 19.2; just above 20 it drops to
    // 0.6. Both v and the shorter side must exceed 10, so small lines are shifted by a point
    // instead, which keeps their extent.
    shrink_cross_extent(line, horizontal, v > 20.0f ? 0.6f : 0.8f);
  } else if (horizontal) {
    line.rect.top -= 1.0f;
    line.rect.bottom -= 1.0f;
  } else {
    line.rect.left -= 1.0f;
    line.rect.right -= 1.0f;
  }
  // Read again because the box may just have shrunk. The cap holds the size to one and a half
  // times the cross extent: v = 16 in a box 8 high ends as 12.
  const float cross = horizontal ? line.rect.height() : line.rect.width();
  const float size = std::min(v, 1.5f * cross);
  for (TextSpan& span : line.spans) span.style.font_size = size;
  // Must follow the size assignment, as the spacing is what each span's natural width at its new
  // size leaves over.
  spread_searchable_ocr_spacing(line, face, horizontal);
}

// The size the source ink asks of the face; 0 when nothing can be measured.
float ink_fitted_size(float median, float normal_extent, float line_height_72, const OcrInkMetrics72& ink,
                      float representative_ink) {
  // With a median ink height of 36 at 72 points, a measured extent of 5 asks for size 10. The
  // median span size is used as that extent when no representative ink was measured.
  const float by_median = is_positive_finite(median) && is_positive_finite(ink.median_ink_height)
                              ? 72.0f * median / ink.median_ink_height
                              : 0.0f;
  const float by_ink = is_positive_finite(representative_ink) && is_positive_finite(ink.median_ink_height)
                           ? 72.0f * representative_ink / ink.median_ink_height
                           : by_median;
  float size = by_ink;
  if (is_positive_finite(size) && is_positive_finite(normal_extent) && is_positive_finite(ink.union_ink_extent)) {
    // The smaller size wins, so that the face's whole ink also fits across the source line: an
    // extent of 8 against a union ink of 72 gives 8 even where the ink height asked for 10.
    size = std::min(72.0f * normal_extent / ink.union_ink_extent, by_ink);
  }
  // Last resort when the ink gave no size: the face's line height is matched to the source line's
  // extent.
  if (!is_positive_finite(size) && is_positive_finite(normal_extent)) size = 72.0f * normal_extent / line_height_72;
  return size;
}

// Scale and spacing go back to neutral along with the size, so adjustments left from an earlier
// size do not distort the new one. The line height is never set below the size.
void set_line_size(TextLine& line, const OcrTextTarget& target, float size, float line_height) {
  for (TextSpan& span : line.spans) {
    span.style.font_size = size;
    span.style.horizontal_scale = 100;
    span.style.char_spacing = 0.0f;
    span.style.has_char_spacing = false;
    if (target.word_processor) span.style.line_height = std::max(size, line_height);
  }
}

int32_t visible_count(const TextLine& line) {
  int32_t count = 0;
  for (const TextSpan& span : line.spans) {
    count += static_cast<int32_t>(std::count_if(span.chars.begin(), span.chars.end(), [](const nimbel::common::Char& c) {
      return !is_ocr_invisible(c.code_point);
    }));
  }
  return count;
}

// Glyphs stacked one per row in a wide box: the line is left as recognition gave it.
bool looks_stacked(const TextLine& line, bool horizontal, float size) {
  const float w = line.rect.width();
  const float h = line.rect.height();
  const int32_t count = visible_count(line);
  // Compares the box width per row, at one glyph per row, with the rows that fit the height. For a
  // 100 by 60 box and size 10, 3 glyphs give 5 < 6 and count as stacked; 4 give 6.67 and do not.
  return horizontal && is_positive_finite(w) && is_positive_finite(h) && is_positive_finite(size) && count > 0 &&
         w * static_cast<float>(count) / h < h / size;
}

void fit_document_line(TextLine& line, const OcrTextTarget& target, const FontInfo& face,
                       const OcrSourceLineTables& tables, bool median_flag, bool horizontal) {
  // Collected before set_line_size overwrites them with a single value.
  std::vector<float> sizes;
  for (const TextSpan& span : line.spans) sizes.push_back(span.style.font_size);
  const float median = median_positive(sizes);
  const float normal_extent = source_line_normal_extent(line, tables);
  const float line_height_72 = face_line_height_72(face);
  // Keeps the recognised size and skips the ink measurement; without a positive median the line is
  // measured after all.
  if (median_flag && median > 0.0f) {
    const float height = normal_extent > 0.0f ? normal_extent : line_height_72 * median / 72.0f;
    set_line_size(line, target, median, height);
    return;
  }
  const float size = ink_fitted_size(median, normal_extent, line_height_72, target_textline_ink_metrics_72(line, face),
                                     source_textline_representative_ink_extent(line, tables));
  // The face has been assigned by now, so a stacked line keeps its sizes and spacing but not its
  // old family.
  if (looks_stacked(line, horizontal, size)) return;
  if (line.spans.empty() || !(size > 0.0f)) return;
  set_line_size(line, target, size, normal_extent > 0.0f ? normal_extent : line_height_72 * size / 72.0f);
}

}  // namespace

void spread_searchable_ocr_spacing(TextLine& line, const FontInfo& face, bool horizontal) {
  const std::size_t n = line.spans.size();
  for (std::size_t i = 0; i < n; ++i) {
    TextSpan& span = line.spans[i];
    const auto count = static_cast<float>(span.chars.size());
    if (span.chars.empty()) {
      span.style.char_spacing = 0.0f;
      continue;
    }
    const float size = span.style.font_size;
    const float natural = size / 72.0f * span_advance_72(span, face, size);
    const float start = start_of(span.rect, horizontal);
    const float room = i + 1 < n && span.chars.size() == 1 ? start_of(line.spans[i + 1].rect, horizontal) - start
                                                           : end_of(span.rect, horizontal) - start;
    // Four characters with a natural width of 24 in a room of 30 get 1.5 each; in a room of 20
    // they get -1, which pulls them together.
    const float spacing = (room - natural) / count;
    span.style.char_spacing = std::isfinite(spacing) ? spacing : 0.0f;
  }
}

void adjust_ocr_textline(TextLine& line, const OcrTextTarget& target, const OcrDocumentFontPlan& plan,
                         const OcrSourceLineTables& tables, bool median_flag) {
  const bool searchable = target.invisible_text_layer;
  const ChosenFace chosen = searchable ? searchable_face(plan) : document_face(line, plan);
  if (chosen.face == nullptr) return;
  // Comes before the fitting, which reads the face's advances and ink measures.
  morvent::base::FontScanner::load_font_metrics(*chosen.face);
  assign_face(line, target, chosen);
  // Decided once from the untouched box and passed down, since the invisible layer's fitting
  // changes the box and with it the ratio.
  const bool horizontal =
      morvent::utils::TextOrientation::is_text_line_horizontal_by_rect(line.rect, kHorizontalRatio, kVerticalRatio);
  if (searchable) {
    fit_searchable_line(line, *chosen.face, horizontal);
  } else {
    fit_document_line(line, target, *chosen.face, tables, median_flag, horizontal);
  }
}

}  // namespace font
