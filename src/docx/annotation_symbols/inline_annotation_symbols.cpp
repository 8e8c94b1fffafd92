/*
 * Turns annotation images that sit over a placeholder character into pictures inside the text
 * line. Pointers to the pictures and texts are gathered once; each picture is then matched by
 * geometry and cropped in a copy, and that copy joins the text's image list while the run holding
 * the placeholder is swapped for replacement runs. The originals are erased only after the last
 * picture, because the gathered pointers and the set of moved addresses refer to elements of the
 * page's own vectors. Spacers come last, when the runs of every line are final.
 */
#include "docx/annotation_symbols/inline_annotation_symbols.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "docx/annotation_symbols/annotation_placeholders.h"
#include "docx/annotation_symbols/annotation_symbol_runs.h"
#include "docx/annotation_symbols/annotation_symbol_spacers.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using utils::VelCVUtils;

// Image-to-character size ratios a symbol may have, and the share of the character it covers.
constexpr float kMinSizeRatio = 0.65f;
// Applies to the whole image, which may carry transparent margins, so it is looser than the ink
// limit: 16 points over a 10 point character gives 1.6 and passes here.
constexpr float kMaxSizeRatio = 1.8f;
// Checked only after a real crop. An image without alpha, or whose ink spans its full width and
// height, is held to kMaxSizeRatio alone.
constexpr float kMaxInkRatio = 1.35f;
constexpr float kMinCover = 0.8f;

void add_target(TextObject& text, std::vector<ImageObject>& images, std::vector<DocxAnnotationTextTarget>& targets) {
  targets.push_back({&text, &images});
}

void collect_object_targets(PageObject& object, std::vector<DocxAnnotationTextTarget>& targets) {
  if (TextObject* text = object.get_text()) {
    add_target(*text, text->images, targets);
  } else if (auto* list = object.get_list()) {
    // All texts of the list share this vector, so an index given to a marker's or item's run
    // counts in the same sequence as the heading's.
    std::vector<ImageObject>& images = list->body.images;
    add_target(list->body, images, targets);
    for (TextObject& marker : list->marker_objects) add_target(marker, images, targets);
    for (TextObject& item : list->item_objects) add_target(item, images, targets);
    for (auto& group : list->item_groups) {
      for (TextObject& nested : group) add_target(nested, images, targets);
    }
  } else if (auto* catalogue = object.get_catalogue()) {
    add_target(catalogue->heading, catalogue->heading.images, targets);
    for (auto& entry : catalogue->entries) add_target(entry.text, entry.text.images, targets);
  } else if (auto* table = object.get_table()) {
    add_target(table->caption, table->caption.images, targets);
    for (auto& row : table->cell_texts) {
      for (TextObject& cell : row) add_target(cell, cell.images, targets);
    }
  }
}

std::vector<DocxAnnotationTextTarget> page_targets(Page& page) {
  std::vector<DocxAnnotationTextTarget> targets;
  collect_docx_annotation_text_targets(page.objects, targets);
  for (auto& group : page.fat_objects) collect_docx_annotation_text_targets(group.members, targets);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) collect_docx_annotation_text_targets(column.objects, targets);
  }
  return targets;
}

float area(const Rect& box) { return box.width() * box.height(); }

// The lower bound is shared and only the upper one varies. The denominator is a side of a
// character box whose area covers_placeholder has already found positive, so it is not zero.
bool ratio_within(float numerator, float denominator, float high) {
  const float ratio = numerator / denominator;
  return ratio >= kMinSizeRatio && ratio <= high;
}

bool sizes_match(const Rect& image, const Rect& glyph, float high) {
  return ratio_within(image.width(), glyph.width(), high) && ratio_within(image.height(), glyph.height(), high);
}

// Line breaks are excluded by hand, so a placeholder followed by nothing but a line end does not
// count as having text after it.
bool is_following_text(const Char& c) {
  return is_annotation_visible(c.code_point) && c.code_point != '\n' && c.code_point != '\r';
}

bool text_follows(const TextLine& line, std::size_t run, std::size_t index) {
  for (std::size_t r = run; r < line.spans.size(); ++r) {
    const std::vector<Char>& chars = line.spans[r].chars;
    // Only the placeholder's own run starts past the placeholder; later runs are read from their
    // first character.
    for (std::size_t i = r == run ? index + 1 : 0; i < chars.size(); ++i) {
      if (is_following_text(chars[i])) return true;
    }
  }
  return false;
}

