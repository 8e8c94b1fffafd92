/*
 * Takes an extracted page to laid-out content: vector paths are drawn as pictures, pictures become
 * figure objects, and the layout pass arranges them before the raw spans, paths and objects are
 * freed. The steps run in a fixed order because they hand their results on through the page's
 * image and object lists. The page's layout regions are taken once and then used to draw paths and
 * to tell header and footer figures from body ones. Hooks for the output format can take over the
 * path drawing or follow a page that layout made narrower. A cancel request ends the page with its
 * own code.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/layout/pdf_layout.h"
#include "analysis/page/bookmark_targets.h"
#include "analysis/page/docx_image_label_merge.h"
#include "analysis/page/docx_lattice_row_merge.h"
#include "analysis/page/figure_placement.h"
#include "analysis/page/inline_figures.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/text_paint_order.h"
#include "analysis/paragraphs/text_parser.h"
#include "pipeline/converter.h"
#include "pipeline/ocr_source_line_registries.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/paths/path_picture_budget.h"
#include "pdf/paths/path_render.h"
#include "pdf/text/right_to_left_spans.h"

namespace morvent::common {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::ImageObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Answers of the path hooks.
constexpr int kPathsNotHandled = 0;
// An answer other than these two means the hook has dealt with the paths, so nothing more is drawn
// for them.
constexpr int kPathHookFailed = 2;
// Byte of `source_flags_a` that drops an image before it becomes a figure.
constexpr std::size_t kDropImageFlag = 2;

std::vector<Rect> figure_region_rects(const std::vector<Object>& regions) {
  std::vector<Rect> rects;
  for (const Object& region : regions) {
    if (region.type == ObjectType::kFigure && region.rect.valid()) rects.push_back(region.rect);
  }
  return rects;
}

bool contains_point(const Rect& box, float x, float y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// Tests only the centre of the box, so a picture that sticks out of the band still counts. The
// first matching region wins; null means none. The pointer refers into `regions` and is valid only
// as long as that vector is unchanged.
const Object* margin_region_at(const std::vector<Object>& regions, const Rect& box) {
  const float x = 0.5f * (box.left + box.right);
  const float y = 0.5f * (box.top + box.bottom);
  for (const Object& region : regions) {
    const bool margin = region.type == ObjectType::kHeader || region.type == ObjectType::kFooter;
    if (margin && contains_point(region.rect, x, y)) return &region;
  }
  return nullptr;
}

// True when an earlier picture (smaller tag) covers more than 80 % of the figure.
bool lies_on_earlier_picture(const std::vector<PageObject>& objects, const PageObject& figure) {
  constexpr float kCoveredShare = 0.8f;
  const float area = figure.rect.width() * figure.rect.height();
  // The last object is the figure itself and is left out, so the list must not be empty. For a 100
  // by 50 figure the shared area must exceed 4000: an overlap of 90 by 50 counts, one of 70 by 50
  // does not.
  return std::any_of(objects.begin(), objects.end() - 1, [&](const PageObject& other) {
    if (other.get_image() == nullptr || other.tag >= figure.tag || !other.rect.intersect(figure.rect, 0.0f)) {
      return false;
    }
    const Rect common = other.rect.get_intersect_rect(figure.rect);
    return common.width() * common.height() > kCoveredShare * area;
  });
}

// A figure inside a header or footer region becomes part of that band, unless it lies on an
// earlier picture.
void classify_margin_figure(std::vector<PageObject>& objects, const std::vector<Object>& regions) {
  PageObject& figure = objects.back();
  const Object* region = margin_region_at(regions, figure.rect);
  if (region == nullptr) return;
  // Written as a negation so that a NaN area also counts as none. Such a figure takes the band's
  // type without the cover test, whose share would mean nothing.
  const bool no_area = !(figure.rect.width() * figure.rect.height() > 0.0f);
  if (no_area || objects.size() < 2 || !lies_on_earlier_picture(objects, figure)) figure.type = region->type;
}

void turn_images_into_figures(Page& page, const std::vector<Object>& regions) {
  // Tag order makes the earlier pictures stand in page.objects before a later figure is tested
  // against them.
  std::sort(page.images.begin(), page.images.end(),
            [](const ImageObject& a, const ImageObject& b) { return a.tag < b.tag; });
  for (ImageObject& image : page.images) {
    if (image.source_flags_a[kDropImageFlag] != 0) continue;
    PageObject figure(ObjectType::kFigure, image.rect, 1.0f, -1);
    figure.tag = image.tag;
    // Read before the image is moved into the payload, as the rect and tag are.
    const bool page_level = image.page_level;
    figure.payload = std::make_unique<ImageObject>(std::move(image));
    page.objects.push_back(std::move(figure));
    // Expects the new figure at the back of the list. Page-level pictures keep the figure type
    // even inside a header or footer region.
    if (!page_level && !regions.empty()) classify_margin_figure(page.objects, regions);
  }
  page.images.clear();
}

void return_page_level_images(Page& page) {
  // The predicate also moves the picture out, just before its emptied object is erased. The stable
  // sort afterwards keeps pictures with equal tags in their object order.
  std::erase_if(page.objects, [&](PageObject& object) {
    ImageObject* image = object.get_image();
    if (image == nullptr || !image->page_level) return false;
    page.images.push_back(std::move(*image));
    return true;
  });
  std::stable_sort(page.images.begin(), page.images.end(),
                   [](const ImageObject& a, const ImageObject& b) { return a.tag < b.tag; });
}

// Covers the places where layout may have put an object: bands, the page's own list, fat objects
// and section columns. It must run before release_extraction_data, which empties the page's own
// list.
template <typename Visit>
void for_each_laid_out_object(Page& page, Visit visit) {
  for (auto* list : {&page.header_objects, &page.footer_objects, &page.objects}) {
    for (PageObject& object : *list) visit(object);
  }
  for (auto& fat : page.fat_objects) {
    for (PageObject& object : fat.members) visit(object);
  }
  for (auto& section : page.sections) {
    for (auto& column : section.columns) {
      for (PageObject& object : column.objects) visit(object);
    }
  }
}

// Swapping with an empty temporary gives the memory back, which clear() need not do. Bands, fat
// objects and sections are untouched, so later steps must read the content from there.
void release_extraction_data(Page& page, bool keep_page_level) {
  if (keep_page_level) {
    std::erase_if(page.images, [](const ImageObject& image) { return !image.page_level; });
    page.images.shrink_to_fit();
  } else {
    std::vector<ImageObject>().swap(page.images);
  }
  std::vector<nimbel::common::TextSpan>().swap(page.spans);
  std::vector<nimbel::common::TextSpan>().swap(page.rotated_spans);
  std::vector<nimbel::common::PathObject>().swap(page.paths.non_line_paths);
  std::vector<nimbel::common::PathObject>().swap(page.paths.line_segments);
  page.annotations = nimbel::common::CompositeStyle{};
  std::vector<PageObject>().swap(page.objects);
}

}  // namespace

bool Converter::keeps_page_level_images() const {
  if (convert_type == ConvertType::kDocx) return true;
  return convert_type == ConvertType::kXlsx && analysis_options().visual_sheet();
}

// Hands the regions over and leaves an empty list behind, so a second call for the same page
// returns nothing. An index out of range also gives an empty list.
std::vector<Object> Converter::take_layout_regions(int page_index) {
  if (page_index < 0 || static_cast<std::size_t>(page_index) >= page_layout_objects.size()) return {};
  return std::exchange(page_layout_objects[static_cast<std::size_t>(page_index)], {});
}

// The format is asked first for the whole page and then for each group; only groups it declines
// are drawn as pictures. A failed hook stops at once, and pictures already added stay on the page.
int Converter::render_page_paths(Page& page, int page_index, const std::vector<Object>& regions) {
  const int page_answer = try_handle_page_paths_for_format(page, page_index, regions);
  if (page_answer == kPathHookFailed) return base::kInternalPrecondition;
  if (page_answer != kPathsNotHandled) return base::kSuccess;
  const auto groups =
      base::PathPictureBudget::page_groups(page.paths, page.page_width * page.page_height);
  int path_index = 0;
  for (const nimbel::common::PathGroup& group : groups) {
    const int answer = try_handle_path_group_for_format(page, group, page_index, path_index, regions);
    if (answer == kPathHookFailed) return base::kInternalPrecondition;
    if (answer == kPathsNotHandled) {
      ImageObject image = base::PathPictureBudget::draw(group, base::PDFPathRender::kPathRasterSpillFactor);
      if (image.has_data()) page.images.push_back(std::move(image));
    }
    // Numbers groups by their first path, and an empty group still uses up one number: groups of
    // 3, 0 and 2 paths start at 0, 3 and 4.
    path_index += std::max(1, static_cast<int>(group.paths.size()));
  }
  return base::kSuccess;
}

void Converter::lay_out_page(Page& page, int page_index) {
  const float width_before = page.page_width;
  // The local shared pointer keeps the rects alive during layout, which gets only the raw pointer.
  const std::shared_ptr<utils::OcrInkRects> ink_rects = get_ocr_source_line_ink_rects(this);
  lay_out_page_for_format(page, ink_rects.get());
  // The writer that ties its output to source objects reads the text's paint order.
  if (needs_pdf_source_object_index()) {
    for_each_laid_out_object(page, utils::TextPaintOrder::capture_page_object_text_source_paint_order);
  }
  const float ratio = page.page_width / width_before;
  // Only a page that became narrower is reported: 600 to 300 passes on 0.5. The checks also
  // discard the infinite or NaN ratio of a zero starting width.
  if (width_before > 0.0f && std::isfinite(ratio) && ratio < 1.0f) {
    apply_page_layout_scale_for_format(page_index, ratio);
  }
}

void Converter::lay_out_page_for_format(Page& page, const utils::OcrInkRects* ink_rects) {
  core::PageLayout::process_page_layout(convert_type, page, false, ink_rects, nullptr);
}

void Converter::process_textline_layout(Page& page) {
  align_searchable_text_edges(page);
  fit_page_lines_for_format(page);
}

void Converter::fit_page_lines_for_format(Page&) {}

// Right-to-left text is ordered last, after edges and line fit are settled. process_page skips
// this whole step when `deferred` is set.
void Converter::finish_page_lines(Page& page) {
  process_textline_layout(page);
  if (options.formula || convert_type == ConvertType::kDocx) core::PDFLayout::process_formula_for_image(page);
  utils::BookmarkTargets::bind_bookmarks_for_objects(page);
  for_each_laid_out_object(page, base::order_right_to_left_text);
}

int Converter::process_page(Page& page, int position, bool deferred) {
  if (cancel_requested()) return base::kCancelled;
  log_format(kLogDebug, "Process page started. page={}", page.number);
  // `position` counts from 1, while the layout regions and the format hooks use an index from 0.
  const int index = position - 1;
  const bool docx = convert_type == ConvertType::kDocx;
  if (docx) {
    if (!backdrop_resolved) resolve_document_page_backdrop();
    drop_document_page_backdrop(page, index);
  }
  const bool keep_page_level = keeps_page_level_images();
  // Taken before any step that can fail, so a page that is cancelled or fails later has already
  // used up its regions.
  const std::vector<Object> regions = take_layout_regions(index);
  if (cancel_requested()) return base::kCancelled;
  if (convert_type != ConvertType::kSearchablePdf && options.extract_images) {
    // Must come before the pictures become figures, since drawn paths are added to page.images.
    const int code = render_page_paths(page, index, regions);
    if (code != base::kSuccess) return code;
  }
  if (docx) core::TextParser::restore_docx_generated_space_tabs(page);
  if (docx || convert_type == ConvertType::kPptx) {
    const std::vector<Rect> figures = figure_region_rects(regions);
    std::vector<nimbel::common::TextLine> lines;
    core::PDFLayout::process_fat_object(&page, &page.objects, lines,
                                        convert_type == ConvertType::kPptx || options.layout_mode == 0, 0.6f,
                                        figures.empty() ? nullptr : &figures, docx && options.layout_mode == 0);
  }
  // Runs after the fat objects are built, so these figures are not yet in the object list which
  // that step works on.
  turn_images_into_figures(page, regions);
  if (docx) {
    utils::InlineFigures::inline_page_figures(page);
    utils::FigurePlacement::assign_figure_placement_modes(page);
    utils::merge_docx_same_line_image_labels_before_layout(page);
    utils::merge_docx_lattice_rows_before_layout(page);
  }
  // Page-level pictures leave the object list before layout and so are not arranged with the
  // content, though the DOCX steps above still saw them as figures.
  if (keep_page_level) return_page_level_images(page);
  lay_out_page(page, index);
  if (docx) core::PDFLayout::adjust_fat_object_rects_with_path_frames(&page);
  if (!deferred) finish_page_lines(page);
  const bool image_layer_format = convert_type == ConvertType::kSearchablePdf || convert_type == ConvertType::kOfd;
  if (image_layer_format && options.ocr) page.page_image = ImageObject{};
  release_extraction_data(page, keep_page_level);
  // A late cancel is reported although the page is already laid out and its extraction data is
  // gone.
  return cancel_requested() ? base::kCancelled : base::kSuccess;
}

}  // namespace morvent::common
