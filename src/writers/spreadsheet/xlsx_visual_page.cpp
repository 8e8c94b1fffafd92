/*
 * Lays one page out as a block of sheet rows starting at a given row. gather_visual_objects
 * collects and orders everything drawable, the boundary builders turn those objects into column
 * and row edges, and make_visual_page then writes each object into the cells its rectangle falls
 * on. The objects are passed around as raw pointers into the page and into a VisualPageObjects
 * holder, so both must outlive the writing. A VisualPageGrid carries edges, row heights, table
 * spans and markers between the steps, which depend on their order. Captured images and markers of
 * the page are used up on the way.
 */
#include <algorithm>
#include <memory>
#include <unordered_set>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "utils/vel_cv_utils.h"
#include "writers/spreadsheet/xlsx_converter.h"
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"
#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_columns.h"
#include "writers/spreadsheet/xlsx_visual_image_merge.h"
#include "writers/spreadsheet/xlsx_visual_page_grid.h"
#include "writers/spreadsheet/xlsx_visual_rows.h"
#include "writers/spreadsheet/xlsx_visual_table_placement.h"
#include "writers/spreadsheet/xlsx_visual_text_blocks.h"
#include "writers/spreadsheet/xlsx_visual_text_placement.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// Gives null for an index outside the list, so a page without captured data is treated as having
// none. The pointer is good only while the outer vector keeps its size.
template <typename T>
T* entry_of(std::vector<T>& lists, int page_index) {
  return page_index >= 0 && page_index < static_cast<int>(lists.size())
             ? &lists[static_cast<std::size_t>(page_index)]
             : nullptr;
}

// The figure owns its own copy of the image, so the source list may be cleared afterwards. The tag
// is copied too because sort_visual_objects orders by it first.
PageObject figure_of(const ImageObject& image) {
  PageObject figure(nimbel::common::ObjectType::kFigure, image.rect, image.confidence, image.num);
  figure.payload = std::make_unique<ImageObject>(image);
  figure.tag = image.tag;
  return figure;
}

// Appends figures of the images with a valid rectangle to `owned`, whose pointers must stay.
void add_figures(const std::vector<ImageObject>& images, std::vector<PageObject>& owned) {
  for (const ImageObject& image : images) {
    if (image.rect.valid()) owned.push_back(figure_of(image));
  }
}

// Takes addresses of vector elements, so `owned` must not grow after this call.
void append_pointers(std::vector<PageObject>& owned, std::vector<PageObject*>& objects) {
  for (PageObject& object : owned) objects.push_back(&object);
}

// Stacking order first; then objects whose tops lie within 1 pt of the first top of their run
// left to right, runs top to bottom.
void sort_visual_objects(std::vector<PageObject*>& objects) {
  constexpr float kSameTop = 1.0f;
  // A comparison with a 1 pt tolerance would not be transitive, so tops are sorted exactly first
  // and grouped into runs afterwards. Tops 10, 10.6 and 11.2 give a run of the first two; 11.2
  // lies 1.2 below the run's first top and starts the next run.
  std::stable_sort(objects.begin(), objects.end(), [](const PageObject* a, const PageObject* b) {
    if (a->tag != b->tag) return a->tag < b->tag;
    return a->rect.top < b->rect.top;
  });
  for (auto run = objects.begin(); run != objects.end();) {
    auto end = run + 1;
    while (end != objects.end() && (*end)->tag == (*run)->tag &&
           (*end)->rect.top - (*run)->rect.top <= kSameTop) {
      ++end;
    }
    std::stable_sort(run, end, [](const PageObject* a, const PageObject* b) {
      return a->rect.left < b->rect.left;
    });
    run = end;
  }
}

