/*
 * Turns the analysed pages into their final state for saving, with prepare_document_for_save
 * fixing the order of the steps. Images are first moved between the planes behind and in front of
 * the text, then each page's outputs are predicted as Word anchors, and some drawings may be sent
 * back behind the text, after which the page is predicted again. The predictions are stored in the
 * page's ownership state, which the drawing-group steps then use. The steps share page_records,
 * and those that test covered text need its object index, which is released once the drawing
 * groups are applied.
 */
#include <algorithm>
#include <unordered_set>

#include "analysis/page_layout/docx/docx_export_content.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_numbers/page_number_series.h"
#include "docx/docx_converter.h"
#include "docx/docx_layer_switches.h"
#include "docx/drawing/docx_source_images.h"
#include "docx/evidence/source_output_manifest.h"
#include "docx/evidence/word_anchor_predictions.h"
#include "docx/evidence/word_body_inventory.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/source/pdf_source_page_objects.h"
#include "pipeline/internal_convert_options.h"

// Preparation before saving: images that cover earlier text go in front of it, header and
// footer outputs are marked, Word layer planes are brought in line with the source paint order,
// the per-page source evidence is released and every page gets its final DOCX layout values.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using Predictions = std::vector<WordAnchorBarrierPredictionRecord>;

// Start value of the counter that numbers the predicted anchors. It is passed by reference from
// page to page, so numbering carries on unless each page gets its own file.
constexpr std::int32_t kWordOverlayZBase = 0x0F000000;

// The drawings of the page at `position`; none when it has no record.
const DocxPageOutputs& outputs_at(const std::vector<Docx::PageRecord>& records, std::size_t position) {
  // Static, so that the returned reference stays valid when the position lies past the records.
  static const DocxPageOutputs kNone;
  return position < records.size() ? records[position].outputs : kNone;
}

// Images of these three kinds keep the plane they already have, even if they cover earlier text.
bool excluded_from_reconciliation(const ImageObject& image) {
  return image.path_visual_fallback || image.is_annotation || image.is_background;
}

// Debug output only; it changes nothing. The later and earlier values of a violation are indexes
// into predictions, and ranks is indexed in the same way. An anchor without a rectangle is logged
// with area 0, and an overlap ratio of 0.25 appears as 250 permille.
void log_layer_order_violations(const Predictions& predictions, const std::vector<bool>& untrustworthy,
                                int page_number) {
  const std::vector<int> ranks = predicted_layer_plane_ranks(predictions);
  for (const LayerOrderViolation& violation : collect_layer_order_violations(predictions, ranks, untrustworthy)) {
    const auto later = static_cast<std::size_t>(violation.later);
    const auto earlier = static_cast<std::size_t>(violation.earlier);
    const WordAnchorBarrierRecord& a = predictions[later].barrier;
    const WordAnchorBarrierRecord& b = predictions[earlier].barrier;
    const SourceOutputRect rect = a.rect.value_or(SourceOutputRect{});
    const double width = std::max(0.0, rect.right - rect.left);
    const double height = std::max(0.0, rect.bottom - rect.top);
    log_format(kLogDebug,
               "layer-order-violation page={} later_kind={} later_container={} later_z={} later_plane={} "
               "earlier_kind={} earlier_container={} earlier_z={} earlier_plane={} overlap_permille={} "
               "later_area={}",
               page_number, static_cast<int>(a.kind), static_cast<int>(a.layer.container), a.layer.relative_height,
               ranks[later], static_cast<int>(b.kind), static_cast<int>(b.layer.container), b.layer.relative_height,
               ranks[earlier], static_cast<int>(violation.overlap_ratio * 1000.0), static_cast<int>(width * height));
  }
}

