// The page's image-side operations once its text, paths and pictures are in the page model:
// layout objects (host layout service, layout model or rules), ruled tables, OCR figure
// handling, span clean-up, the object union that turns the text into page objects, and formula
// crops.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "ai/ordaxis_model.h"
#include "analysis/layout/pdf_layout.h"
#include "analysis/lines/object_dedupe.h"
#include "analysis/object_union/object_union.h"
#include "analysis/spans/overlapping_span_merge.h"
#include "analysis/spans/symbol_span_pass.h"
#include "pipeline/converter.h"
#include "pipeline/host_image_file.h"
#include "model/vel_logger.h"
#include "pdf/paths/path_provenance.h"
#include "pdf/paths/path_source_reasons.h"
#include "utils/ai_json_parser.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {
namespace {

using core::PDFLayout;
using nimbel::common::ConvertType;
using nimbel::common::ImageObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PathObject;

// Longer side in pixels of the image the layout service or model reads.
constexpr double kLayoutInputSide = 1536.0;
// Pages ruled more densely than this get no ruled tables next to AI layout.
constexpr std::size_t kMaxRuledTableLinePaths = 200;

bool is_table(const Object& object) {
  return object.type == ObjectType::kStandardTable || object.type == ObjectType::kUnstandardTable;
}

bool is_header_or_footer(const Object& object) {
  return object.type == ObjectType::kHeader || object.type == ObjectType::kFooter;
}

// Paragraphs of the page's spans, behind the tables its rules and aligned text draw (none for
// the searchable PDF).
std::vector<Object> rule_layout_objects(Page& page, ConvertType type) {
  std::vector<Object> objects = PDFLayout::compose_paragraph_without_ai(page);
  if (type == ConvertType::kSearchablePdf) return objects;
  std::vector<Object> tables = PDFLayout::compose_table_without_ai(page.paths.line_segments, page.paths.non_line_paths);
  std::vector<Object> borderless = PDFLayout::compose_borderless_table_without_ai(page, tables);
  tables.insert(tables.end(), std::make_move_iterator(borderless.begin()), std::make_move_iterator(borderless.end()));
  tables.insert(tables.end(), std::make_move_iterator(objects.begin()),
                std::make_move_iterator(objects.end()));
  return tables;
}

// The page raster resampled to 1536 pixels on its longer side into `input`, with the points per
// pixel of that image in `layout_scale`; false when the raster is used as it is.
bool make_layout_analysis_input(const Page& page, cv::Mat& input, float& layout_scale) {
  const double longer = std::max(page.page_width, page.page_height);
  const cv::Mat raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  if (raster.empty() || !(page.page_width > 0.0f) || !(page.page_height > 0.0f)) return false;
  const double f = kLayoutInputSide / longer;
  const cv::Size target(std::max(1, static_cast<int>(std::lround(page.page_width * f))),
                        std::max(1, static_cast<int>(std::lround(page.page_height * f))));
  if (raster.size() == target) return false;
  cv::resize(raster, input, target, 0, 0, cv::INTER_AREA);
  layout_scale = static_cast<float>(1.0 / f);
  return true;
}

// Ruled tables go in front of the AI layout objects: one that an AI table overlaps is dropped,
// any other replaces every object it overlaps.
void process_traditional_tables(std::vector<Object>& objects, Page& page) {
  if (page.paths.line_segments.size() > kMaxRuledTableLinePaths) return;
  std::vector<Object> ruled;
  for (Object& table : PDFLayout::compose_table_without_ai(page.paths.line_segments, page.paths.non_line_paths)) {
    if (!table.rect.valid()) continue;
    const auto overlaps = [&table](const Object& object) {
      return object.rect.valid() && object.rect.intersect(table.rect, 0.0f);
    };
    if (std::ranges::any_of(objects, [&](const Object& o) { return is_table(o) && overlaps(o); })) {
      continue;
    }
    std::erase_if(objects, overlaps);
    ruled.push_back(std::move(table));
  }
  objects.insert(objects.begin(), std::make_move_iterator(ruled.begin()),
                 std::make_move_iterator(ruled.end()));
}

// The host service's objects for the layout input written to the work directory, in its
// pixels; none when the service fails or answers with something that is no layout result.
std::vector<Object> host_layout_objects(const cv::Mat& input, const std::string& work_dir,
                                        Converter::AIRunFunction run,
                                        Converter::AIResultFunction result) {
  std::vector<Object> objects;
  const HostImageFile file(work_dir, "layout_", input);
  if (file.path().empty() || !run(file.path().c_str())) return objects;
  const char* json = result();
  if (json != nullptr && !utils::AIJsonParser::parse_layout_result(json, objects)) {
    log_format(kLogWarning, "Host layout result is not usable; the page has no AI layout.");
    objects.clear();
  }
  return objects;
}

// The built-in layout model's objects for the layout input, in its pixels.
std::vector<Object> model_layout_objects(const cv::Mat& input, int page_number) {
  model::OrdaxisModel& models = model::OrdaxisModel::get_instance();
  if (models.layout_pool_size() == 0) {
    log_format(kLogWarning, "No layout model is available; page {} keeps its ruled tables only.",
               page_number);
    return {};
  }
  ImageObject image;
  utils::VelCVUtils::mat_to_image_object(input, image, {});
  return models.layout_analysis(image);
}

// Every source fragment a consumed path stands for, as consumption events.
core::PathConsumedCallback consumption_sink(std::vector<base::PathSourceConsumptionEvent>* events,
                                            const base::PathSourceLineageLedger* ledger) {
  if (events == nullptr) return {};
  return [events, ledger](const PathObject& path, base::PathConsumptionReason reason) {
    if (ledger != nullptr) {
      const auto fragments = base::PathProvenance::source_fragments(path, *ledger);
      for (const base::PathSourceFragmentReference& fragment : fragments) {
        events->push_back(
            {fragment.source_object_id, fragment.fragment_index, fragment.fragment_count, 0, reason});
      }
      if (!fragments.empty()) return;
    }
    events->push_back({path.source_object_id, path.source_fragment_index,
                       path.source_fragment_count,
                       static_cast<std::uint8_t>(path.has_composite_provenance), reason});
  };
}

}  // namespace

