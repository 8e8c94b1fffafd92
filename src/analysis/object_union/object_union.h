#pragma once

#include <string>
#include <vector>

#include "model/enums.h"
#include "model/object.h"
#include "model/page.h"
#include "analysis/spans/consumed_paths.h"
#include "analysis/tables/table_route.h"
#include "analysis/utils/analysis_options.h"

namespace morvent::core {

// Told once about every source path that an analysis step turns into text decoration, a bullet
// marker or table structure. May be empty.
using PathConsumedCallback = utils::PathConsumedSink;

using TableRunFunction = utils::TableRunFunction;
using TableResultFunction = utils::TableResultFunction;

// Turns the text spans and layout objects of one page into its page objects: every span goes to
// the layout object that owns it (or stays loose), each object is built by its parser, loose
// text becomes paragraphs. Each span ends in exactly one place.
class ObjectUnion {
 public:
  ObjectUnion() = delete;

  // The page pass. The layout objects are read only; the page's span lists are empty afterwards.
  static void object_union(std::vector<nimbel::common::Object>& objects, nimbel::common::ConvertType type,
                           const utils::AnalysisOptions& options, nimbel::common::Page& page,
                           TableRunFunction table_run, TableResultFunction table_result,
                           const std::string& work_dir, const PathConsumedCallback& on_path_consumed);

  // Formats that write a table of contents as its entries: Word, and those written as running text.
  static bool finds_contents(nimbel::common::ConvertType type);

  // Builds one layout object from the spans it owns (consumed) and hands it to its parser.
  static void object_analysis(const nimbel::common::Object& object,
                              const std::vector<nimbel::common::Object>& objects,
                              nimbel::common::ConvertType type, const utils::AnalysisOptions& options,
                              std::vector<nimbel::common::TextSpan>& spans, nimbel::common::Page& page,
                              TableRunFunction table_run, TableResultFunction table_result,
                              const std::string& work_dir, const PathConsumedCallback& on_path_consumed);

  // Cuts every span of the page's main list that reaches more than 5 points past the border of
  // an object (figures and invalid boxes aside) at that border.
  static void split_textspans_by_objects(const std::vector<nimbel::common::Object>& objects,
                                         nimbel::common::Page& page);

  // Loose spans of the main list (consumed): one paragraph per text line.
  static void process_unmatched_spans(nimbel::common::Page& page, std::vector<nimbel::common::TextSpan>& spans,
                                      nimbel::common::ConvertType type, const PathConsumedCallback& on_path_consumed,
                                      const std::vector<nimbel::common::TextSpan>* snapshot);
  // Spans of the second list (consumed): one single-column floating block, a paragraph per line.
  static void process_other_spans(nimbel::common::Page& page, std::vector<nimbel::common::TextSpan>& spans,
                                  const PathConsumedCallback& on_path_consumed);
  // DOCX, OCR: a one-line paragraph that continues a line of another paragraph on the same OCR
  // row (same detection, other font handle, beside it within reach, outside tables or in the
  // same one) is moved into that line; its page object goes.
  static void reattach_docx_ocr_row_fragments(std::vector<nimbel::common::PageObject>& objects,
                                              const std::vector<nimbel::common::Rect>& tables);
  // Every span with characters (consumed) becomes a paragraph of its own.
  static void convert_spans_to_page_objects(std::vector<nimbel::common::TextSpan>& spans,
                                            nimbel::common::Page& page);
};

}  // namespace morvent::core
