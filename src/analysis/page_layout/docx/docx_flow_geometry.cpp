/*
 * Breaks a page object down into its text blocks and works out from them where it starts and ends,
 * where its ink lies and which space_before field counts. The payload type is resolved in a few
 * shared helpers, so the getter and setter of the space act on the same field, and top, bottom and
 * ink run over the same blocks. Ink is sought line by line, from OCR boxes, then from glyph
 * baselines, then from the line's rectangle. The resolvers that return bool write their result
 * only when they return true.
 */
#include "analysis/page_layout/docx/docx_flow_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Placement mode of an image that stands in the text flow.
constexpr int32_t kInFlowImage = 3;

bool is_visible(const Char& c) { return !is_docx_flow_whitespace(c.code_point); }

nimbel::common::ImageObject* in_flow_image(const PageObject& object) {
  auto* image = object.get_image();
  return image != nullptr && image->placement_mode == kInFlowImage ? image : nullptr;
}

// The text blocks whose lines make up the object: the text itself; a list's own block and
// its items; a catalogue's heading and its entries.
std::vector<const TextObject*> flow_text_blocks(const PageObject& object) {
  // The pointers lead into the object's payload, so they hold only as long as its blocks are not
  // added, removed or moved.
  if (const auto* text = object.get_text()) return {text};
  std::vector<const TextObject*> blocks;
  if (const auto* list = object.get_list()) {
    // Pushed even when it has no lines; such a block then counts with the fallback edge in the
    // extremes taken over blocks.
    blocks.push_back(&list->body);
    for (const auto& item : list->item_objects) blocks.push_back(&item);
  } else if (const auto* catalogue = object.get_catalogue()) {
    blocks.push_back(&catalogue->heading);
    for (const auto& entry : catalogue->entries) blocks.push_back(&entry.text);
  }
  return blocks;
}

// The first of the list's items, or the catalogue's entries, that has lines.
nimbel::common::Object* first_block_with_lines(const PageObject& object) {
  auto has_lines = [](const TextObject& block) { return !block.lines.empty(); };
  if (auto* list = object.get_list()) {
    auto it = std::find_if(list->item_objects.begin(), list->item_objects.end(), has_lines);
    return it != list->item_objects.end() ? &*it : nullptr;
  }
  if (auto* catalogue = object.get_catalogue()) {
    for (auto& entry : catalogue->entries) {
      if (has_lines(entry.text)) return &entry.text;
    }
  }
  return nullptr;
}

// The object's payload header whose space before the flow reads.
nimbel::common::Object* before_space_owner(const PageObject& object) {
  // The payload stays mutable although the object is const here, which lets
  // set_docx_flow_before_space write through the same lookup that the getter reads.
  if (auto* text = object.get_text()) return text;
  if (object.get_list() != nullptr || object.get_catalogue() != nullptr) {
    // Items or entries without lines are passed over: if the first item is empty and the second is
    // not, the second one's space counts. With no lines in any of them, the container's own header
    // is used.
    if (auto* first = first_block_with_lines(object)) return first;
    return object.payload.get();
  }
  if (auto* table = object.get_table()) return table;
  // Null for anything else, including an image with another placement mode; the getter then
  // reports 0.
  return in_flow_image(object);
}

// Extreme (lowest when `lowest`, else topmost) of `line_value` over each block's lines that
// give one; a block without such a line contributes `fallback`.
float extreme_over_blocks(const PageObject& object, const std::function<std::optional<float>(const TextLine&)>& line_value,
                          float fallback, bool lowest) {
  const auto blocks = flow_text_blocks(object);
  if (blocks.empty()) return fallback;
  // Page y grows downwards, so the lowest edge is the largest value.
  const auto better = [lowest](float a, float b) { return lowest ? std::max(a, b) : std::min(a, b); };
  std::optional<float> result;
  for (const TextObject* block : blocks) {
    std::optional<float> block_value;
    for (const auto& line : block->lines) {
      if (const auto value = line_value(line)) block_value = block_value ? better(*block_value, *value) : *value;
    }
    // The fallback competes with the measured blocks instead of serving only when all fail. For
    // tops, a block with lines at 120 and 100 gives 100, an empty block gives a fallback of 90,
    // and the result is 90.
    const float value = block_value.value_or(fallback);
    result = result ? better(*result, value) : value;
  }
  return *result;
}

// What the line's spans with visible glyphs say about OCR ink.
struct OcrInkEvidence {
  bool has_ink = false;
  // Some visible ink has no usable box, so the union in `box` would leave part of the line out.
  bool incomplete = false;
  bool native = false;
  bool united = false;
  Rect box;
};

