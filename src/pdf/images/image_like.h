#pragma once

#include "model/geometry.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"
#include "pdf/images/image_source_bits.h"

#include <cstdint>
#include <vector>

namespace morvent::base {

// What a collected object is drawn as.
enum class ImageLikeKind : std::uint32_t {
  kImage = 0,
  kShading = 1,
  kAdvancedPath = 2,  // a path the vector extraction cannot reproduce
  kFormGroup = 3,     // a whole form: a transparency group with images and no text
};

inline constexpr std::uint32_t kNoPaintOrder = 0xFFFFFFFF;

// One page object that reaches the output as a picture. The engine objects belong to the
// loaded page and are valid only while it stays loaded.
struct ImageLike {
  engine::FPDF_PAGEOBJECT object = nullptr;  // for a form group the form object
  TextMatrix matrix;                         // holder space to page space
  nimbel::common::Rect rect;                 // clipped box on the page, y down
  std::uint64_t walk_index = 0;
  ImageLikeKind kind = ImageLikeKind::kImage;
  bool needs_compositing = false;
  bool non_normal_blend = false;
  std::uint32_t source_id = 0;
  std::uint32_t source_kind_bit = 0;
  std::uint32_t source_flags = 0;
  bool record_matched = false;
  std::uint32_t first_paint_order = kNoPaintOrder;
  std::uint32_t last_paint_order = kNoPaintOrder;
  bool paint_order_valid = false;
  std::int32_t pixel_width = 0;  // images only, raised for tiny images
  std::int32_t pixel_height = 0;
  std::vector<engine::FPDF_PAGEOBJECT> ancestor_forms;  // outermost first
};

// Source kind bit of each kind: image 1, shading 2, advanced path 4, form group 0.
std::uint32_t source_kind_bit_of(ImageLikeKind kind);

}  // namespace morvent::base
