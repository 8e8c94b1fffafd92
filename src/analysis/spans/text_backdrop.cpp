/*
 * Decides whether near-white text in a box would vanish against bare white paper. Missing
 * knowledge and a coloured paper are ruled out first, and only then are the page's images and
 * paths searched for one that meets the box.
 */
#include "analysis/spans/text_backdrop.h"

#include <algorithm>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Color;
using nimbel::common::Page;
using nimbel::common::PathObject;
using nimbel::common::Rect;

// Paper white: opaque, every channel at least 252 and the channels at most 3 apart.
constexpr int kPaperWhiteMinimum = 252;
constexpr int kPaperWhiteSpread = 3;

// 255, 253, 252 at full alpha passes, with low 252 and spread 3; a channel of 251 or any
// transparency fails.
bool is_white_paper(const Color& c) {
  const int low = std::min({c.r, c.g, c.b});
  const int high = std::max({c.r, c.g, c.b});
  return c.a >= 255 && low >= kPaperWhiteMinimum && high - low <= kPaperWhiteSpread;
}

bool any_path_under(const Rect& box, const std::vector<PathObject>& paths) {
  return std::any_of(paths.begin(), paths.end(),
                     [&box](const PathObject& path) { return box.intersect(path.bbox, 0.0f); });
}

// Only boxes are compared, so a white path or image counts as paint too.
bool is_painted_under(const Rect& box, const Page& page) {
  const bool image_under = std::any_of(
      page.images.begin(), page.images.end(),
      [&box](const nimbel::common::ImageObject& image) { return box.intersect(image.rect, 0.0f); });
  return image_under || any_path_under(box, page.paths.non_line_paths) ||
         any_path_under(box, page.paths.line_segments);
}

}  // namespace

bool TextBackdrop::bare_paper_hides_near_white_text(const Rect& box, const Page& page,
                                                    const BareBackdrop& backdrop) {
  if (!backdrop.images_extracted || page.has_too_many_paths) return false;
  // An unset paper colour skips this test and so counts as white.
  if (backdrop.paper_color && !is_white_paper(*backdrop.paper_color)) return false;
  return !is_painted_under(box, page);
}

}  // namespace morvent::utils