// The page's manifest, predicted anchors, their inventory and its tables, in place of earlier ones.
void record_page_output_prediction(SourcePageOutputOwnershipState& ownership, PredictedPageOutputs prediction,
                                   const nimbel::common::Page& page, int page_number) {
  ownership.manifest_records.clear();
  ownership.predicted_anchor_barriers.clear();
  ownership.document_content_barriers.clear();
  // The inventory has to be made before the loops below, because they move the manifest records
  // and anchors out of the prediction.
  ownership.body_inventory = make_predicted_word_body_inventory(prediction.manifest, prediction.anchors);
  for (SourceOutputManifestRecord& record : prediction.manifest.records) {
    record_source_output_manifest(&ownership, std::move(record));
  }
  for (WordAnchorBarrierPredictionRecord& anchor : prediction.anchors) {
    record_predicted_word_anchor_barrier(&ownership, std::move(anchor));
  }
  for (WordDocumentContentBarrierRecord& barrier : make_predicted_word_document_content_barriers(page, page_number)) {
    record_predicted_word_document_content_barrier(&ownership, std::move(barrier));
  }
}

}  // namespace

// Runs once: a set page_number_series marks the document as prepared, and later calls return
// success without repeating the steps. The context is created even when no numbers are detected,
// so OCR over page images counts as prepared too, with an empty series.
int Docx::prepare_document_for_save() {
  if (page_number_series) return base::kSuccess;
  auto context = std::make_unique<PageNumberSeriesContext>();
  // OCR text over page images keeps its numbers as recognised.
  if (!(options.ocr && options.page_image_mode)) {
    context->series = common::detect_header_footer_page_numbers(document.pages);
  }
  // Comes before the manifest, so that the predictions see the corrected planes, and before
  // apply_source_drawing_group_output, which releases the object index that the cover test needs.
  reconcile_source_body_image_layer_planes();
  mark_header_footer_output_placements();
  build_source_output_manifest();
  build_source_drawing_group_plans();
  apply_source_drawing_group_output();
  // Follows the commit step, which is handed the ownership states whose replacement transactions
  // are read here. Run earlier, it would miss replacements made by that step.
  rebuild_suppressed_source_output_tokens();
  for (nimbel::common::Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    morvent::core::PageLayout::finalize_docx_export_layout(page);
    morvent::core::materialize_docx_export_content(page);
  }
  // Stored last, so a cancel in the loop above leaves the document unprepared and the caller gets
  // kCancelled instead of a false success on the next call.
  page_number_series = std::move(context);
  return base::kSuccess;
}

// Brings images forward that lie behind the text although they cover text painted before them in
// the source. Records without an object index or with a page index outside the document are
// skipped. The collected pointers lead to the images in the page itself, so setting wrap_type
// changes the document.
void Docx::reconcile_source_body_image_layer_planes() {
  for (const PageRecord& record : page_records) {
    const SourcePageState& state = record.source;
    if (!state.object_index || state.page_index < 0 ||
        static_cast<std::size_t>(state.page_index) >= document.pages.size()) {
      continue;
    }
    for (ImageObject* image : collect_body_occluder_images(document.pages[static_cast<std::size_t>(state.page_index)])) {
      if (!excluded_from_reconciliation(*image) && image->wrap_type == ImageWrapType::kBehindText &&
          source_image_covers_earlier_text(*image, state.object_index.get())) {
        image->wrap_type = ImageWrapType::kInFrontOfText;
      }
    }
  }
}

// Notes for each image in a header or footer where it ended up. The record is found by the page
// number held in the image's token, not by the page being walked, so the note goes to the page the
// image came from. Token 0 means that no source output is tracked, and such images are passed
// over. This has to precede build_source_output_manifest, which makes the manifest with the same
// ownership state.
void Docx::mark_header_footer_output_placements() {
  auto mark = [this](const std::vector<nimbel::common::PageObject>& objects, SourceOutputPlacement placement) {
    for (const auto& object : objects) {
      const ImageObject* image = object.get_image();
      if (image == nullptr || image->source_output_token == 0) continue;
      const auto page = static_cast<int>(source_output_token_page(image->source_output_token));
      const auto record = std::find_if(page_records.begin(), page_records.end(), [page](const PageRecord& r) {
        return r.source.ownership.valid && r.source.ownership.page_number == page;
      });
      if (record != page_records.end()) {
        record_source_output_placement(&record->source.ownership, image->source_output_token, placement);
      }
    }
  };
  for (const nimbel::common::Page& page : document.pages) {
    mark(page.header_objects, SourceOutputPlacement::kHeader);
    mark(page.footer_objects, SourceOutputPlacement::kFooter);
  }
}

