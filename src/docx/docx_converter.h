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
#include "docx/line_fitting/docx_font_pair_scales.h"
#include "docx/line_fitting/docx_source_line_fitting.h"
#include "docx/lists/docx_list_marker_evidence.h"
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

  // Page analysis hooks: the page lines are fitted to Word's widths once the whole document is
  // analysed (docx_document_passes.cpp, docx_line_fitting_passes.cpp, docx_ocr_layout_gaps.cpp).
  void begin_page_analysis_for_format() override;
  bool finishes_page_lines_in_document_passes() const override;
  void lay_out_page_for_format(nimbel::common::Page& page, const utils::OcrInkRects* ink_rects) override;
  void fit_page_lines_for_format(nimbel::common::Page& page) override;
  int run_document_passes_for_format() override;
  bool resolve_document_text_span_fonts(bool final_plan) override;
  // Text that whole-page OCR missed (a line between recognised rows of a paragraph, a heading
  // taller than the body text), read again from crops of the raster and appended to the page's
  // spans; their code points join the OCR code-point tally.
  void recover_docx_ocr_layout_gaps(nimbel::common::Page& page,
                                    const std::vector<nimbel::common::Object>& objects) override;
  // Recovery runs for an OCR page of a PDF read upright and unwarped by the converter's own OCR
  // model (the host's OCR service, when set, is not asked again).
  bool recovers_docx_ocr_layout_gaps(const nimbel::common::Page& page) const;

  bool save_all_pages_document(const std::string& path, const PageNumberSeriesContext& context,
                               const std::string& language);

 protected:
  std::vector<PageRecord> page_records;
  std::unordered_set<std::uint64_t> suppressed_source_output_tokens;
  std::unique_ptr<PageNumberSeriesContext> page_number_series;
  // Whether the source's line-end punctuation hangs into the margin (`PunctuationHanging`).
  std::int32_t hanging_punctuation_decision = -1;
  // Keyed by font pair; cleared before the page analysis.
  morvent::common::FontPairSamples font_pair_width_samples;
  morvent::common::FontPairScales font_pair_scales;  // horizontal scale percent
  // Of the bound runs the line fitting measured.
  morvent::common::DocxPlanMeasures docx_plan_measures;
  morvent::common::DocxParagraphWordWidths docx_word_widths;
  // The list markers the line fitting saw, for the second list-chain pass; empty before the
  // first chain pass and after the second.
  core::DocxListMarkerEvidenceTable docx_list_marker_evidence;

  // Document passes (docx_document_passes.cpp): 0, 1 cancelled, or 60 when the document's span
  // fonts cannot be resolved.
  int run_docx_document_passes();
  // Repeated spacing of OCR running headers and footers repaired across pages.
  void normalize_ocr_running_margin_text();
  // Visually equal OCR font sizes of a page made equal.
  void resolve_ocr_shared_fontsizes(nimbel::common::Page& page);
  // The body font size of OCR text from its line heights across pages.
  void unify_docx_ocr_body_fontsize_by_height();
  // Lists that continue one another across objects and pages share a chain id; with
  // `group_chains` each chain's Word levels are then fitted to the markers recorded in
  // `docx_list_marker_evidence` (resolve_docx_list_marker_chain_level).
  void assign_docx_list_chain_ids(bool group_chains);
  // Level `level_index` of every list of one chain drawn where the source drew its markers.
  void resolve_docx_list_marker_chain_level(const std::vector<nimbel::common::ListObject*>& lists,
                                            std::size_t level_index, nimbel::common::ListLevelStyle& chain_level);
  // Annotation symbols of the page drawn over placeholder characters move into its text as
  // inline image runs.
  void inline_docx_annotation_symbol_controls(nimbel::common::Page& page, font::FontAdjuster& adjuster);
  // Line fitting (docx_line_fitting_passes.cpp): source-to-Word width ratios of the page's text,
  // per font pair, then one horizontal scale per font pair from the collected ratios.
  void collect_docx_font_pair_widths(const nimbel::common::Page& page);
  void finalize_docx_font_pair_scales();
  // What the fitting of a paragraph is lent: format, fonts, font-pair scales, line-end punctuation.
  morvent::common::LineFittingServices line_fitting_services();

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
