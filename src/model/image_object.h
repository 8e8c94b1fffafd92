#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/object.h"

namespace nimbel::common {

// A figure, a page raster, an inline image or a cell image. Pixels are row-major, 8 bits per
// channel, in B, G, R (, A) order; once spilled they live in the file at spill_path.
struct ImageObject final : Object {
  ImageObject() { type = ObjectType::kFigure; }
  using Object::Object;

  // Byte 0 set: never inlined into text; byte 2 set: dropped before it becomes a figure.
  std::array<uint8_t, 4> source_flags_a{};
  bool page_level = false;     // belongs to the page, not to the text flow
  bool is_background = false;  // text-erased background of an image-backed OCR page
  bool is_annotation = false;  // rendered annotation appearance
  bool is_path = false;        // pixels of a vector path, or of a group holding one
  bool needs_compositing = false;  // a source paints with alpha, soft mask or non-normal blend
  std::vector<uint32_t> source_object_ids;  // page object index ids, sorted, no duplicates
  int32_t source_mask = 0;  // provenance bits; 8 marks an OCR visual crop
  uint32_t source_kind = 0;  // bit set of source kinds: 1 image, 2 shading, 4 path, 8 group
  bool source_single = false;  // one source object, not a group
  bool source_clean = false;   // exact: source ids known and no source flag set
  int32_t min_source_order = -1;  // first and last paint order; -1 (0xFFFFFFFF) none
  int32_t max_source_order = -1;
  bool source_order_valid = false;
  ImageWrapType wrap_type = ImageWrapType::kBehindText;
  int32_t overlay_z_order = 0;  // Word relativeHeight assigned before saving; 0 none
  uint64_t source_output_token = 0;  // the Word output this image becomes; 0 none
  bool skip = false;                 // never written
  bool path_visual_fallback = false;  // stands in for vector paths in the Word document
  bool shows_page_paths = false;      // cut from the page raster: the paths under it are in its pixels
  bool new_paragraph = true;          // a top-and-bottom image opens a paragraph of its own
  // Provenance problems: 1 no source id, 2 record missing or of another type, 4 duplicate id,
  // 8 a source without a matched record.
  uint32_t source_flags = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t channels = 0;        // 1, 3 or 4
  int32_t placement_mode = 0;  // 0 anchored, 1 free-standing, 2 inline span, 3 alone in its band
  bool image_flag = true;
  int32_t color_kind = 2;  // 0 grey, 1 colour, 2 not classified
  std::vector<uint8_t> pixels;
  bool spilled = false;
  std::string spill_path;
  // Recorded when a 4-channel image is spilled as PNG: the smallest box, columns [left, right)
  // and rows [top, bottom), holding every pixel of its width x height pixels whose alpha is not
  // zero; an empty box when there is none.
  struct AlphaInkBox {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
  };
  std::optional<AlphaInkBox> spilled_alpha_ink;
  // Recorded with the box: the width x height pixels cut into columns x rows cells of
  // cell_width x cell_height pixels (the last column and row may be narrower), each marked, row
  // by row in `states`, as holding no alpha ink, ink in some pixels or ink in all of them.
  struct AlphaInkCells {
    enum State : uint8_t { kNoInk = 0, kSomeInk = 1, kAllInk = 2 };
    int32_t width = 0;
    int32_t height = 0;
    int32_t cell_width = 0;
    int32_t cell_height = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<State> states;
  };
  std::optional<AlphaInkCells> spilled_alpha_cells;

  bool has_data() const { return !pixels.empty() || (spilled && !spill_path.empty()); }
};

}  // namespace nimbel::common