// Lists the tokens of drawings that cover earlier source text, for the demotion planner. It
// applies the same cover test as reconcile_source_body_image_layer_planes, but also to the path
// visuals and without that method's exclusions. With no record, page or object index the list is
// empty, so nothing is pinned.
std::vector<std::uint64_t> Docx::collect_front_plane_pinned_tokens(std::size_t position) {
  std::vector<std::uint64_t> pinned;
  if (position >= page_records.size() || position >= document.pages.size() ||
      !page_records[position].source.object_index) {
    return pinned;
  }
  const base::PdfSourcePageObjects* index = page_records[position].source.object_index.get();
  auto pin = [&pinned, index](const ImageObject& image) {
    if (image.source_output_token != 0 && source_image_covers_earlier_text(image, index)) {
      pinned.push_back(image.source_output_token);
    }
  };
  for (const ImageObject* image : collect_body_occluder_images(document.pages[position])) pin(*image);
  for (const ImageObject& image : page_records[position].outputs.path_visual_images) pin(image);
  return pinned;
}

// Sends the drawings chosen by the mask behind the text and returns how many changed. The mask
// runs parallel to predictions; a different length, as with an empty mask for a page that has
// anchors, changes nothing.
std::size_t Docx::apply_layer_plane_demotions(std::size_t position, const Predictions& predictions,
                                              const std::vector<bool>& mask) {
  if (mask.size() != predictions.size() || position >= document.pages.size()) return 0;
  std::unordered_set<std::uint64_t> tokens;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // Choices are matched by token, not by position: a mask of true, false, true over tokens 7, 7,
    // 0 yields the set {7}, and each drawing carrying token 7 is then considered. Token 0 is left
    // out because it would match untracked drawings.
    if (mask[i] && predictions[i].barrier.output_token != 0) tokens.insert(predictions[i].barrier.output_token);
  }
  std::size_t changes = 0;
  auto demote = [&](ImageObject& image) {
    // Only drawings still in front are changed and counted, so a second run with the same mask
    // returns 0.
    if (image.source_output_token != 0 && tokens.contains(image.source_output_token) &&
        image.wrap_type == ImageWrapType::kInFrontOfText) {
      image.wrap_type = ImageWrapType::kBehindText;
      ++changes;
    }
  };
  for (ImageObject* image : collect_body_occluder_images(document.pages[position])) demote(*image);
  if (PageRecord* record = existing_page_record(position)) {
    for (ImageObject& image : record->outputs.path_visual_images) demote(image);
    auto& groups = record->outputs.drawing_path_groups;
    const auto& group_tokens = record->outputs.drawing_path_group_tokens;
    // Groups and their tokens are parallel lists; stopping at the shorter one keeps both indexes
    // in range.
    for (std::size_t i = 0; i < std::min(groups.size(), group_tokens.size()); ++i) {
      if (group_tokens[i] != 0 && tokens.contains(group_tokens[i]) && !groups[i].behindDoc) {
        groups[i].behindDoc = true;
        ++changes;
      }
    }
  }
  return changes;
}

