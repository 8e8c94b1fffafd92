#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "analysis/page_numbers/page_num_series.h"
#include "pipeline/converter.h"
#include "docx/maker/docx_output_inputs.h"
#include "docx/drawing/source_drawing_groups.h"
#include "docx/drawing/word_layer_order.h"
#include "docx/evidence/source_output_ownership.h"
#include "docx/evidence/source_path_provenance_summary.h"
#include "model/path_records.h"

namespace morvent::conversion::docx {

// One page's output manifest and the Word anchors predicted from it.
struct PredictedPageOutputs {
  SourceOutputManifestBuildResult manifest;
  std::vector<WordAnchorBarrierPredictionRecord> anchors;
};

// The DOCX converter.
class Docx : public morvent::common::Converter {
 public:
  // The running page-number series of the document; present once the document is prepared.
  struct PageNumberSeriesContext {
    std::vector<morvent::conversion::common::PageNumSeries> series;
  };

  // What the page's source told about its objects, kept from extraction to preparation.
  struct SourcePageState {
    SourcePageState();
    SourcePageState(SourcePageState&&) noexcept;
    SourcePageState& operator=(SourcePageState&&) noexcept;
    ~SourcePageState();

    std::unique_ptr<base::PdfSourcePageObjects> object_index;
    std::unique_ptr<SourcePathPaintSnapshot> paint_snapshot;  // the painted paths, once captured
    SourceDrawingPagePlan drawing_plan;
    SourcePageOutputOwnershipState ownership;
    // The page's paths as extraction left them, until its paths are captured after analysis.
    nimbel::common::PathComponents paths_before_analysis;
    // Where each source path's fragments went through analysis; the paint snapshot takes them.
    std::vector<SourcePathProvenanceEvent> provenance_events;
    int page_index = -1;  // position in the page list; negative for none
    int page_number = 0;
  };

  // Everything the converter keeps of one page, at the page's position in the page list.
  struct PageRecord {
    SourcePageState source;
    // The page's paths as analysis left them; the page path hooks take them.
    std::optional<nimbel::common::PathComponents> captured_paths;
    DocxPageOutputs outputs;
    bool paths_mapped = false;  // the page path hooks wrote `outputs`' drawings
  };

  Docx(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Docx() override;

  int prepare_document_for_save() override;
  int save_document() override;
  // The DOCX writer ties its output to source objects.
  bool needs_pdf_source_object_index() const override;

  // Page path hooks (docx_path_hooks.cpp, docx_page_paths.cpp): the page's vector paths become
  // DrawingML path groups anchored at their drawn place, or pictures where they cannot.
  void drop_buried_source_paths_for_format(int page_index, std::uint32_t backdrop_end) override;
  void capture_page_source_objects_for_format(const nimbel::common::Page& page, int page_index,
                                              std::unique_ptr<base::PdfSourcePageObjects>&& index) override;
  void capture_page_paths_for_format(nimbel::common::Page& page, int page_index,
                                     const std::vector<base::PathSourceConsumptionEvent>* events,
                                     std::unique_ptr<base::PathSourceLineageLedger>&& ledger) override;
  void remove_merged_pages_for_format(const std::vector<std::size_t>& removed) override;
  int try_handle_page_paths_for_format(nimbel::common::Page& page, int page_index,
                                       const std::vector<nimbel::common::Object>& regions) override;
  int try_handle_path_group_for_format(nimbel::common::Page& page, const nimbel::common::PathGroup& group,
                                       int page_index, int path_index,
                                       const std::vector<nimbel::common::Object>& regions) override;
  void apply_page_layout_scale_for_format(int page_index, float ratio) override;

  bool save_all_pages_document(const std::string& path, const PageNumberSeriesContext& context,
                               const std::string& language);

 protected:
  std::vector<PageRecord> page_records;
  std::unordered_set<std::uint64_t> suppressed_source_output_tokens;
  std::unique_ptr<PageNumberSeriesContext> page_number_series;

  // The record of the page at `position`, grown to hold it; `position` is not negative.
  PageRecord& page_record(int position);
  // The record at `position`; null when there is none.
  PageRecord* existing_page_record(std::size_t position);

  // Preparation steps (docx_document_preparation.cpp).
  void reconcile_source_body_image_layer_planes();
  void mark_header_footer_output_placements();
  void build_source_output_manifest();
  void build_source_drawing_group_plans();
  void apply_source_drawing_group_output();
  void rebuild_suppressed_source_output_tokens();
  // The expected body of every page whose drawings were replaced, in its record.
  void set_replaced_page_contracts();
  std::vector<std::uint64_t> collect_front_plane_pinned_tokens(std::size_t position);
  std::size_t apply_layer_plane_demotions(std::size_t position,
                                          const std::vector<WordAnchorBarrierPredictionRecord>& predictions,
                                          const std::vector<bool>& mask);
  // Advances `z_counter` past the page's counter-numbered text frames.
  PredictedPageOutputs predict_page_outputs(std::size_t position, const SourcePageOutputOwnershipState* ownership,
                                            std::int32_t& z_counter);

 private:
  // One package per page, named after the input's stem; true when every page was written.
  bool save_page_by_page(const std::string& language);
  // The pages' outputs and the suppressed tokens, moved out for the document makers.
  DocxOutputInputs take_output_inputs();
  SourceDrawingCompileInput drawing_compile_input(SourcePageState& state);
  // The page's paint snapshot over its current paths and the page's provenance events
  // (docx_paint_snapshot_capture.cpp).
  void capture_page_paint_snapshot(SourcePageState& state, const nimbel::common::PathComponents& paths,
                                   const base::PathSourceLineageLedger& ledger);
};

}  // namespace morvent::conversion::docx
