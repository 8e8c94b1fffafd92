/*
 * Evens out the font size of OCR body lines over all the pages it is given. Each eligible line is
 * measured into a record with its source height, the size its width supports and the size its line
 * advance supports. The records are banded by source height, bands of close size are joined into
 * clusters, and one half-point size is written back to the lines of a cluster. Bands and clusters
 * name lines by their position in the record list, and the records point into the pages, so
 * neither may be reordered or resized between measuring and writing.
 */
#include "docx/line_fitting/ocr_body_fontsize_by_height.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "analysis/geometry/line_advance.h"
#include "font/font_adjuster.h"
#include "font/ocr/ocr_block_fontsize.h"
#include "font/ocr/ocr_line_measures.h"
#include "font/ocr/weighted_median.h"
#include "font/positive_finite.h"
#include "model/span_measures.h"

namespace font {
namespace {

using morvent::utils::WeightedSizes;
using morvent::utils::weighted_median_positive;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// DOCX stores run sizes in half points, so a finer size could not be written.
constexpr float kHalfPointStep = 0.5f;
// In points: how far a size may lie from a band's median or a cluster's size and still join it.
constexpr float kClusterReach = 0.5f;
constexpr float kUnchangedSize = 0.01f;
constexpr float kInkTopShare = 0.8f;

// One measured line; `line` points into the pages and is not owned.
struct BodyLineRef {
  TextLine* line = nullptr;
  float source_extent = 0.0f;
  // The size used for banding: what width and height both allow, or the rounded source size when
  // the line cannot be measured.
  float size = 0.0f;
  // The size at which the text would fill the line's width exactly; 0 when unknown.
  float fit_size = 0.0f;
  float height_size = 0.0f;
  // Natural width gained per point of size. It lets width_cost turn a size difference into a width
  // error.
  float width_per_point = 0.0f;
  int32_t char_count = 0;
  // Never below 1, so a record cannot drop out of a weighted median.
  int32_t weight() const { return std::max(1, char_count); }
};

struct HeightBand {
  // The source extent of the first line; it does not move as members join.
  float key = 0.0f;
  WeightedSizes sizes;
  std::vector<std::size_t> members;  // positions in the line list
};

struct SizeCluster {
  // The median of the band that opened the cluster. It stays fixed, so a chain of close bands
  // cannot drag the cluster along.
  float size = 0.0f;
  WeightedSizes sizes;
  WeightedSizes height_sizes;
  std::vector<std::size_t> members;
  float target = 0.0f;
};

bool valid(float value) { return is_positive_finite(value); }
// 10.7 becomes 10.5; anything below half a point becomes 0.5.
float floor_half(float x) { return std::max(kHalfPointStep, std::floor(2.0f * x) / 2.0f); }
float round_half(float x) { return std::max(kHalfPointStep, std::round(2.0f * x) / 2.0f); }

// Every text object of the pages' bodies once: page objects, floating groups, section columns.
class BodyTextObjects {
 public:
  explicit BodyTextObjects(std::vector<nimbel::common::Page>& pages) {
    for (auto& page : pages) {
      for (PageObject& object : page.objects) add(object);
      for (auto& fat : page.fat_objects) {
        for (PageObject& object : fat.members) add(object);
      }
      for (auto& section : page.sections) {
        for (auto& column : section.columns) {
          for (PageObject& object : column.objects) add(object);
        }
      }
    }
  }
  const std::vector<TextObject*>& objects() const { return objects_; }

 private:
  void add(PageObject& object) {
    if (TextObject* text = object.get_text()) {
      add(*text);
    } else if (auto* list = object.get_list()) {
      add(list->body);
      for (TextObject& marker : list->marker_objects) add(marker);
      for (TextObject& item : list->item_objects) add(item);
    } else if (auto* table = object.get_table()) {
      add(table->caption);
      for (auto& cell : table->cell_texts) {
        for (TextObject& text : cell) add(text);
      }
    }
  }
  void add(TextObject& text) {
    // Identity is the address. A text met twice would otherwise count twice in the medians.
    if (seen_.insert(&text).second) objects_.push_back(&text);
  }