// Drops a first or last interval that the range only grazes: less than 3.5 pt of it and less
// than a fifth of the interval.
std::pair<int, int> trim_weak_ends(const std::vector<float>& list, std::pair<int, int> span,
                                   float low, float high) {
  constexpr float kWeakOverlap = 3.5f;
  constexpr float kWeakShare = 0.2f;
  // Both limits must hold. A range ending at 103 covers 3 pt of interval 100 to 120, under 3.5 and
  // under a fifth (4), so that interval is dropped; of interval 100 to 110 the same 3 pt exceed a
  // fifth (2), and it stays.
  const auto weak = [&](int k) {
    const float a = list[static_cast<std::size_t>(k)];
    const float b = list[static_cast<std::size_t>(k) + 1];
    const float overlap = std::min(b, high) - std::max(a, low);
    const float size = b - a;
    return overlap < kWeakOverlap && (!(size > 0.0f) || overlap < kWeakShare * size);
  };
  if (list.size() < 2) return span;
  // The first < second tests leave at least one interval, so a thin background still paints
  // something. The second test sees the first index already moved.
  if (span.first < span.second && weak(span.first)) ++span.first;
  if (span.first < span.second && weak(span.second)) --span.second;
  return span;
}

void paint_backgrounds(VisualPageGrid& grid) {
  for (const VisualBackground& background : grid.backgrounds) {
    const Rect& r = background.rect;
    const auto rows = trim_weak_ends(
        grid.rows, VisualBoundaries::covering_boundary_span_for(grid.rows, r.top, r.bottom), r.top,
        r.bottom);
    const auto cols = trim_weak_ends(
        grid.columns, VisualBoundaries::covering_boundary_span_for(grid.columns, r.left, r.right),
        r.left, r.right);
    // Row indexes are relative to the page and need start_row added; column indexes are sheet
    // columns already.
    grid.writer.SetRangeBackground(grid.start_row + rows.first, grid.start_row + rows.second,
                                   cols.first, cols.second, background.color);
  }
}

// Also fills row_heights, one entry per page row, which ensure_rows_height reads and grows. It
// therefore has to run before the texts are written, and once per grid, since it appends.
void set_grid_sizes(VisualPageGrid& grid) {
  for (std::size_t i = 1; i < grid.columns.size(); ++i) {
    grid.writer.SetColWidth(static_cast<int>(i) - 1,
                            std::max(grid.columns[i] - grid.columns[i - 1], 1.0f));
  }
  for (std::size_t i = 1; i < grid.rows.size(); ++i) {
    const float height = std::max(grid.rows[i] - grid.rows[i - 1], 1.0f);
    grid.row_heights.push_back(height);
    grid.writer.SetRowHeight(grid.start_row + static_cast<int>(i) - 1, height);
  }
}

void add_table_spans(VisualPageGrid& grid, const std::vector<PageObject*>& objects) {
  for (const PageObject* object : objects) {
    if (object->get_table() == nullptr || !object->rect.valid()) continue;
    const Rect& r = object->rect;
    const auto [first_row, last_row] = VisualBoundaries::boundary_span_for(grid.rows, r.top, r.bottom);
    const auto [first_col, last_col] =
        VisualBoundaries::boundary_span_for(grid.columns, r.left, r.right);
    grid.table_spans.push_back({first_row, last_row, first_col, last_col});
  }
}

// Flattens the blocks into one set, used both when row texts are joined and when a member's
// alignment is forced to left.
std::unordered_set<const PageObject*> stable_block_members(const std::vector<PageObject*>& objects,
                                                           const Rect& page) {
  std::unordered_set<const PageObject*> members;
  for (const StableVisualTextBlock& block :
       VisualTextBlocks::build_stable_visual_text_blocks(objects, page)) {
    members.insert(block.members.begin(), block.members.end());
  }
  return members;
}

// Tells by address whether an object is stored in `owned`. The empty case is tested first because
// such a vector may have no storage to compare with.
bool owns(const std::vector<PageObject>& owned, const PageObject* object) {
  return !owned.empty() && object >= owned.data() && object < owned.data() + owned.size();
}

