/*
 * Gathers the text lines and page objects that lie on an image or inside a framed path group into
 * floating frames, and appends these to page.fat_objects. PDFLayout::process_fat_object either
 * puts all lines and objects into one frame, or collects candidates and lets frame_for try each in
 * turn: region_of picks the box, and collect_members and append_contained_float_images move its
 * contents. The page, the object list and the line list are shared by all candidates, so what an
 * early one takes is gone for a later one. Taken lines and images stay in their lists with a
 * zeroed box until remove_taken runs at the end.
 */
#include "analysis/layout/floating_frames.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "analysis/layout/path_frame.h"
#include "analysis/layout/pdf_layout.h"

namespace morvent::core {
namespace {

using nimbel::common::FatObject;
using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;

// A snapshot of one image or path group: index points into page.images when is_image is set, else
// into page.path_groups. The rect is a copy, so it keeps the old box after an earlier frame has
// taken the image.
struct FloatLayoutCandidate {
  bool is_image = false;
  std::size_t index = 0;
  Rect rect;
  int32_t order_key = -1;
};

float area(const Rect& r) { return r.width() * r.height(); }

Rect grown(const Rect& r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// Falls back to the style's size when no extracted size above zero is known.
float span_size(const nimbel::common::TextSpan& span) {
  return span.extracted_font_size > 0.0f ? span.extracted_font_size : span.style.font_size;
}

// The largest span counts; a line without spans gives 0 and so passes any size test against a
// region's height.
float line_text_size(const TextLine& line) {
  float size = 0.0f;
  for (const auto& span : line.spans) size = std::max(size, span_size(span));
  return size;
}

// Objects without text give 0, so their text size never keeps them out of a region.
float object_text_size(const PageObject& object) {
  float size = 0.0f;
  if (const auto* text = object.get_text()) {
    for (const TextLine& line : text->lines) size = std::max(size, line_text_size(line));
  }
  return size;
}

// Copies the line, so the caller has to zero the original's box or the line would be used twice.
PageObject text_object_of(const TextLine& line) {
  PageObject object(ObjectType::kParagraph, line.rect, 1.0f, 1);
  auto text = std::make_unique<nimbel::common::TextObject>();
  text->lines.push_back(line);
  object.payload = std::move(text);
  return object;
}

// Moves the image into a figure object; its entry in the page list keeps the zero rect.
PageObject take_figure(ImageObject& image) {
  PageObject object(ObjectType::kFigure, image.rect, 1.0f, -1);
  object.payload = std::make_unique<ImageObject>(std::move(image));
  // The entry is not erased: the candidates' indices and the pointers into page.images have to
  // hold while frames are being built.
  image.rect = Rect{};
  return object;
}

Rect union_of(Rect start, const std::vector<PageObject>& members) {
  for (const PageObject& member : members) start.union_rect(member.rect, false);
  return start;
}

std::vector<FloatLayoutCandidate> collect_float_layout_candidates(const Page& page) {
  std::vector<FloatLayoutCandidate> candidates;
  for (std::size_t i = 0; i < page.images.size(); ++i) {
    const ImageObject& image = page.images[i];
    if (image.rect.valid() && !image.is_annotation) candidates.push_back({true, i, image.rect, image.tag});
  }
  for (std::size_t i = 0; i < page.path_groups.size(); ++i) {
    const auto& group = page.path_groups[i];
    // A group without paths gets -1 and sorts ahead of those with a key of 0 or more.
    const int32_t key = group.paths.empty() ? -1 : static_cast<int32_t>(group.paths.front().layer_index);
    if (group.bbox.valid()) candidates.push_back({false, i, group.bbox, key});
  }
  // The order decides who takes a line that two regions share: the lower key. With equal keys the
  // stable sort keeps images before path groups, each in page order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.order_key < b.order_key; });
  return candidates;
}

// Moves the objects whose centre lies in the region.
void append_header_footer_in_rect(const Rect& region, std::vector<PageObject>& from, std::vector<PageObject>& members) {
  // Edges count as inside and both lists keep their order. An object from x 90 to 130 has its
  // centre at 110, so a region ending at 100 leaves it out although it starts inside.
  std::vector<PageObject> kept;
  for (PageObject& object : from) {
    const float x = (object.rect.left + object.rect.right) / 2.0f;
    const float y = (object.rect.top + object.rect.bottom) / 2.0f;
    const bool in = x >= region.left && x <= region.right && y >= region.top && y <= region.bottom;
    (in ? members : kept).push_back(std::move(object));
  }
  from = std::move(kept);
}

// Images inside the region join the members; images crossing its edge stay anchored (and so
// does self).
void append_contained_float_images(const Rect& region, std::vector<ImageObject>& images,
                                   std::vector<PageObject>& members, ImageObject* self) {
  for (ImageObject& image : images) {
    if (&image == self || !image.rect.valid() || image.is_annotation) continue;
    const Rect& r = image.rect;
    // Another image with exactly the region's box is neither a member nor a crossing image of an
    // image candidate.
    if (self != nullptr && r == region) continue;
    if (region.contain_rect(r)) {
      members.push_back(take_figure(image));
    } else if (r.intersect(region, 0.0f)) {
      image.placement_mode = 0;
      if (self != nullptr) self->placement_mode = 0;
    }
  }
}

// The smallest layout rect around an image candidate that holds no larger candidate.
std::optional<Rect> layout_region(const FloatLayoutCandidate& candidate,
                                  const std::vector<FloatLayoutCandidate>& candidates,
                                  const std::vector<Rect>& layout_rects, float area_limit) {
  std::optional<Rect> best;
  for (const Rect& r : layout_rects) {
    if (!r.valid() || !r.contain_rect(candidate.rect) || area(r) > area_limit) continue;
    // Only a strictly larger candidate rules the rect out. For a 100 by 50 image (5000), a rect
    // that also holds one of 120 by 60 (7200) is rejected, while one of 80 by 40 (3200) does no
    // harm.
    const bool holds_larger = std::any_of(candidates.begin(), candidates.end(), [&](const auto& other) {
      return &other != &candidate && r.contain_rect(other.rect) && area(other.rect) > area(candidate.rect);
    });
    if (!holds_larger && (!best || area(r) < area(*best))) best = r;
  }
  return best;
}

// region is the box that contents are collected from; frame is the box that the finished frame's
// rect grows from, used for path groups only.
struct Region {
  Rect region;
  Rect frame;
  bool path_frame = false;
};

Region region_of(const Page& page, const FloatLayoutCandidate& candidate,
                 const std::vector<FloatLayoutCandidate>& candidates, const std::vector<Rect>* layout_rects,
                 float area_limit) {
  // The candidate's own box serves when no path frame or layout rect is found.
  Region r{candidate.rect, candidate.rect, false};
  if (!candidate.is_image) {
    const auto& group = page.path_groups[candidate.index];
    const std::optional<Rect> found = path_group_frame(group);
    // One point of slack on each side lets text touching the border pass the containment test: a
    // frame starting at 100 collects from 99. The frame itself stays ungrown.
    if (found) r = {grown(*found, 1.0f), *found, true};
  } else if (layout_rects != nullptr) {
    if (const auto region = layout_region(candidate, candidates, *layout_rects, area_limit)) r.region = *region;
  }
  return r;
}

// Lines (not yet taken) and objects inside the region, then header and footer objects centred
// in it.
std::vector<PageObject> collect_members(Page& page, std::vector<PageObject>& objects, std::vector<TextLine>& lines,
                                        const Rect& region) {
  // Objects sticking out of the region by up to this much still belong to it.
  constexpr float kObjectReach = 2.5f;
  std::vector<PageObject> members;
  const float height = region.height();
  for (TextLine& line : lines) {
    // The box alone is not enough: a line of 12 point text stays out of a region 10 points high
    // even if its box fits.
    if (line.rect.valid() && region.contain_rect(line.rect) && line_text_size(line) <= height) {
      members.push_back(text_object_of(line));
      line.rect = Rect{};
    }
  }
  Rect reach = grown(region, kObjectReach);
  // The slack does not go past the page origin: a region starting at 1 would reach to -1.5 but
  // stops at 0.
  reach.left = std::max(reach.left, 0.0f);
  reach.top = std::max(reach.top, 0.0f);
  std::vector<PageObject> kept;
  for (PageObject& object : objects) {
    // Tables stay in the object list, even when they lie wholly inside the region.
    const bool table = object.type == ObjectType::kStandardTable || object.type == ObjectType::kUnstandardTable;
    const bool in = !table && object_text_size(object) <= height && reach.contain_rect(object.rect);
    (in ? members : kept).push_back(std::move(object));
  }
  objects = std::move(kept);
  append_header_footer_in_rect(region, page.header_objects, members);
  append_header_footer_in_rect(region, page.footer_objects, members);
  return members;
}

std::optional<FatObject> frame_for(Page& page, std::vector<PageObject>& objects, std::vector<TextLine>& lines,
                                   const FloatLayoutCandidate& candidate,
                                   const std::vector<FloatLayoutCandidate>& candidates,
                                   const std::vector<Rect>* layout_rects, float area_limit) {
  const std::size_t count = candidate.is_image ? page.images.size() : page.path_groups.size();
  if (candidate.index >= count) return std::nullopt;
  ImageObject* image = candidate.is_image ? &page.images[candidate.index] : nullptr;
  // Read afresh, since an earlier candidate may have taken this image and zeroed its box;
  // candidate.rect would not show that.
  const Rect& current = image != nullptr ? image->rect : page.path_groups[candidate.index].bbox;
  if (!current.valid() || (image != nullptr && image->needs_compositing) || area(candidate.rect) > area_limit) {
    return std::nullopt;
  }
  const Region r = region_of(page, candidate, candidates, layout_rects, area_limit);
  FatObject fat;
  fat.members = collect_members(page, objects, lines, r.region);
  // Nothing has been moved in this case, so the candidate stays as it was. Contained images are
  // looked for only afterwards: they alone do not make a frame.
  if (fat.members.empty()) return std::nullopt;
  append_contained_float_images(r.region, page.images, fat.members, image);
  if (image != nullptr) {
    image->placement_mode = 0;
    fat.members.push_back(take_figure(*image));
  }
  fat.group_value = 1;
  // An image is itself among the members, so its union starts empty. A path group is not, so its
  // frame has to be the start.
  fat.rect = union_of(image != nullptr ? Rect{} : r.frame, fat.members);
  fat.second_rect = r.path_frame ? r.frame : Rect{};
  return fat;
}

// Takes lines and objects whatever their size or type; images, headers and footers stay where they
// are. The frame is added even if it has no members.
void whole_page_frame(Page& page, std::vector<PageObject>& objects, std::vector<TextLine>& lines, bool flow) {
  FatObject fat;
  for (TextLine& line : lines) {
    fat.members.push_back(text_object_of(line));
    line.rect = Rect{};
  }
  for (PageObject& object : objects) fat.members.push_back(std::move(object));
  objects.clear();
  fat.group_value = flow ? 0 : 1;
  fat.rect = union_of(Rect{}, fat.members);
  page.fat_objects.push_back(std::move(fat));
}

// Drops the images and lines taken into frames (their boxes were zeroed).
void remove_taken(Page& page, std::vector<TextLine>& lines) {
  // Erasing shifts the entries that follow, so this has to wait until no candidate index is
  // needed. Entries whose box was invalid from the start go too.
  const float low = -page.page_width;
  std::erase_if(page.images, [low](const ImageObject& image) { return !image.rect.valid(low); });
  std::erase_if(lines, [](const TextLine& line) { return !line.rect.valid(); });
}

}  // namespace

// The pointers lead into the page: objects may be inserted into the lists, but adding or removing
// sections, columns or frames can leave pointers dangling.
std::vector<std::vector<PageObject>*> flow_object_containers(Page& page) {
  std::vector<std::vector<PageObject>*> lists{&page.objects};
  for (auto& section : page.sections) {
    for (auto& column : section.columns) lists.push_back(&column.objects);
  }
  for (auto& fat : page.fat_objects) lists.push_back(&fat.members);
  return lists;
}

void PDFLayout::process_fat_object(Page* page, std::vector<PageObject>* objects, std::vector<TextLine>& lines,
                                   bool whole_page, float max_area_fraction, const std::vector<Rect>* layout_rects,
                                   bool flow) {
  if (page == nullptr || objects == nullptr) return;
  if (whole_page) {
    whole_page_frame(*page, *objects, lines, flow);
  } else {
    // The limit applies to a candidate's own box and to the layout rects around it: a 600 by 800
    // page with a fraction of 0.5 allows 240000 square units.
    const float area_limit = page->page_width * page->page_height * max_area_fraction;
    const std::vector<FloatLayoutCandidate> candidates = collect_float_layout_candidates(*page);
    std::vector<FatObject> frames;
    for (const FloatLayoutCandidate& candidate : candidates) {
      if (auto fat = frame_for(*page, *objects, lines, candidate, candidates, layout_rects, area_limit)) {
        frames.push_back(std::move(*fat));
      }
    }
    for (FatObject& fat : frames) page->fat_objects.push_back(std::move(fat));
  }
  remove_taken(*page, lines);
}

}  // namespace morvent::core
