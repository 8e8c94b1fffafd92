/*
 * Keeps a page's pictures in one list whose entries are either pending records or finished
 * results. paints() turns the first into the second at most once and also remembers a "no ink"
 * outcome, and taking pictures out goes through it.
 */
#include "pdf/images/page_pictures.h"

#include "pdf/images/pdf_image.h"

#include <iterator>
#include <utility>

namespace morvent::base {

using nimbel::common::ImageObject;

void PagePictures::add_pending(ImageLike like) { entries_.push_back({std::move(like), false, {}}); }

void PagePictures::add(ImageObject picture) { entries_.push_back({{}, true, std::move(picture)}); }

void PagePictures::append(PagePictures other) {
  // Pending entries of `other` will be drawn from this object's page_, so both must belong to the
  // same page.
  std::move(other.entries_.begin(), other.entries_.end(), std::back_inserter(entries_));
}

const nimbel::common::Rect& PagePictures::box(std::size_t index) const {
  const Entry& entry = entries_[index];
  return entry.drawn && entry.picture ? entry.picture->rect : entry.like.rect;
}

bool PagePictures::paints(std::size_t index) {
  Entry& entry = entries_[index];
  if (!entry.drawn) {
    entry.picture = PDFImage::render_image_alone(page_, entry.like);
    entry.drawn = true;
  }
  return entry.picture.has_value();
}

bool PagePictures::shows_ink(std::size_t index) {
  const Entry& entry = entries_[index];
  // A hit leaves the entry pending, so a later take() still has to draw it.
  if (!entry.drawn && PDFImage::image_middle_shows_ink(page_, entry.like)) return true;
  return paints(index);
}

std::vector<ImageObject> PagePictures::take(const std::vector<std::size_t>& indexes) {
  std::vector<ImageObject> out;
  for (std::size_t index : indexes) {
    // Take an index only once: the optional stays engaged after its picture is moved out.
    if (paints(index)) out.push_back(std::move(*entries_[index].picture));
  }
  return out;
}

std::vector<ImageObject> PagePictures::take_all() {
  std::vector<std::size_t> indexes(entries_.size());
  for (std::size_t index = 0; index < indexes.size(); ++index) indexes[index] = index;
  return take(indexes);
}

}  // namespace morvent::base