// Rows from the object's row band, columns from its own rectangle; first ones at least 0.
VisualCellSpan visual_cell_span(const VisualPageGrid& grid, const PageObject& object,
                                const Rect& rect) {
  // Single-line texts of one band get the same vertical box here and so the same row. In a band
  // from 100 to 114, texts centred at 105 and 109 are both looked up at 107, even if a boundary
  // runs between them.
  const Rect snapped = VisualRows::snap_to_text_row_band(object, rect, grid.band_rects);
  const auto [first_row, last_row] = VisualRows::visual_row_span_for(object, snapped, grid.rows);
  const auto [first_col, last_col] =
      VisualBoundaries::boundary_span_for(grid.columns, rect.left, rect.right);
  return {std::max(first_row, 0), last_row, std::max(first_col, 0), last_col};
}

}  // namespace

bool Xlsx::use_visual_layout() const {
  return options.sheet_visual_layout && !options.sheet_csv &&
         (options.sheet_mode == kSheetPerPage || options.sheet_mode == kSheetPerDocument);
}

bool Xlsx::use_visual_document_layout() const {
  return use_visual_layout() && options.sheet_mode == kSheetPerDocument;
}

// Prefers the raster stored for the page: three channels are returned as they are, four lose their
// alpha channel. An index out of range or another channel count falls back to an image obtained
// from the page itself.
cv::Mat Xlsx::visual_page_raster(const Page& page, int page_index) const {
  if (page_index >= 0 && page_index < static_cast<int>(page_rasters.size())) {
    const cv::Mat view =
        utils::VelCVUtils::image_object_to_mat_view(page_rasters[static_cast<std::size_t>(page_index)]);
    if (view.channels() == 3) return view;
    if (view.channels() == 4) {
      cv::Mat bgr;
      cv::cvtColor(view, bgr, cv::COLOR_BGRA2BGR);
      return bgr;
    }
  }
  return VisualBackgrounds::get_visual_page_image(page);
}

// Writes one entry per row downwards in a single column. It moves the converter's shared
// current_row, which ends one past the last entry written; objects that are neither catalogue nor
// list write nothing.
void Xlsx::write_visual_entries(const PageObject& object, int row, int col) {
  current_row = row;
  current_col = col;
  const auto write = [&](const TextObject& text) {
    xlsx->AppendParagraph(current_row++, current_col, text, nullptr, nullptr, false, 0);
  };
  if (const nimbel::common::CatalogueObject* catalogue = object.get_catalogue()) {
    for (const auto& entry : catalogue->entries) write(entry.text);
  } else if (const nimbel::common::ListObject* list = object.get_list()) {
    for (const TextObject& item : list->item_objects) write(item);
  }
}

std::vector<PageObject*> Xlsx::gather_visual_objects(Page& page, int page_index,
                                                    VisualPageObjects& owned) {
  const Rect page_rect{0.0f, 0.0f, page.page_width, page.page_height};
  std::vector<PageObject*> objects = VisualColumns::collect_visual_objects(page);
  add_figures(page.images, owned.page_figures);
  append_pointers(owned.page_figures, objects);
  // Runs before the captured figures are added, so only the objects collected so far and the
  // page's own images take part in merging.
  VisualImageMerge::merge_overlapping_images(
      objects, page_rect, [&] { return visual_page_raster(page, page_index); });
  // Released only after the merge, whose callback reads this raster through visual_page_raster.
  if (ImageObject* raster = entry_of(page_rasters, page_index)) *raster = ImageObject();
  for (auto* images : {entry_of(line_art_images, page_index), entry_of(path_group_images, page_index)}) {
    if (images == nullptr) continue;
    add_figures(*images, owned.captured_figures);
    images->clear();
  }
  // Pointers are taken once both captured lists are in, because adding the second list could move
  // the figures of the first.
  append_pointers(owned.captured_figures, objects);
  VisualColumns::expand_visual_catalogue_objects(objects, owned.expanded);
  // Sorting comes last so that images, captured figures and expanded entries all find their place
  // by tag and position.
  sort_visual_objects(objects);
  return objects;
}

