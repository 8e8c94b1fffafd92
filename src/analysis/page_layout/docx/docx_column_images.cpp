/*
 * Takes images that stand in a column's text flow, and the captions below them, out of the column
 * and puts them into page frames. The image pass must run before the caption pass, because it
 * fills the list of image rectangles that captions are matched against. Both passes rebuild the
 * column from the objects they keep, in their old order.
 */
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::FatObject;
using nimbel::common::ImageWrapType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A caption is a short text below an image: at most this many lines, covering at least this
// share of its width over the image, its top this far below the image's bottom.
constexpr std::size_t kMaxCaptionLines = 3;
constexpr float kCaptionOverlapShare = 0.5f;
constexpr float kCaptionMinDrop = -4.0f;
constexpr float kCaptionMaxDrop = 32.0f;

// A frame whose only member is laid out against its own rectangle.
void append_own_frame(Page& page, PageObject&& object) {
  FatObject frame;
  frame.group_value = 0;
  // The rectangle is copied before the object is moved into the frame, since a moved-from object
  // must not be relied on.
  frame.rect = object.rect;
  frame.members.push_back(std::move(object));
  page.fat_objects.push_back(std::move(frame));
}

// Both limits of the drop count as inside: with the image's bottom at 300, a text top from 296 to
// 332 passes. A text spanning 100 to 200 over an image spanning 150 to 400 overlaps by 50, just
// half its own width, and passes too.
bool is_caption_of(const PageObject& object, const Rect& image) {
  const float overlap = std::min(object.rect.right, image.right) - std::max(object.rect.left, image.left);
  const float drop = object.rect.top - image.bottom;
  return overlap >= kCaptionOverlapShare * object.rect.width() && drop >= kCaptionMinDrop && drop <= kCaptionMaxDrop;
}

bool is_caption(const PageObject& object, const std::vector<Rect>& image_rects) {
  const auto* text = object.get_text();
  // A zero width would make the required overlap zero, so such a text could pass with nothing over
  // the image.
  if (text == nullptr || text->lines.size() > kMaxCaptionLines || !object.rect.valid() || object.rect.width() <= 0.0f) {
    return false;
  }
  return std::any_of(image_rects.begin(), image_rects.end(), [&](const Rect& r) { return is_caption_of(object, r); });
}

}  // namespace

void PageLayoutPasses::lift_docx_inline_images(Page& page, Column& column, std::vector<Rect>& image_rects) {
  std::vector<PageObject> kept;
  for (PageObject& object : column.objects) {
    auto* image = object.get_image();
    if (image == nullptr || image->wrap_type != ImageWrapType::kTopAndBottom) {
      kept.push_back(std::move(object));
      continue;
    }
    image->wrap_type = ImageWrapType::kInFrontOfText;
    image_rects.push_back(object.rect);
    append_own_frame(page, std::move(object));
  }
  column.objects = std::move(kept);
}

void PageLayoutPasses::lift_docx_image_captions(Page& page, Column& column, const std::vector<Rect>& image_rects) {
  std::vector<std::size_t> captions;
  for (std::size_t i = 0; i < column.objects.size(); ++i) {
    if (is_caption(column.objects[i], image_rects)) captions.push_back(i);
  }
  if (captions.empty()) return;
  // References into the column stay valid through the merge because its vector is not resized
  // until `kept` replaces it.
  PageObject& first = column.objects[captions.front()];
  auto& text = *first.get_text();
  for (auto it = captions.rbegin(); it + 1 != captions.rend(); ++it) {
    PageObject& other = column.objects[*it];
    auto& lines = other.get_text()->lines;
    text.lines.insert(text.lines.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    text.rect.union_rect(other.rect, false);
  }
  PageObject caption = std::move(first);
  std::vector<PageObject> kept;
  for (std::size_t i = 0; i < column.objects.size(); ++i) {
    if (std::find(captions.begin(), captions.end(), i) == captions.end()) kept.push_back(std::move(column.objects[i]));
  }
  column.objects = std::move(kept);
  append_own_frame(page, std::move(caption));
}

}  // namespace morvent::core
