// One layout object with the spans it owns: lines built, decorated and cleaned, then handed to
// the parser that builds its page objects.
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "analysis/lines/line_cleanup.h"
#include "analysis/lines/object_lines.h"
#include "analysis/lists/list_marker_basics.h"
#include "analysis/lists/list_numbering.h"
#include "analysis/lists/list_parser.h"
#include "analysis/merging/visual_line.h"
#include "analysis/object_union/detected_list_items.h"
#include "analysis/object_union/hanging_indent_entries.h"
#include "analysis/object_union/line_decoration.h"
#include "analysis/object_union/line_paragraphs.h"
#include "analysis/object_union/margin_line_numbers.h"
#include "analysis/object_union/object_union.h"
#include "analysis/object_union/side_note_column.h"
#include "analysis/object_union/visual_row_merge.h"
#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/text_parser.h"
#include "analysis/spans/path_bullet_markers.h"
#include "analysis/tables/table_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

bool is_table(ObjectType type) { return type == ObjectType::kStandardTable || type == ObjectType::kUnstandardTable; }

bool takes_lists(ConvertType type) { return type == ConvertType::kDocx || type == ConvertType::kPptx; }

// Types whose text returns to the page when no parser took a block of three or more lines.
bool returns_unparsed_text(ObjectType type) {
  return type == ObjectType::kCatalogue || type == ObjectType::kOrderedList || type == ObjectType::kUnorderedList ||
         type == ObjectType::kCode || type == ObjectType::kAlgorithm;
}

// Searchable PDF and OFD over the page picture: the object's text as one plain paragraph.
void parse_plain_text(const Object& object, std::vector<TextSpan>& spans, Page& page,
                      const PathConsumedCallback& on_path_consumed) {
  std::vector<TextLine> lines = utils::ObjectLines::merge_pdf_spans_to_text_lines_by_object(spans, false);
  match_page_decorations(lines, page, on_path_consumed);
  apply_page_shapes(lines, page);
  utils::LineCleanup::clean_up_textline(lines, false, true, false);
  TextParser::parse(object, page, lines);
}

// The object's lines, decorated by the page's rules, drawn bullets (DOCX) and shapes, cleaned;
// overlapping lines of one visual row are joined.
std::vector<TextLine> object_lines(std::vector<TextSpan>& spans, Page& page, bool docx,
                                   const PathConsumedCallback& on_path_consumed) {
  std::vector<TextLine> lines = utils::ObjectLines::merge_pdf_spans_to_text_lines_by_object(spans, docx);
  match_page_decorations(lines, page, on_path_consumed);
  if (docx) utils::PathBulletMarkers::adopt_path_bullet_markers(lines, page.paths.non_line_paths, on_path_consumed);
  apply_page_shapes(lines, page);
  utils::LineCleanup::clean_up_textline(lines, false, true, docx);
  if (merge_overlapping_same_visual_text_lines(lines)) utils::LineCleanup::clean_up_textline(lines, false, true, docx);
  return lines;
}

Rect spans_box(const std::vector<TextSpan>& spans) {
  Rect box;
  for (const TextSpan& span : spans) box.union_rect(span.rect, false);
  return box;
}

// Numbered lines of legal or source text: every line is a paragraph of its own.
bool split_margin_numbered_lines(const Object& object, Page& page, std::vector<TextLine>& lines) {
  if (!try_split_margin_line_numbers(lines, nullptr, nullptr)) return false;
  for (TextLine& line : lines) line.line_end_flag = 1;
  emit_text_lines_per_paragraph(object, page, std::move(lines), ObjectType::kParagraph);
  return true;
}

// Lines sharing the first visual row are separate texts: one paragraph each.
void parse_side_by_side(Page& page, std::vector<TextLine>& lines) {
  for (TextLine& line : lines) {
    const Object single(ObjectType::kParagraph, line.rect, 1.0f, -1);
    std::vector<TextLine> one;
    one.push_back(std::move(line));
    TextParser::parse(single, page, one);
  }
  lines.clear();
}

Rect lines_box(std::vector<TextLine>::const_iterator first, std::vector<TextLine>::const_iterator last) {
  Rect box;
  for (auto it = first; it != last; ++it) box.union_rect(it->rect, false);
  return box;
}