unsigned int Xlsx::make_visual_page(Page& page, int page_index, int start_row,
                                    const std::vector<float>* document_x_boundaries) {
  const Rect page_rect{0.0f, 0.0f, page.page_width, page.page_height};
  // Declared before `objects` and kept to the end of the function, since many of those pointers
  // lead into its vectors.
  VisualPageObjects owned;
  const std::vector<PageObject*> objects = gather_visual_objects(page, page_index, owned);
  VisualPageGrid grid(*xlsx, start_row);
  // Placements are keyed by the address of a marker, so the list is moved into the grid before
  // anything refers to it and must not be resized afterwards.
  if (auto* markers = entry_of(text_markers, page_index)) {
    grid.markers = std::move(*markers);
    markers->clear();
  }
  if (objects.empty() || !page_rect.valid()) return 0;

  std::unordered_set<const PageObject*> covered;
  // Fills `covered` with objects that are then left out of both the row boundaries and the write
  // loop.
  grid.backgrounds = VisualBackgrounds::collect_visual_backgrounds(
      page, objects, entry_of(captured_paths, page_index), entry_of(captured_fills, page_index),
      &covered);
  grid.columns = VisualColumns::build_visual_page_x_boundaries(page, objects, grid.backgrounds,
                                                               !owned.expanded.empty());
  VisualRowLayout rows =
      VisualRows::build_visual_row_boundaries(objects, covered, grid.backgrounds, page_rect);
  grid.rows = std::move(rows.rows);
  grid.band_rects = std::move(rows.band_rects);
  // Shared boundaries replace the page's own before any span is computed, so joins, tables and
  // texts all use the same columns. Fewer than two boundaries would form no column and are
  // ignored.
  if (document_x_boundaries != nullptr && document_x_boundaries->size() >= 2) {
    grid.columns = *document_x_boundaries;
  }
  // The last column index is two below the boundary count: five boundaries make columns 0 to 3.
  // With no boundaries the value is negative and max_col stays as it was.
  max_col = std::max(max_col, static_cast<int>(grid.columns.size()) - 2);

  const std::unordered_set<const PageObject*> block_members =
      stable_block_members(objects, page_rect);
  // The result is indexed in step with `objects`, so that list must keep its order and length
  // until the write loop is done.
  const VisualJoinedTexts joined =
      VisualTextPlacement::join_row_texts(objects, owned.expanded, block_members, grid);
  add_table_spans(grid, objects);
  set_grid_sizes(grid);
  paint_backgrounds(grid);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& object = *objects[i];
    if (joined.merged_away[i] || !object.rect.valid() || covered.contains(&object)) continue;
    // A joined text takes precedence over the object's own. Otherwise the text is copied, so
    // forcing the alignment below leaves the page model unchanged.
    std::optional<TextObject> text = joined.merged[i];
    if (!text && object.get_text() != nullptr) {
      text = *object.get_text();
      if (block_members.contains(&object)) {
        text->horizontal_alignment = nimbel::common::AlignmentType::kLeft;
      }
    }
    const Rect rect = joined.merged[i] ? joined.merged[i]->rect : object.rect;
    const VisualCellSpan span = visual_cell_span(grid, object, rect);
    if (const nimbel::common::TableObject* table = object.get_table()) {
      VisualTableWriter::write_table(grid, *table, span.first_row, span.first_col);
    } else if (text) {
      VisualTextPlacement::write_text(grid, *text, rect, span, owns(owned.expanded, &object));
    } else if (object.get_catalogue() != nullptr || object.get_list() != nullptr) {
      write_visual_entries(object, start_row + span.first_row, span.first_col);
    } else if (const ImageObject* image = object.get_image()) {
      VisualTextPlacement::write_image(grid, *image);
    }
  }
  // Comes after the loop because a marker's place is known only once a text has claimed it.
  VisualTextPlacement::write_marker_images(grid);
  // n boundaries enclose n - 1 rows; fewer than two count as no rows.
  return grid.rows.size() >= 2 ? static_cast<unsigned int>(grid.rows.size() - 1) : 0u;
}

}  // namespace morvent::conversion::xlsx