bool covers_placeholder(const ImageObject& image, const TextLine& line, std::size_t run, std::size_t index) {
  const Char& c = line.spans[run].chars[index];
  // This must precede the ratio test, which divides by the box's sides. The negated comparison
  // also rejects an area that is not a number.
  if (!is_annotation_placeholder(c.code_point) || !c.box.valid() || !(area(c.box) > 0.0f)) return false;
  if (!sizes_match(image.rect, c.box, kMaxSizeRatio)) return false;
  // Overlap is a separate demand from size: a 7 by 10 image inside a 10 by 10 character passes the
  // ratio test with 0.7, but covers 70 of 100 where 80 are needed.
  if (area(image.rect.get_intersect_rect(c.box)) < kMinCover * area(c.box)) return false;
  return text_span_has_unique_annotation_placeholder(line.spans[run], index) && text_follows(line, run, index);
}

// Holds for one move only: replacing a run shifts the run numbers behind it, so each picture gets
// a freshly searched site.
struct SymbolSite {
  std::size_t target = 0;
  TextLine* line = nullptr;
  std::size_t run = 0;
  std::size_t index = 0;
};

// The one placeholder the image covers; none when it covers none or several.
std::optional<SymbolSite> unique_site(const ImageObject& image, std::vector<DocxAnnotationTextTarget>& targets) {
  std::optional<SymbolSite> found;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    for (TextLine& line : targets[t].text->lines) {
      for (std::size_t r = 0; r < line.spans.size(); ++r) {
        for (std::size_t i = 0; i < line.spans[r].chars.size(); ++i) {
          if (!covers_placeholder(image, line, r, i)) continue;
          // A second match makes the choice ambiguous, so the search ends at once and the picture
          // stays where it was.
          if (found) return std::nullopt;
          found = SymbolSite{t, &line, r, i};
        }
      }
    }
  }
  return found;
}

// Crops the image to its ink when that fits the placeholder; false when the image has no ink
// or its ink does not fit. An image without alpha is taken as it is.
bool crop_to_ink(ImageObject& image, const Rect& glyph) {
  const cv::Mat pixels = VelCVUtils::image_object_to_mat_view(image);
  if (pixels.empty() || pixels.channels() < 4) return true;
  cv::Mat alpha;
  // Any alpha above zero counts as ink, however faint, so a soft edge widens the box found below.
  cv::extractChannel(pixels, alpha, 3);
  std::vector<cv::Point> inked;
  cv::findNonZero(alpha, inked);
  if (inked.empty()) return false;
  const cv::Rect box = cv::boundingRect(inked);
  if (box.width == pixels.cols && box.height == pixels.rows) return true;
  const Rect& r = image.rect;
  // Pixel offsets become page units. With 100 pixels across 20 points sx is 0.2, so ink from pixel
  // 10 and 50 pixels wide runs from left + 2 to left + 12.
  const float sx = r.width() / static_cast<float>(pixels.cols);
  const float sy = r.height() / static_cast<float>(pixels.rows);
  const Rect ink{r.left + static_cast<float>(box.x) * sx, r.top + static_cast<float>(box.y) * sy,
                 r.left + static_cast<float>(box.x + box.width) * sx, r.top + static_cast<float>(box.y + box.height) * sy};
  if (!r.valid() || !ink.valid() || !glyph.valid()) return false;
  // Measured against the smaller area, so ink smaller than the character can still pass: 8 by 8
  // ink over a 10 by 10 character needs an overlap of 51.2, not 80.
  if (area(ink.get_intersect_rect(glyph)) < kMinCover * std::min(area(ink), area(glyph))) return false;
  if (!sizes_match(ink, glyph, kMaxInkRatio)) return false;
  // The clone gives the crop pixels of its own, apart from the image that this call rewrites.
  return VelCVUtils::mat_to_image_object(pixels(box).clone(), image, ink);
}

// The image as a picture riding in its text line.
void make_inline(ImageObject& image) {
  image.is_annotation = false;
  image.wrap_type = nimbel::common::ImageWrapType::kInline;
  image.placement_mode = 2;
}