// Lines headed by at least two different symbol markers: every marker starts a list or a paragraph.
bool split_symbol_headed_entries(const Object& object, Page& page, std::vector<TextLine>& lines) {
  if (lines.size() < 2) return false;
  std::vector<bool> starts(lines.size(), false);
  std::set<std::string> tokens;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string token = utils::DetectSymbolHeadedListMarkerToken(lines[i].get_text());
    if (token.empty()) continue;
    tokens.insert(token);
    starts[i] = true;
  }
  if (tokens.size() < 2) return false;
  std::size_t begin = 0;
  for (std::size_t end = 1; end <= lines.size(); ++end) {
    if (end < lines.size() && !starts[end]) continue;
    Object group = object;
    group.rect = lines_box(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                           lines.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<TextLine> members(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(begin)),
                                  std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(end)));
    if (!ListParser::parse(group, page, members)) TextParser::parse(group, page, members);
    begin = end;
  }
  lines.clear();
  return true;
}

// No parser took the lines: a long list-like block returns its spans to the page text, a block
// set at tab stops gives a paragraph per line, anything else one paragraph.
void parse_fallback(const Object& object, ConvertType type, Page& page, std::vector<TextLine>& lines) {
  if (lines.size() >= 3 && returns_unparsed_text(object.type)) {
    for (TextLine& line : lines) std::move(line.spans.begin(), line.spans.end(), std::back_inserter(page.spans));
    lines.clear();
    return;
  }
  if (takes_lists(type) && lines.size() >= 2 && utils::lineHasTabPositionedGap(lines.front(), nullptr)) {
    emit_text_lines_per_paragraph(object, page, std::move(lines), ObjectType::kUnknown);
    return;
  }
  TextParser::parse(object, page, lines);
}

}  // namespace

bool ObjectUnion::finds_contents(ConvertType type) {
  return type == ConvertType::kDocx || type == ConvertType::kMarkdown || type == ConvertType::kText ||
         type == ConvertType::kHtml || type == ConvertType::kJson;
}

void ObjectUnion::object_analysis(const Object& object, const std::vector<Object>& objects, ConvertType type,
                                  const utils::AnalysisOptions& options, std::vector<TextSpan>& spans, Page& page,
                                  TableRunFunction table_run, TableResultFunction table_result,
                                  const std::string& work_dir, const PathConsumedCallback& on_path_consumed) {
  const bool image_layer_format = type == ConvertType::kSearchablePdf || type == ConvertType::kOfd;
  if (image_layer_format && options.image_backed_pages()) {
    parse_plain_text(object, spans, page, on_path_consumed);
    return;
  }
  if (is_table(object.type)) {
    TableParser::parse(object, options, page, spans, table_run, table_result, work_dir, &objects, on_path_consumed);
    return;
  }
  const bool docx = type == ConvertType::kDocx;
  std::vector<TextSpan> main_spans;
  std::vector<TextSpan> side_spans;
  if (docx && partition_docx_ocr_side_note_column(object, spans, &main_spans, &side_spans)) {
    for (std::vector<TextSpan>* part : {&main_spans, &side_spans}) {
      Object part_object = object;
      part_object.rect = spans_box(*part);
      object_analysis(part_object, objects, ConvertType::kDocx, options, *part, page, table_run, table_result,
                      work_dir, on_path_consumed);
    }
    return;
  }
  std::vector<TextLine> lines = object_lines(spans, page, docx, on_path_consumed);
  if (options.formula && object.type == ObjectType::kFormula) {
    TextParser::parse(object, page, lines);
    return;
  }
  const Object copy = object;
  if (CatalogueParser::parse(copy, page, lines)) return;
  // Without a layout model every block comes as a paragraph: contents are known by their lines.
  if (ObjectUnion::finds_contents(type) && copy.type == ObjectType::kParagraph &&
      CatalogueParser::parse_contents(copy, page, lines)) {
    return;
  }
  if (takes_lists(type) && split_margin_numbered_lines(copy, page, lines)) return;
  if (lines.size() >= 2 && utils::VisualLine::is_same_visual_line(lines[0], lines[1])) {
    parse_side_by_side(page, lines);
    return;
  }
  if (takes_lists(type) && split_symbol_headed_entries(copy, page, lines)) return;
  if (takes_lists(type) && ListParser::parse(copy, page, lines)) return;
  if (docx && try_split_ocr_hanging_indent_entries(copy, page, lines)) return;
  if (takes_lists(type) && (copy.type == ObjectType::kOrderedList || copy.type == ObjectType::kUnorderedList)) {
    emit_detected_list_items_as_text(copy, page, std::move(lines));
    return;
  }
  parse_fallback(copy, type, page, lines);
}

}  // namespace morvent::core
