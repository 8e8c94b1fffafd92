#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "model/page_object.h"
#include "model/vel_logger.h"

namespace nimbel::common {

namespace {

void scale_rect(Rect& rect, float factor) {
  rect.left *= factor;
  rect.top *= factor;
  rect.right *= factor;
  rect.bottom *= factor;
}

void scale_rect_if_valid(Rect& rect, float factor) {
  if (rect.valid()) {
    scale_rect(rect, factor);
  }
}

void scale_point(Point& point, float factor) {
  point.x *= factor;
  point.y *= factor;
}

// The float-to-int conversions saturate: a product outside int32 is clamped instead of being
// converted with undefined behaviour.
int32_t saturate_to_int32(double value) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) {
    return 0;
  }
  return static_cast<int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

// Multiplied as a float and truncated toward zero.
int32_t scale_truncated(int32_t value, float factor) {
  return saturate_to_int32(std::trunc(static_cast<double>(static_cast<float>(value) * factor)));
}

// Multiplied as a float and rounded half away from zero.
int32_t scale_rounded(int32_t value, float factor) {
  return saturate_to_int32(std::round(static_cast<double>(static_cast<float>(value) * factor)));
}

void scale_paragraph_measures(Object& object, float factor) {
  object.left_indent *= factor;
  object.right_indent *= factor;
  object.space_before *= factor;
  object.space_after *= factor;
}

void scale_style_measures(Style& style, float factor) {
  style.font_size *= factor;
  style.char_spacing *= factor;
  style.baseline_shift *= factor;
  style.line_height *= factor;
}

void scale_span(TextSpan& span, float factor) {
  scale_rect(span.rect, factor);
  span.max_font_value *= factor;
  span.extracted_font_size *= factor;
  scale_style_measures(span.style, factor);
  for (TextInlineOverlay& overlay : span.overlays) {
    scale_rect(overlay.rect, factor);
    scale_style_measures(overlay.style, factor);
  }
  for (Char& glyph : span.chars) {
    scale_point(glyph.origin, factor);
    scale_rect(glyph.box, factor);
    glyph.char_value *= factor;
  }
}

void scale_text(TextObject& text, float factor) {
  scale_rect(text.rect, factor);
  if (text.line_spacing_type == TextLineSpacingType::kExact) {
    text.line_spacing *= factor;
  }
  text.first_line_indent *= factor;
  text.hanging_indent *= factor;
  scale_paragraph_measures(text, factor);
  scale_rect_if_valid(text.aux_rect, factor);
  for (TextLine& line : text.lines) {
    scale_rect(line.rect, factor);
    for (TextSpan& span : line.spans) {
      scale_span(span, factor);
    }
    for (float& mark : line.marks) {
      mark *= factor;
    }
  }
  std::set<float> tab_stops;
  for (float position : text.tab_stops) {
    const float scaled = position * factor;
    if (!std::isnan(scaled)) {  // NaN has no place in an ordered set
      tab_stops.insert(scaled);
    }
  }
  text.tab_stops = std::move(tab_stops);
}

void scale_image(ImageObject& image, float factor) {
  scale_rect(image.rect, factor);
  scale_paragraph_measures(image, factor);
}

void scale_table(TableObject& table, float factor) {
  scale_rect(table.rect, factor);
  scale_paragraph_measures(table, factor);
  scale_text(table.caption, factor);
  for (auto& row : table.cell_texts) {
    for (TextObject& cell : row) {
      scale_text(cell, factor);
    }
  }
  for (Rect& cell_rect : table.cell_rects) {
    scale_rect(cell_rect, factor);
  }
  for (int32_t& height : table.height_of_rows) {
    height = scale_truncated(height, factor);
  }
  for (int32_t& width : table.width_of_cols) {
    width = scale_truncated(width, factor);
  }
  for (auto& cell : table.table_cells) {
    scale_rect(cell.second, factor);
  }
}

void scale_level_style(ListLevelStyle& level, float factor) {
  for (float* length : {&level.indent_left, &level.hanging, &level.first_line, &level.tab_position,
                        &level.marker_left_offset, &level.marker_center_offset, &level.marker_right_offset,
                        &level.run_offset_x, &level.run_offset_y, &level.run_extent}) {
    *length *= factor;
  }
  level.number_gap_points = scale_rounded(level.number_gap_points, factor);
}

void scale_list(ListObject& list, float factor) {
  scale_rect(list.rect, factor);
  scale_rect_if_valid(list.list_extent, factor);
  scale_paragraph_measures(list, factor);
  for (ListLevelStyle& level : list.numbering.levels) {
    scale_level_style(level, factor);
  }
  scale_text(list.body, factor);
  for (TextObject& marker : list.marker_objects) {
    scale_text(marker, factor);
  }
  for (TextObject& item : list.item_objects) {
    scale_text(item, factor);
  }
  for (auto& group : list.item_groups) {
    for (TextObject& item : group) {
      scale_text(item, factor);
    }
  }
  for (float& position : list.marker_positions) {
    position *= factor;
  }
}

void scale_catalogue(CatalogueObject& catalogue, float factor) {
  scale_rect(catalogue.rect, factor);
  scale_paragraph_measures(catalogue, factor);
  scale_text(catalogue.heading, factor);
  for (CatalogueObject::CatalogueBody& entry : catalogue.entries) {
    scale_text(entry.text, factor);
  }
}

void scale_payload(Object* payload, float factor) {
  if (auto* text = dynamic_cast<TextObject*>(payload)) {
    scale_text(*text, factor);
  } else if (auto* image = dynamic_cast<ImageObject*>(payload)) {
    scale_image(*image, factor);
  } else if (auto* table = dynamic_cast<TableObject*>(payload)) {
    scale_table(*table, factor);
  } else if (auto* list = dynamic_cast<ListObject*>(payload)) {
    scale_list(*list, factor);
  } else if (auto* catalogue = dynamic_cast<CatalogueObject*>(payload)) {
    scale_catalogue(*catalogue, factor);
  }
}

// A non-finite factor would turn every measure into NaN and put NaN into ordered tab-stop sets.
bool usable_factor(float factor) {
  if (std::isfinite(factor)) {
    return true;
  }
  morvent::log_format(morvent::kLogWarning, "Layout scaling skipped. reason=non_finite_factor, factor={}",
                      factor);
  return false;
}

void scale_page_object(PageObject& object, float factor) {
  scale_rect(object.rect, factor);
  if (object.payload) {
    scale_payload(object.payload.get(), factor);
  }
}

}  // namespace

void PageObject::scale(float factor) {
  if (usable_factor(factor)) {
    scale_page_object(*this, factor);
  }
}

void FatObject::scale(float factor) {
  if (!usable_factor(factor)) {
    return;
  }
  scale_rect(rect, factor);
  scale_rect_if_valid(second_rect, factor);
  for (PageObject& member : members) {
    scale_page_object(member, factor);
  }
}

}  // namespace nimbel::common