// Moves the image into the site's line; false (page unchanged) when it does not fit there.
bool move_into_text(const ImageObject& source, const SymbolSite& site, const DocxAnnotationTextTarget& target,
                    font::FontAdjuster& adjuster, bool& text_after) {
  ImageObject image = source;
  TextLine& line = *site.line;
  const TextSpan& run = line.spans[site.run];
  if (!crop_to_ink(image, run.chars[site.index].box)) return false;
  // Looks only at the rest of this run, whereas text_follows also reads later runs. A symbol that
  // ends its run can thus be moved without asking for spacers. It has to be read before the run is
  // erased below.
  text_after = std::any_of(run.chars.begin() + static_cast<std::ptrdiff_t>(site.index) + 1, run.chars.end(),
                           [](const Char& c) { return is_annotation_visible(c.code_point); });
  // The size before the push is the slot the picture will take, so nothing may be added to the
  // list between here and push_back.
  const auto index = static_cast<int32_t>(target.images->size());
  std::optional<std::vector<TextSpan>> runs =
      annotation_symbol_replacement_runs(line, site.run, site.index, image.rect, index, adjuster);
  if (!runs) return false;
  make_inline(image);
  target.images->push_back(std::move(image));
  // Erase returns the place of the next run, and inserting there keeps the order: in A B C, the
  // replacements of B land between A and C.
  const auto at = line.spans.erase(line.spans.begin() + static_cast<std::ptrdiff_t>(site.run));
  line.spans.insert(at, std::make_move_iterator(runs->begin()), std::make_move_iterator(runs->end()));
  return true;
}

// Passes whole vectors rather than objects, so a visitor can also erase from them.
template <typename Visit>
void for_each_laid_out_list(Page& page, Visit visit) {
  visit(page.objects);
  for (auto& group : page.fat_objects) visit(group.members);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) visit(column.objects);
  }
}

ImageObject* annotation_figure(const PageObject& object) {
  ImageObject* image = object.type == nimbel::common::ObjectType::kFigure ? object.get_image() : nullptr;
  return image != nullptr && image->is_annotation ? image : nullptr;
}

// The annotation appearances of the page in order: its own images, then those the layout made
// figures of, in the order of the texts.
std::vector<ImageObject*> annotation_pictures(Page& page) {
  std::vector<ImageObject*> pictures;
  for (ImageObject& image : page.images) {
    if (image.is_annotation) pictures.push_back(&image);
  }
  for_each_laid_out_list(page, [&pictures](std::vector<PageObject>& objects) {
    for (const PageObject& object : objects) {
      if (ImageObject* image = annotation_figure(object)) pictures.push_back(image);
    }
  });
  return pictures;
}

void remove_moved_pictures(Page& page, const std::unordered_set<const ImageObject*>& moved) {
  if (moved.empty()) return;
  // Matching by address works while erasing, since each element is tested at its original place
  // before it is shifted down.
  std::erase_if(page.images, [&moved](const ImageObject& image) { return moved.contains(&image); });
  for_each_laid_out_list(page, [&moved](std::vector<PageObject>& objects) {
    // Objects that are not annotation figures give null here, which the set never holds, so they
    // are kept.
    std::erase_if(objects, [&moved](const PageObject& object) { return moved.contains(annotation_figure(object)); });
  });
}

}  // namespace

void collect_docx_annotation_text_targets(std::vector<PageObject>& objects, std::vector<DocxAnnotationTextTarget>& targets) {
  for (PageObject& object : objects) collect_object_targets(object, targets);
}

void inline_docx_annotation_symbol_controls(Page& page, font::FontAdjuster& adjuster) {
  const std::vector<ImageObject*> pictures = annotation_pictures(page);
  if (pictures.empty()) return;
  std::vector<DocxAnnotationTextTarget> targets = page_targets(page);
  std::unordered_set<const ImageObject*> moved;
  std::vector<TextLine*> lines_with_text_after;
  for (ImageObject* image : pictures) {
    const std::optional<SymbolSite> site = image->rect.valid() ? unique_site(*image, targets) : std::nullopt;
    bool text_after = false;
    if (!site || !move_into_text(*image, *site, targets[site->target], adjuster, text_after)) continue;
    moved.insert(image);
    // Two symbols may land in one line, and the line must still get its spacers only once.
    if (text_after && std::find(lines_with_text_after.begin(), lines_with_text_after.end(), site->line) ==
                          lines_with_text_after.end()) {
      lines_with_text_after.push_back(site->line);
    }
  }
  // The targets are not used past this point, since erasing figures shifts the objects they point
  // into.
  remove_moved_pictures(page, moved);
  for (TextLine* line : lines_with_text_after) insert_annotation_symbol_spacers(*line);
}

}  // namespace morvent::core