OcrInkEvidence collect_ocr_ink(const TextLine& line, const utils::OcrInkRects& ink) {
  OcrInkEvidence evidence;
  for (const auto& span : line.spans) {
    // Spans of whitespace alone have no ink, so a missing box for them must not mark the line
    // incomplete.
    if (!has_docx_visible_glyphs(span)) continue;
    if (span.is_ocr || span.source_line_id != 0) {
      evidence.has_ink = true;
      // Id 0 stands for no source line, so it is not looked up; an OCR span with that id counts as
      // incomplete.
      const auto it = span.source_line_id != 0 ? ink.find(span.source_line_id) : ink.end();
      if (it == ink.end() || !it->second.valid()) {
        evidence.incomplete = true;
        continue;
      }
      evidence.box.union_rect(it->second, false);
      evidence.united = true;
    } else if (span.source_font == nullptr) {
      evidence.native = true;
    } else {
      evidence.has_ink = true;
      evidence.incomplete = true;
    }
  }
  return evidence;
}

// The ink box from glyph baselines and the source font size, horizontally from the line (or
// the glyph boxes); empty when some visible glyph cannot be measured.
std::optional<Rect> glyph_ink_rect(const TextLine& line) {
  std::optional<float> top;
  std::optional<float> bottom;
  Rect glyph_boxes;
  for (const auto& span : line.spans) {
    if (!has_docx_visible_glyphs(span)) continue;
    const float size = span.extracted_font_size;
    // One visible span that is rotated or has no usable size rejects the whole line, since a box
    // from the remaining glyphs would be too small.
    if (!is_docx_upright(span.rotation) || !std::isfinite(size) || size <= 0.0f) return std::nullopt;
    for (const auto& c : span.chars) {
      if (!is_visible(c)) continue;
      if (!std::isfinite(c.origin.y) || !std::isfinite(c.ascent) || !std::isfinite(c.descent) || c.ascent <= 0.0f) {
        return std::nullopt;
      }
      // A negative descent puts the bottom under the baseline. With origin.y 100, descent -2 and
      // size 10, the glyph reaches from 92 to 102; the height is the font size, and the ascent is
      // only checked for being usable.
      const float glyph_bottom = c.origin.y - c.descent;
      const float glyph_top = glyph_bottom - size;
      // Finite inputs can still overflow, and a size that is tiny beside the coordinate is lost in
      // float rounding, leaving top equal to bottom.
      if (!std::isfinite(glyph_top) || !std::isfinite(glyph_bottom) || !(glyph_top < glyph_bottom)) return std::nullopt;
      top = top ? std::min(*top, glyph_top) : glyph_top;
      bottom = bottom ? std::max(*bottom, glyph_bottom) : glyph_bottom;
      glyph_boxes.union_rect(c.box, false);
    }
  }
  if (!top) return std::nullopt;
  // The glyph boxes supply only the horizontal extent, and only when the line has no valid
  // rectangle.
  const Rect& across = line.rect.valid() ? line.rect : glyph_boxes;
  if (!across.valid()) return std::nullopt;
  return Rect{across.left, *top, across.right, *bottom};
}

std::optional<float> valid_top(const TextLine& line) {
  return line.rect.valid() ? std::optional<float>(line.rect.top) : std::nullopt;
}

std::optional<float> valid_bottom(const TextLine& line) {
  return line.rect.valid() ? std::optional<float>(line.rect.bottom) : std::nullopt;
}

}  // namespace

bool has_docx_visible_glyphs(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), is_visible);
}

bool is_docx_flow_object(const PageObject& object) {
  if (const auto* text = object.get_text()) {
    if (!text->images.empty() || text->lines.empty()) return true;
    bool any_overlay = false;
    for (const auto& line : text->lines) {
      for (const auto& span : line.spans) {
        // A span with overlays is not counted as content, whatever its text; it only decides the
        // result for text that is otherwise blank.
        if (!span.overlays.empty()) {
          any_overlay = true;
          continue;
        }
        // The unsigned cast makes bytes of multi-byte UTF-8 characters count as printable; as
        // signed values they would be negative and fail. Testing the bytes also covers spans that
        // have text but no chars.
        const bool printable_byte = std::any_of(span.text.begin(), span.text.end(),
                                                [](char b) { return static_cast<unsigned char>(b) > 32; });
        if (printable_byte || has_docx_visible_glyphs(span)) return true;
      }
    }
    // Blank text still flows, as an empty paragraph takes up height; blank text carrying an
    // overlay does not.
    return !any_overlay;
  }
  if (object.get_list() != nullptr || object.get_catalogue() != nullptr || object.get_table() != nullptr) return true;
  return in_flow_image(object) != nullptr;
}

float get_docx_flow_before_space(const PageObject& object) {
  const auto* owner = before_space_owner(object);
  return owner != nullptr ? owner->space_before : 0.0f;
}

void set_docx_flow_before_space(PageObject& object, float points) {
  object.space_before = points;
  // The container is written as well as the first block with lines, so the value stays the same if
  // a later lookup falls back to the container.
  if (object.get_list() != nullptr || object.get_catalogue() != nullptr) object.payload->space_before = points;
  if (auto* owner = before_space_owner(object)) owner->space_before = points;
}

void clear_docx_flow_before_space(PageObject& object) { set_docx_flow_before_space(object, 0.0f); }

float get_docx_flow_top(const PageObject& object) {
  return extreme_over_blocks(object, valid_top, object.rect.top, false);
}