std::vector<Object> Converter::ai_layout_objects(Page& page) {
  cv::Mat input;
  float layout_scale = page.image_scale;
  if (!make_layout_analysis_input(page, input, layout_scale)) {
    input = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  }
  std::vector<Object> objects;
  if (ai_layout_run != nullptr && ai_layout_result != nullptr) {
    objects = host_layout_objects(input, get_temporary_path(), ai_layout_run, ai_layout_result);
  } else {
    objects = model_layout_objects(input, page.number);
  }
  if (convert_type == ConvertType::kSearchablePdf) {
    utils::ObjectDedupe::object_unique(objects);
  } else {
    utils::ObjectDedupe::object_unique_preserving_image_text_layers(objects);
  }
  if (layout_scale != 1.0f) utils::ObjectDedupe::object_scale(objects, layout_scale);
  const bool no_layout = objects.empty();
  process_traditional_tables(objects, page);
  // Without a layout result the page's own evidence finds its tables, as in the rule layout.
  if (no_layout) {
    std::vector<Object> borderless = PDFLayout::compose_borderless_table_without_ai(page, objects);
    objects.insert(objects.end(), std::make_move_iterator(borderless.begin()), std::make_move_iterator(borderless.end()));
  }
  return objects;
}

void Converter::process_page_image_operations(
    Page& page, std::vector<Object>& objects,
    std::vector<base::PathSourceConsumptionEvent>* events,
    const base::PathSourceLineageLedger* ledger) {
  objects = options.ai_layout ? ai_layout_objects(page) : rule_layout_objects(page, convert_type);
  if (analysis_options().image_backed_ocr()) {
    std::erase_if(objects, is_header_or_footer);
  }
  if (cancel_requested()) return;
  if (options.ocr && page.is_ocr_page) {
    recover_docx_ocr_layout_gaps(page, objects);
    process_ocr_image(page, objects);
  }
  // Formats that keep the page's image layer keep its text as extracted.
  if (!keeps_image_layer(convert_type)) {
    utils::SymbolSpanPass::process_symbol_span(page, {options.extract_images, document_backdrop});
    utils::OverlappingSpanMerge::merge_overlapping_textspans(page.spans);
  }
  if (cancel_requested()) return;
  core::ObjectUnion::object_union(objects, convert_type, analysis_options(), page, ai_table_run,
                                  ai_table_result, get_temporary_path(),
                                  consumption_sink(events, ledger));
  // Word would break a display formula's pieces into narrow columns; it goes as one picture.
  if (convert_type == ConvertType::kDocx) {
    PDFLayout::picture_display_formulas(
        page, [&](const std::vector<nimbel::common::Rect>& crops) { return formula_raster(page, crops); });
  }
  if (options.formula && !(convert_type == ConvertType::kSearchablePdf && options.image_layer)) {
    render_owed_formula_raster(page);
    PDFLayout::prepare_formula_images(page);
  }
}

}  // namespace morvent::common
