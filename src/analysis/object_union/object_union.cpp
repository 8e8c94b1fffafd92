// The page pass: spans to layout objects, objects to their parsers, the rest to paragraphs.
#include "analysis/object_union/object_union.h"

#include <optional>
#include <utility>

#include "analysis/object_union/image_owned_ocr.h"
#include "analysis/object_union/list_marker_objects.h"
#include "analysis/object_union/object_absorption.h"
#include "analysis/object_union/reading_order.h"
#include "analysis/object_union/span_assignment.h"
#include "analysis/object_union/span_ownership.h"
#include "analysis/paragraphs/contents_page_rows.h"
#include "analysis/paragraphs/leaderless_contents_entries.h"
#include "analysis/paragraphs/wrapped_contents_entries.h"

namespace morvent::core {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::TextSpan;

bool is_table(const Object& object) {
  return object.type == ObjectType::kStandardTable || object.type == ObjectType::kUnstandardTable;
}

// Moves out of `spans` those the object owns by the ownership test; the rest keep their order.
std::vector<TextSpan> take_owned_spans(const Object& object, std::vector<TextSpan>& spans) {
  std::vector<TextSpan> owned;
  std::vector<TextSpan> kept;
  for (TextSpan& span : spans) {
    (match_horizontal_span_owner(object, span) != SpanOwnership::kNone ? owned : kept).push_back(std::move(span));
  }
  spans = std::move(kept);
  return owned;
}

std::vector<nimbel::common::Rect> valid_table_rects(const std::vector<Object>& objects) {
  std::vector<nimbel::common::Rect> rects;
  for (const Object& object : objects) {
    if (is_table(object) && object.rect.valid()) rects.push_back(object.rect);
  }
  return rects;
}

std::vector<Object> unlinked_objects(const std::vector<Object>& objects,
                                     const std::vector<std::optional<std::size_t>>& links) {
  std::vector<Object> kept;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The links run parallel to the objects, so both lists must have the same length and order.
    if (!links[i]) kept.push_back(objects[i]);
  }
  return kept;
}

bool any_link(const std::vector<std::optional<std::size_t>>& links) {
  for (const auto& link : links) {
    if (link) return true;
  }
  return false;
}

// Spans a table's parser handed back (from `first` on in `spans`) go to the later text object
// that owns them, so a refused grid reads as the paragraphs the layout found there.
void hand_back_to_text_objects(const std::vector<Object>& objects, std::size_t table, std::size_t first,
                               std::vector<TextSpan>& spans, std::vector<std::vector<TextSpan>>& owned) {
  // Ownership is tested on a filtered copy, and the index list maps a position in it back to the
  // full list: with the table at 1, a figure at 2 and a paragraph at 3, position 0 stands for
  // object 3.
  std::vector<Object> later;
  std::vector<std::size_t> index;
  // Only later objects qualify, because the page pass has already gone by the earlier ones and
  // would not parse spans added to them.
  for (std::size_t j = table + 1; j < objects.size(); ++j) {
    if (is_table(objects[j]) || objects[j].type == ObjectType::kFigure) continue;
    later.push_back(objects[j]);
    index.push_back(j);
  }
  if (later.empty() || first >= spans.size()) return;
  std::vector<TextSpan> kept;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    // Spans before the first returned one were loose already and stay so without a test.
    const std::optional<std::size_t> owner = k < first ? std::nullopt : span_owner(later, spans[k]);
    (owner ? owned[index[*owner]] : kept).push_back(std::move(spans[k]));
  }
  spans = std::move(kept);
}

}  // namespace

// Spans move from the page into one list per object, each list goes through object_analysis, and
// what is left over is processed as unmatched text. The order of steps matters: marker joining
// changes the object list, so it precedes everything indexed by it; the contents passes work on
// the page objects built before them; sorting comes last. Image layer formats on OCR pages return
// early, and there only tables may be parsed.
void ObjectUnion::object_union(std::vector<Object>& objects, ConvertType type,
                               const utils::AnalysisOptions& options, Page& page, TableRunFunction table_run,
                               TableResultFunction table_result,
                               const std::string& work_dir, const PathConsumedCallback& on_path_consumed) {
  const bool image_layer_format = type == ConvertType::kSearchablePdf || type == ConvertType::kOfd;
  if (image_layer_format && page.is_ocr_page) {
    // Recognised text over the page picture: every word keeps its own position.
    if (!options.image_layer && !options.page_image_mode) {
      for (const Object& object : objects) {
        if (!is_table(object)) continue;
        // Taking the spans out of the page list keeps a table's words from being converted a
        // second time below.
        std::vector<TextSpan> owned = take_owned_spans(object, page.spans);
        if (!owned.empty()) {
          object_analysis(object, objects, type, options, owned, page, table_run, table_result, work_dir,
                          on_path_consumed);
        }
      }
    }
    convert_spans_to_page_objects(page.spans, page);
    convert_spans_to_page_objects(page.rotated_spans, page);
    return;
  }
  // Joining removes objects and widens others, so it has to run before the links are found, whose
  // entries are positions in this list.
  if (type == ConvertType::kDocx || type == ConvertType::kPptx) join_list_marker_objects(objects, page.spans);
  const std::vector<nimbel::common::Rect> table_rects = valid_table_rects(objects);
  const std::vector<std::optional<std::size_t>> links = find_absorption_links(objects, page.spans);
  // Text inside figures leaves the page text before spans are assigned, so no overlapping
  // paragraph picks it up.
  if (options.image_backed_ocr() && !objects.empty()) {
    move_image_owned_ocr_to_overlay_fats(objects, page);
  }
  split_textspans_by_objects(any_link(links) ? unlinked_objects(objects, links) : objects, page);
  const bool docx = type == ConvertType::kDocx;
  std::vector<TextSpan> snapshot;
  // Assignment takes spans out of the page list, so the full list is copied first as a reference
  // for the unmatched text; only DOCX pages with line segments pay for the copy.
  if (docx && !page.paths.line_segments.empty()) snapshot = page.spans;
  std::vector<std::vector<TextSpan>> owned = assign_spans_to_objects(objects, links, page.spans);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The owned list is checked afresh in each round, since a table earlier in the order may have
    // handed spans to this object.
    if (objects[i].type == ObjectType::kFigure || owned[i].empty()) continue;
    const std::size_t loose = page.spans.size();
    const std::size_t placed = page.objects.size();
    object_analysis(objects[i], objects, type, options, owned[i], page, table_run, table_result, work_dir,
                    on_path_consumed);
    // No new page object means the table was refused. If the page held 5 loose spans before and 8
    // after, spans 5 to 7 came back and are offered to later objects.
    if (is_table(objects[i]) && page.objects.size() == placed) {
      hand_back_to_text_objects(objects, i, loose, page.spans, owned);
    }
  }
  process_unmatched_spans(page, page.spans, type, on_path_consumed, snapshot.empty() ? nullptr : &snapshot);
  process_other_spans(page, page.rotated_spans, on_path_consumed);
  if (docx) reattach_docx_ocr_row_fragments(page.objects, table_rects);
  if (finds_contents(type)) {
    ContentsPageRows::take_entry_rows(page);
    LeaderlessContentsEntries::take_leaderless_entries(page);
    WrappedContentsEntries::join_wrapped_entries(page);
  }
  sort_page_objects_in_reading_order(page.objects);
}

}  // namespace morvent::core