float get_docx_flow_bottom(const PageObject& object) {
  return extreme_over_blocks(object, valid_bottom, object.rect.bottom, true);
}

Rect get_text_line_source_ink_rect(const TextLine& line, const utils::OcrInkRects& ink, bool* from_glyphs) {
  if (from_glyphs != nullptr) *from_glyphs = false;
  const OcrInkEvidence evidence = collect_ocr_ink(line, ink);
  if (evidence.has_ink) {
    // The OCR union is used only when it covers all visible spans. One native span or one missing
    // box brings the line's rectangle back, as the union would cut that part off.
    return !evidence.native && !evidence.incomplete && evidence.united ? evidence.box : line.rect;
  }
  // A line without visible glyphs ends here too, since it yields neither OCR nor native evidence.
  if (!evidence.native || !line.horizontal || !is_docx_upright(line.rotation)) return line.rect;
  const auto glyphs = glyph_ink_rect(line);
  if (!glyphs) return line.rect;
  if (from_glyphs != nullptr) *from_glyphs = true;
  return *glyphs;
}

DocxFlowSourceInk get_docx_flow_source_ink(const PageObject& object, const utils::OcrInkRects& ink) {
  const DocxFlowSourceInk fallback{get_docx_flow_top(object), get_docx_flow_bottom(object)};
  const auto blocks = flow_text_blocks(object);
  if (blocks.empty()) return fallback;
  std::optional<float> top;
  std::optional<float> bottom;
  for (const TextObject* block : blocks) {
    std::optional<float> block_top;
    std::optional<float> block_bottom;
    for (const auto& line : block->lines) {
      const Rect box = get_text_line_source_ink_rect(line, ink);
      if (!box.valid()) continue;
      block_top = block_top ? std::min(*block_top, box.top) : box.top;
      block_bottom = block_bottom ? std::max(*block_bottom, box.bottom) : box.bottom;
    }
    // As in extreme_over_blocks, a block without valid ink takes part with the flow edge. Each
    // block therefore sets both values, which makes the dereferences at the end sound.
    const float block_ink_top = block_top.value_or(fallback.top);
    const float block_ink_bottom = block_bottom.value_or(fallback.bottom);
    top = top ? std::min(*top, block_ink_top) : block_ink_top;
    bottom = bottom ? std::max(*bottom, block_ink_bottom) : block_ink_bottom;
  }
  return {*top, *bottom};
}

float resolve_docx_flow_visual_height(const TextLine& line) {
  if (line.rect.valid()) return std::max(line.rect.height(), 0.0f);
  Rect spans;
  for (const auto& span : line.spans) spans.union_rect(span.rect, false);
  return spans.valid() ? std::max(spans.height(), 0.0f) : 0.0f;
}

bool resolve_docx_source_line_baseline(const TextLine& line, float* baseline) {
  std::vector<float> origins;
  for (const auto& span : line.spans) {
    if (span.is_ocr) continue;
    for (const auto& c : span.chars) {
      // A glyph whose ascent and descent are both 0 counts as unmeasured, and its origin is
      // ignored.
      if (is_visible(c) && std::isfinite(c.origin.y) && (c.ascent != 0.0f || c.descent != 0.0f)) {
        origins.push_back(c.origin.y);
      }
    }
  }
  if (origins.empty()) return false;
  // The median keeps a few raised or lowered glyphs from moving the baseline. Origins 100, 96,
  // 100, 100 sort to 96, 100, 100, 100, and index 4 / 2 = 2 gives 100.
  const auto middle = origins.begin() + static_cast<std::ptrdiff_t>(origins.size() / 2);
  std::nth_element(origins.begin(), middle, origins.end());
  if (!std::isfinite(*middle)) return false;
  *baseline = *middle;
  return true;
}

bool resolve_single_glyph_ocr_source_ink_height(const PageObject& object, const utils::OcrInkRects& ink,
                                                int64_t* twips) {
  const auto* text = object.get_text();
  if (text == nullptr || docx_text_rotation(*text) != 0.0f || text->lines.size() != 1 ||
      text->lines.front().spans.empty()) {
    return false;
  }
  const TextSpan* owner = nullptr;
  for (const auto& span : text->lines.front().spans) {
    const auto visible = std::count_if(span.chars.begin(), span.chars.end(), is_visible);
    if (visible == 0) continue;
    // A second visible glyph ends the search, whether it is in the same span or a later one; blank
    // spans are passed over.
    if (visible > 1 || owner != nullptr) return false;
    owner = &span;
  }
  if (owner == nullptr || owner->source_line_id == 0) return false;
  const auto it = ink.find(owner->source_line_id);
  if (it == ink.end() || !it->second.valid()) return false;
  // The box belongs to the whole source line, so its height can stand for one glyph only because
  // no other visible glyph was found. An extent that cannot be converted or rounds to 0 is
  // refused.
  const auto height = docx_twips(it->second.bottom - it->second.top);
  if (!height || *height <= 0) return false;
  *twips = *height;
  return true;
}

}  // namespace morvent::core