// Predicts one page without storing the result, so the caller can call it again after changing
// planes. Without ownership the manifest stays empty, but the anchors are still predicted, under
// the page's own number. The position must lie within document.pages, as it is not checked here,
// and z_counter is handed on for the anchors to advance.
PredictedPageOutputs Docx::predict_page_outputs(std::size_t position, const SourcePageOutputOwnershipState* ownership,
                                                std::int32_t& z_counter) {
  PredictedPageOutputs prediction;
  nimbel::common::Page& page = document.pages[position];
  const int page_number = ownership != nullptr ? ownership->page_number : page.number;
  const DocxPageOutputs& outputs = outputs_at(page_records, position);
  if (ownership != nullptr) {
    prediction.manifest = make_source_output_manifest(page, outputs.path_visual_images, outputs.drawing_path_groups,
                                                      outputs.drawing_path_group_tokens, page_number, ownership);
  }
  prediction.anchors = make_predicted_word_anchor_barriers(page, prediction.manifest.records, outputs.vml_path_shapes,
                                                           page_number, z_counter);
  return prediction;
}

void Docx::build_source_output_manifest() {
  std::int32_t z_counter = kWordOverlayZBase;
  for (std::size_t position = 0; position < document.pages.size(); ++position) {
    // When each page becomes its own file, numbering starts anew for each one; otherwise it
    // continues from the page before.
    if (base::per_page_output_requested(options)) z_counter = kWordOverlayZBase;
    PageRecord* record = existing_page_record(position);
    SourcePageState* state = record != nullptr ? &record->source : nullptr;
    SourcePageOutputOwnershipState* ownership = state != nullptr && state->ownership.valid ? &state->ownership : nullptr;
    const int page_number = ownership != nullptr ? ownership->page_number : document.pages[position].number;
    const base::PdfSourcePageObjects* index = state != nullptr ? state->object_index.get() : nullptr;
    // Kept from before the first prediction, because that call may already move z_counter.
    const std::int32_t page_z_counter = z_counter;
    PredictedPageOutputs prediction = predict_page_outputs(position, ownership, z_counter);
    // The flags run parallel to the anchors, which is why they are collected anew whenever the
    // anchors are predicted again.
    std::vector<bool> untrustworthy = collect_untrustworthy_order_predictions(prediction.anchors, index);
    if (layer_plane_arbitration_enabled()) {
      const std::vector<bool> mask =
          plan_layer_plane_demotions(prediction.anchors, untrustworthy, collect_front_plane_pinned_tokens(position));
      // An empty mask means no demotions. If nothing was demoted, the first prediction still
      // describes the page and is kept.
      const std::size_t demoted = mask.empty() ? 0 : apply_layer_plane_demotions(position, prediction.anchors, mask);
      if (demoted > 0) {
        // The page is predicted again from the same counter, so later pages number alike.
        z_counter = page_z_counter;
        prediction = predict_page_outputs(position, ownership, z_counter);
        untrustworthy = collect_untrustworthy_order_predictions(prediction.anchors, index);
        log_format(kLogDebug, "layer-plane-arbitration page={} demoted={} anchors={}", page_number, demoted,
                   prediction.anchors.size());
      }
    }
    if (layer_order_audit_enabled()) log_layer_order_violations(prediction.anchors, untrustworthy, page_number);
    if (ownership != nullptr) {
      // Pages without valid ownership were predicted as well, to carry the counter forward, but
      // their prediction has nowhere to go and is dropped.
      record_page_output_prediction(*ownership, std::move(prediction), document.pages[position], page_number);
    }
  }
}

// Rebuilt from nothing on each call, so tokens from an earlier state cannot linger. The set joins
// the replaced tokens of all page records.
void Docx::rebuild_suppressed_source_output_tokens() {
  suppressed_source_output_tokens.clear();
  for (const PageRecord& record : page_records) {
    for (const auto& replacement : record.source.ownership.replacement_transactions) {
      suppressed_source_output_tokens.insert(replacement.replaced_tokens.begin(), replacement.replaced_tokens.end());
    }
  }
}

}  // namespace morvent::conversion::docx
