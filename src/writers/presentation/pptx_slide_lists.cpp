#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "model/name_tables.h"
#include "writers/presentation/pptx_list_scheme.h"
#include "writers/presentation/pptx_slide_writer.h"
#include "writers/presentation/pptx_units.h"

namespace velppt {

namespace {

using nimbel::common::ListLevelStyle;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr double kListWidthFactor = 1.05;
constexpr int kDefaultBulletSize = 1200;  // hundredths of a point
constexpr int kMinBulletSize = 100;
constexpr int kMaxBulletSize = 400000;
constexpr std::string_view kDefaultBullet = "\xE2\x80\xA2";  // U+2022

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool is_wingdings(const std::string& font) {
  constexpr std::array<std::string_view, 3> kNames{"Wingdings", "Wingdings 2", "Wingdings 3"};
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view name) { return equals_ignoring_case(font, name); });
}

float max_line_height(const TextObject& item) {
  float height = 0.0f;
  for (const auto& line : item.lines) {
    for (const auto& span : line.spans) height = std::max(height, span.style.line_height);
  }
  return height;
}

std::string bullet_text(const ListLevelStyle& level, bool wingdings) {
  const std::string text = level.level_text.empty() ? std::string(kDefaultBullet) : level.level_text;
  if (!wingdings) return text;
  std::string mapped;
  for (const char c : text) {
    const auto symbol = nimbel::common::kWingdingsAlphaMapping.find(c);
    mapped += symbol == nimbel::common::kWingdingsAlphaMapping.end() ? std::string(1, c) : symbol->second;
  }
  return mapped;
}

int bullet_size(const ListLevelStyle& level, float line_height) {
  int size = kDefaultBulletSize;
  if (level.size_half_points > 0.0f) {
    size = truncate_to_int(level.size_half_points * 50.0f);
  } else if (line_height > 0.0f) {
    size = round_half_away(line_height * 100.0);
  }
  return std::clamp(size, kMinBulletSize, kMaxBulletSize);
}

const TextSpan* first_span(const TextObject& item) {
  for (const auto& line : item.lines) {
    if (!line.spans.empty()) return &line.spans.front();
  }
  return nullptr;
}

// Colour, size and font of the marker, then the marker itself: buChar, or buAutoNum when
// `scheme` is given. DrawingML wants this order.
void append_marker(pugi::xml_node properties, const ListLevelStyle& level, bool wingdings,
                   float line_height, const std::optional<std::string_view>& scheme,
                   const SlideTextFitting& text_fitting, const TextSpan* item_span) {
  properties.append_child("a:buClr").append_child("a:srgbClr").append_attribute("val") =
      hex_color(level.color).c_str();
  properties.append_child("a:buSzPts").append_attribute("val") = bullet_size(level, line_height);
  const std::string& font = level.east_asia_font.empty() ? level.ascii_font : level.east_asia_font;
  if (!wingdings && !font.empty()) {
    properties.append_child("a:buFont").append_attribute("typeface") =
        text_fitting.marker_typeface(font, level.bold, level.italic, item_span).c_str();
  }
  if (!scheme) {
    properties.append_child("a:buChar").append_attribute("char") = bullet_text(level, wingdings).c_str();
    return;
  }
  pugi::xml_node numbering = properties.append_child("a:buAutoNum");
  numbering.append_attribute("type") = std::string(*scheme).c_str();
  if (level.level >= 2) numbering.append_attribute("startAt") = level.level;
}

double list_width(const nimbel::common::ListObject& list) {
  double width = list.rect.right - list.rect.left;
  if (list.item_objects.size() == 1 && list.item_objects.front().lines.size() == 1 &&
      !list.item_objects.front().lines.front().spans.empty()) {
    width += 0.5 * list.item_objects.front().lines.front().spans.front().style.font_size;
  }
  return width * kListWidthFactor;
}

}  // namespace

void SlideWriter::add_list(nimbel::common::ListObject* list) {
  if (!list) return;
  if (list->numbering.levels.empty()) {
    for (TextObject& item : list->item_objects) add_text(&item);
    return;
  }
  const ListLevelStyle& level = list->numbering.levels.front();
  const bool bullets = level.num_fmt == nimbel::common::LevelNumFmt::kBullet;
  const std::optional<std::string_view> scheme = choose_autonum_scheme(level.num_fmt, level.level_text);
  if (!bullets && !scheme) {
    add_text(&list->body);
    return;
  }
  const bool wingdings = is_wingdings(level.ascii_font) || is_wingdings(level.east_asia_font);
  pugi::xml_node tree = shape_tree();
  if (!tree) return;
  const auto& rect = list->rect;
  pugi::xml_node body =
      append_text_box(tree, {rect.left, rect.top, list_width(*list), rect.bottom - rect.top}, {});
  const std::size_t count = list->item_objects.size();
  // The slide program sets the marker inside the box and the text a gap after it.
  const float item_width = static_cast<float>(list_width(*list)) - 2.0f * std::max(level.hanging, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    TextObject& item = list->item_objects[i];
    text_fitting.fit(item, item_width);
    const float line_height = max_line_height(item);
    pugi::xml_node paragraph = body.append_child("a:p");
    pugi::xml_node properties = paragraph.append_child("a:pPr");
    if (level.hanging > 0.0f) properties.append_attribute("indent") = float_text(-to_emu(level.hanging)).c_str();
    properties.append_attribute("algn") = "l";
    append_line_spacing(properties, truncate_to_int(std::max(line_height, item.line_spacing)) * 100);
    if (i > 0 && item.space_before > 0.0f) {
      append_spacing(properties, "a:spcBef", round_half_away(item.space_before * 100.0));
    }
    if (i + 1 < count && item.space_after > 0.0f) {
      append_spacing(properties, "a:spcAft", round_half_away(item.space_after * 100.0));
    }
    if (bullets || !wingdings) {
      append_marker(properties, level, wingdings, line_height, bullets ? std::nullopt : scheme, text_fitting,
                    first_span(item));
    }
    write_broken_lines(paragraph, item);
  }
}

}  // namespace velppt
