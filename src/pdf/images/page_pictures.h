#pragma once

#include "model/geometry.h"
#include "model/image_object.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/images/image_like.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace morvent::base {

// A loaded page's pictures in paint order. A record rendered alone is drawn only when it is
// first asked for, so a caller that drops some pictures by their boxes need not draw those; the
// other pictures are drawn when they are added. Valid only while the page stays loaded.
class PagePictures {
 public:
  explicit PagePictures(engine::FPDF_PAGE page = nullptr) : page_(page) {}

  void add_pending(ImageLike like);
  void add(nimbel::common::ImageObject picture);
  void append(PagePictures other);

  std::size_t size() const { return entries_.size(); }
  // Where picture `index` lies on the page, drawn or not.
  const nimbel::common::Rect& box(std::size_t index) const;
  // Whether picture `index` paints visible ink, drawing it first if it is pending.
  bool paints(std::size_t index);
  // The same answer for a picture that is only asked about: a pending one is drawn whole only
  // when a few of its middle rows show no ink.
  bool shows_ink(std::size_t index);
  // The pictures that paint ink among `indexes` (ascending), moved out.
  std::vector<nimbel::common::ImageObject> take(const std::vector<std::size_t>& indexes);
  // Every picture that paints ink, drawn in paint order, moved out.
  std::vector<nimbel::common::ImageObject> take_all();

 private:
  struct Entry {
    ImageLike like;      // of a pending picture
    bool drawn = false;
    std::optional<nimbel::common::ImageObject> picture;  // none when it paints no ink
  };

  engine::FPDF_PAGE page_;
  std::vector<Entry> entries_;
};

}  // namespace morvent::base