  std::unordered_set<const TextObject*> seen_;
  // Kept beside the set because banding depends on the order of the lines, and the set has none.
  std::vector<TextObject*> objects_;
};

// A lone line has no neighbour to measure an advance from, so its own height stands in, then the
// object's. A result of 0 makes measure_line use the source extent.
float line_advance(const TextObject& text) {
  if (text.lines.size() >= 2) return morvent::utils::resolve_docx_box_line_advance(text);
  if (text.lines.size() == 1 && text.lines.front().rect.valid()) return text.lines.front().rect.height();
  return text.rect.valid() ? text.rect.height() : 0.0f;
}

bool is_plain(const TextSpan& span) {
  return !span.style.bold && !span.style.italic && span.leading_tab == 0 && span.leading_tab_count == 0;
}

// What the counted spans of a line show; none when the line does not qualify.
struct LineEvidence {
  WeightedSizes sizes;
  std::vector<float> extents;
  int32_t char_count = 0;
};

std::optional<LineEvidence> collect_evidence(const TextLine& line, const OcrSourceLineTables& tables) {
  LineEvidence evidence;
  bool counted = false;
  for (const TextSpan& span : line.spans) {
    // Spans that are not OCR text are passed over, whereas a single OCR span that is not plain
    // rules out the whole line.
    if (!morvent::utils::has_ocr_layout_provenance(span)) continue;
    counted = true;
    if (!is_plain(span)) return std::nullopt;
    const auto count = static_cast<int32_t>(
        std::count_if(span.chars.begin(), span.chars.end(), [](const auto& c) { return c.code_point != 0; }));
    if (count > 0 && span.style.font_size > 0.0f) {
      evidence.sizes.emplace_back(span.style.font_size, count);
      evidence.char_count += count;
    }
    if (span.source_line_id == 0) continue;
    if (const auto extent = tables.normal_extent(span.source_line_id); extent && *extent > 0.0f) {
      evidence.extents.push_back(*extent);
    }
  }
  if (!counted || evidence.sizes.empty() || evidence.extents.empty()) return std::nullopt;
  return evidence;
}

// Needs at least one value, which collect_evidence guarantees. Of an even count it takes the lower
// middle: 10, 12, 14, 20 gives 12.
float lower_median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) / 2];
}

// The size the line advance supports in the face's ink; 0 when none.
float height_supported_size(const TextLine& line, const nimbel::common::FontInfo& face, float advance) {
  if (!(advance > 0.0f)) return 0.0f;
  const OcrInkMetrics72 ink = target_textline_ink_metrics_72(line, face);
  float size = 0.0f;
  if (ink.union_ink_top > 0.0f) {
    // The ink metrics are for 72 points, so dividing by 72 gives the ink per point. An advance of
    // 15 with an ink top of 60 supports 0.8 * 15 * 72 / 60 = 14.4.
    size = kInkTopShare * advance * 72.0f / ink.union_ink_top;
  } else if (ink.union_ink_extent > 0.0f) {
    size = advance * 72.0f / ink.union_ink_extent;
  }
  return valid(size) ? size : 0.0f;
}

std::optional<BodyLineRef> measure_line(TextLine& line, float advance, const OcrSourceLineTables& tables) {
  if (!line.horizontal || !line.rect.valid()) return std::nullopt;
  const auto evidence = collect_evidence(line, tables);
  if (!evidence) return std::nullopt;
  BodyLineRef ref;
  ref.line = &line;
  ref.source_extent = lower_median(evidence->extents);
  ref.char_count = evidence->char_count;
  const float median = weighted_median_positive(evidence->sizes);
  const float s0 = valid(median) ? round_half(median) : 0.0f;
  if (!source_axes_match_textline(line, tables)) return std::nullopt;
  ref.size = s0;
  if (const nimbel::common::FontInfo* face = ocr_metrics_font(line)) {
    const float w = line.rect.width();
    const double natural = docx_ocr_line_natural_width(line, *face, s0);
    if (natural > 0.0 && s0 > 0.0f) {
      ref.width_per_point = static_cast<float>(natural / s0);
      if (w > 0.0f) {
        const auto fit = static_cast<float>(w * s0 / natural);
        ref.fit_size = std::isfinite(fit) && fit >= 0.0f ? fit : 0.0f;
      }
    }
    ref.height_size = height_supported_size(line, *face, advance > 0.0f ? advance : ref.source_extent);
    // The smaller size satisfies both width and height. A missing fit makes the minimum 0, and the
    // next line then falls back to the source size.
    const float size = valid(ref.height_size) ? std::min(ref.height_size, ref.fit_size) : ref.fit_size;
    ref.size = size > 0.0f ? size : s0;
  }
  const float w = line.rect.width();
  const float h = line.rect.height();
  // Drops lines that are narrow for their height and hold few characters. One character in a box
  // 12 wide and 24 high at size 10 gives 0.5 against 2.4 and is dropped; 40 characters in 200 by
  // 12 give about 667 against 1.2 and stay.
  if (valid(w) && valid(h) && valid(ref.size) && ref.char_count > 0 &&
      w * static_cast<float>(ref.char_count) / h < h / ref.size) {
    return std::nullopt;
  }
  if (!(ref.size > 0.0f)) return std::nullopt;
  return ref;
}

std::vector<HeightBand> band_by_height(const std::vector<BodyLineRef>& refs) {
  std::vector<HeightBand> bands;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const BodyLineRef& ref = refs[i];
    // Half a point of size expressed as source height: an extent of 24 at size 12 allows a
    // distance of 1. The size is positive here, as measure_line returns no other.
    float best = kHalfPointStep * ref.source_extent / ref.size;
    std::optional<std::size_t> taken;
    for (std::size_t b = 0; b < bands.size(); ++b) {
      const float distance = std::fabs(bands[b].key - ref.source_extent);
      if (distance > best) continue;
      const float median = weighted_median_positive(bands[b].sizes);
      // Equal height is not enough: a line whose size is more than half a point from the band's
      // median opens or joins another band.
      if (median > 0.0f && std::fabs(median - ref.size) > kClusterReach) continue;
      taken = b;
      best = distance;
    }
    if (!taken) {
      bands.push_back({ref.source_extent, {}, {}});
      taken = bands.size() - 1;
    }
    bands[*taken].sizes.emplace_back(ref.size, ref.weight());
    bands[*taken].members.push_back(i);
  }
  return bands;
}

std::vector<SizeCluster> cluster_bands(const std::vector<HeightBand>& bands, const std::vector<BodyLineRef>& refs) {
  std::vector<SizeCluster> clusters;
  for (const HeightBand& band : bands) {
    const float median = weighted_median_positive(band.sizes);
    if (!(median > 0.0f)) continue;
    std::optional<std::size_t> nearest;
    float best = kClusterReach;
    for (std::size_t c = 0; c < clusters.size(); ++c) {
      const float distance = std::fabs(clusters[c].size - median);
      // Bands at 10, 10.4 and 10.8 give two clusters: 10.4 joins 10, while 10.8 is still compared
      // with 10 and starts its own.
      if (distance <= best) {
        nearest = c;
        best = distance;
      }
    }
    if (!nearest) {
      clusters.push_back({median, {}, {}, {}, 0.0f});
      nearest = clusters.size() - 1;
    }
    SizeCluster& cluster = clusters[*nearest];
    cluster.sizes.insert(cluster.sizes.end(), band.sizes.begin(), band.sizes.end());
    for (std::size_t member : band.members) {
      cluster.members.push_back(member);
      if (refs[member].height_size > 0.0f) cluster.height_sizes.emplace_back(refs[member].height_size, refs[member].weight());
    }
  }
  return clusters;
}

double width_cost(const SizeCluster& cluster, const std::vector<BodyLineRef>& refs, float size) {
  double cost = 0.0;
  for (std::size_t member : cluster.members) {
    const BodyLineRef& ref = refs[member];
    if (ref.width_per_point > 0.0f && ref.fit_size > 0.0f) {
      cost += std::fabs(static_cast<double>(ref.fit_size) - size) * ref.width_per_point * ref.weight();
    }
  }
  return cost;
}

float cluster_target(const SizeCluster& cluster, const std::vector<BodyLineRef>& refs) {
  const float m = weighted_median_positive(cluster.sizes);
  if (!(m > 0.0f)) return 0.0f;
  const float hm = weighted_median_positive(cluster.height_sizes);
  const float lo = floor_half(m);
  const float hi = lo + kHalfPointStep;
  // For a median of 10.7 the choice is 10.5 or 11. A height median of 9.8 overrules both and gives
  // 9.5, one of 10.8 holds the size at 10.5, and otherwise the cheaper width wins, with ties going
  // to 10.5.
  if (valid(hm) && hm < lo) return floor_half(hm);
  if (valid(hm) && hm < hi) return lo;
  return width_cost(cluster, refs, lo) > width_cost(cluster, refs, hi) ? hi : lo;
}

bool write_size(TextLine& line, float target) {
  bool changed = false;
  for (TextSpan& span : line.spans) {
    // Text without an OCR flag or source line keeps its size, even in a line that is rewritten.
    if (!span.is_ocr && span.source_line_id == 0) continue;
    if (std::fabs(span.style.font_size - target) <= kUnchangedSize) continue;
    span.style.font_size = target;
    // The spacing belonged to the old size. The line height is only ever raised, and the plan's
    // metrics are invalidated because they no longer match.
    span.style.char_spacing = 0.0f;
    span.style.line_height = std::max(target, span.style.line_height);
    FontAdjuster::invalidate_resolved_font_plan_metrics(span);
    changed = true;
  }
  return changed;
}

}  // namespace

bool unify_docx_ocr_body_fontsize_by_height(std::vector<nimbel::common::Page>& pages,
                                            const OcrSourceLineTables& tables) {
  std::vector<BodyLineRef> refs;
  const BodyTextObjects body(pages);
  for (TextObject* text : body.objects()) {
    const float advance = line_advance(*text);
    for (TextLine& line : text->lines) {
      if (auto ref = measure_line(line, advance, tables)) refs.push_back(*ref);
    }
  }
  if (refs.empty()) return false;
  bool changed = false;
  for (const SizeCluster& cluster : cluster_bands(band_by_height(refs), refs)) {
    const float target = cluster_target(cluster, refs);
    if (!(target > 0.0f)) continue;
    // The call stands before the `||` on purpose: the other way round, the first change would
    // short-circuit the writing of the remaining lines.
    for (std::size_t member : cluster.members) changed = write_size(*refs[member].line, target) || changed;
  }
  return changed;
}

}  // namespace font
