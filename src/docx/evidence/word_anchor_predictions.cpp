/*
 * Derives the anchored objects expected in a page body as one flat list, from the output manifest,
 * the page's text-bearing objects and the VML shapes. Text objects pass through nested walkers
 * that choose between a main frame, a container and inline overlays, extending a key path as they
 * descend. Text frames whose height is not pinned are first stored with that height marked
 * unknown. A last pass over the list then hands out heights from the caller's counter, so the
 * order in which records are appended decides how frames stack. The text walk can also run alone,
 * without that pass.
 */
#include "docx/evidence/word_anchor_predictions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "docx/evidence/body_flow.h"
#include "docx/maker/docx_text_predicates.h"
#include "model/rotation_tolerance.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::kRotationTolerance;
using Predictions = std::vector<WordAnchorBarrierPredictionRecord>;

// Serves twice: added to the counter when a height is handed out, and stored as a placeholder in
// frames whose height is still unknown. Read the height of such a frame only when
// relative_height_known is set.
constexpr std::int32_t kTextFrameZOffset = 10240000;
constexpr std::int32_t kTextFrameZStep = 1024;
// Least height of a text box line as a multiple of its font size: a 20 point font needs 23 points.
constexpr float kTextBoxLineFactor = 1.15f;

SourceOutputRect snapped(const Rect& r) { return snapped_output_rect(r.left, r.top, r.right, r.bottom); }

bool valid_rect(const Rect& r) { return r.valid(); }

// Despite the name, unordered lists qualify too; what counts is at least one level style. Items of
// such a list get no frames of their own, only their inline overlays are predicted.
bool ordered_list_with_levels(const nimbel::common::ListObject& list) {
  return (list.type == nimbel::common::ObjectType::kOrderedList ||
          list.type == nimbel::common::ObjectType::kUnorderedList) &&
         !list.level_styles.empty();
}

// Every text frame and container record is made here. Passing no relative_height leaves a
// horizontal frame to take one from the counter later; a vertical frame ignores the argument and
// uses its fixed VML height.
void append_text_frame_prediction(Predictions& out, const SourceOutputRect& rect, WordAnchorBarrierKind kind,
                                  std::int32_t page_number, std::string key, bool geometry_exact,
                                  std::vector<std::string> reasons, std::optional<std::int32_t> relative_height) {
  const bool vertical = kind == WordAnchorBarrierKind::kVerticalTextFrame;
  WordAnchorBarrierPredictionRecord prediction;
  WordAnchorBarrierRecord& barrier = prediction.barrier;
  barrier.page_number = page_number;
  barrier.kind = kind;
  barrier.layer = known_word_layer_fact(
      SourceOutputPlacement::kBody, SourceOutputContainer::kTextFrame,
      vertical ? WordZOrderScheme::kVmlZIndex : WordZOrderScheme::kDrawingRelativeHeight,
      WordLayerPlane::kInFrontOfText,
      vertical ? kVerticalTextFrameRelativeHeight : relative_height.value_or(kTextFrameZOffset));
  // Overrides the flag on the fact just built, because the placeholder height is not a real one.
  // The last pass in make_predicted_word_anchor_barriers finds the frames it must fill by this
  // flag.
  barrier.layer.relative_height_known = vertical || relative_height.has_value();
  barrier.rect = rect;
  prediction.output_key = std::move(key);
  prediction.identity_exact = true;
  prediction.geometry_exact = geometry_exact;
  prediction.reasons = std::move(reasons);
  out.push_back(std::move(prediction));
}

// Predicts one frame for each overlay that opens one, on spans outside links. The key number runs
// through the whole text object and does not restart per line or span.
void append_inline_overlay_predictions(Predictions& out, const TextObject& text, std::int32_t page_number,
                                       const std::string& key) {
  std::size_t n = 0;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) {
      // Linked spans are passed over before counting, so their overlays use up no key number.
      if (span.style.hyperlink || span.style.internal_link) continue;
      for (const auto& overlay : span.overlays) {
        // The number is taken before the filter, so overlays without a frame leave gaps. If the
        // first overlay opens no frame and the second does, the only key ends in "/overlay-1".
        const std::size_t index = n++;
        if (!docx_inline_overlay_emits_text_frame(overlay)) continue;
        Rect rect = overlay.rect;
        if (overlay.kind == 1) {
          // Grows the box downwards to hold one line, with the top fixed; it never shrinks. With a
          // 20 point font a 12 point high box becomes 23 points high, while a 30 point one stays
          // as it is.
          rect.bottom = rect.top + std::max({kTextBoxLineFactor * overlay.style.font_size, 1.0f, rect.bottom - rect.top});
        }
        append_text_frame_prediction(out, snapped(rect), WordAnchorBarrierKind::kTextFrame, page_number,
                                     key + "/overlay-" + std::to_string(index), true, {}, std::nullopt);
      }
    }
  }
}

// An empty result has two meanings: a vertical frame, whose fixed height is filled in by
// append_text_frame_prediction, or a horizontal one that must draw from the counter.
std::optional<std::int32_t> text_frame_height(const TextObject& text, bool vertical) {
  return vertical ? std::nullopt : docx_text_anchor_relative_height(text);
}

WordAnchorBarrierKind frame_kind(bool vertical) {
  return vertical ? WordAnchorBarrierKind::kVerticalTextFrame : WordAnchorBarrierKind::kTextFrame;
}

// allow_main_frame is false for text that already sits in a container or a levelled list, since a
// second frame around it would be predicted twice. Overlays are followed in both cases.
void append_text_predictions(Predictions& out, const TextObject& text, std::int32_t page_number, const std::string& key,
                             bool allow_main_frame) {
  if (text.lines.empty()) return;
  const bool vertical = docx_text_uses_vertical_text_frame(text);
  if (allow_main_frame && docx_text_uses_main_text_frame(text)) {
    // The source rectangle is only an estimate here, so geometry is marked inexact and a reason is
    // attached. The expected emission contract copies that reason as a blocker, so a single such
    // frame keeps the contract incomplete.
    append_text_frame_prediction(out, snapped(text.rect), frame_kind(vertical), page_number, key + "/main-frame", false,
                                 {"text-frame-geometry-requires-docx-layout"}, text_frame_height(text, vertical));
  }
  append_inline_overlay_predictions(out, text, page_number, key);
}

// Text in a fat object without a shared frame gets a main frame whenever it has lines, without the
// docx_text_uses_main_text_frame test used for body text. Its geometry stays exact unless the text
// is rotated or vertical.
void append_non_single_fat_text_prediction(Predictions& out, const TextObject& text, std::int32_t page_number,
                                           const std::string& key) {
  if (text.lines.empty()) return;
  const bool vertical = docx_text_uses_vertical_text_frame(text);
  // Falls back to the first line's rotation when the object itself is practically unrotated, so
  // text rotated only at line level still counts as transformed. front() relies on the check for
  // empty lines above.
  const float angle = std::fabs(text.rotation) < kRotationTolerance ? text.lines.front().rotation : text.rotation;
  const bool transformed = std::fabs(angle) >= kRotationTolerance || vertical;
  const Rect rect = valid_rect(text.frame_rect) ? text.frame_rect : text.rect;
  std::vector<std::string> reasons;
  if (transformed) reasons.emplace_back("fat-text-frame-transform-requires-docx-layout");
  append_text_frame_prediction(out, snapped(rect), frame_kind(vertical), page_number, key + "/main-frame", !transformed,
                               std::move(reasons), text_frame_height(text, vertical));
  append_inline_overlay_predictions(out, text, page_number, key);
}

// Dispatches on the object's content. allow_main_frame matters for plain text and list items only;
// table cells and catalogue entries stay in their own structure and contribute nothing but
// overlays.
void append_page_object_text_predictions(Predictions& out, const PageObject& object, std::int32_t page_number,
                                         const std::string& key, bool allow_main_frame) {
  if (const TextObject* text = object.get_text()) {
    append_text_predictions(out, *text, page_number, key, allow_main_frame);
  } else if (const auto* table = object.get_table()) {
    if (table->rows <= 0 || table->cols <= 0) return;
    for (std::size_t r = 0; r < table->cell_texts.size(); ++r) {
      for (std::size_t c = 0; c < table->cell_texts[r].size(); ++c) {
        const TextObject& cell_text = table->cell_texts[r][c];
        if (cell_text.lines.empty()) continue;
        // The number after "cell-" is the row and the one after "text-" the column, so row 2,
        // column 0 gives "/cell-2/text-0".
        append_inline_overlay_predictions(out, cell_text, page_number,
                                          key + "/cell-" + std::to_string(r) + "/text-" + std::to_string(c));
      }
    }
  } else if (const auto* list = object.get_list()) {
    const bool allow = allow_main_frame && !ordered_list_with_levels(*list);
    for (std::size_t i = 0; i < list->item_objects.size(); ++i) {
      append_text_predictions(out, list->item_objects[i], page_number, key + "/list-body-" + std::to_string(i), allow);
    }
  } else if (const auto* catalogue = object.get_catalogue()) {
    for (std::size_t i = 0; i < catalogue->entries.size(); ++i) {
      const auto& entry = catalogue->entries[i];
      // Only entries with a negative page number, an empty title and some text lines are followed;
      // the others add no overlay predictions.
      if (entry.page_number >= 0 || !entry.title.empty() || entry.text.lines.empty()) continue;
      append_inline_overlay_predictions(out, entry.text, page_number, key + "/catalogue-body-" + std::to_string(i));
    }
  }
}

void append_container(Predictions& out, const Rect& rect, std::int32_t page_number, std::string key) {
  append_text_frame_prediction(out, snapped(rect), WordAnchorBarrierKind::kTextFrame, page_number, std::move(key), true,
                               {}, std::nullopt);
}

// Used when the members of a fat object do not share one frame. Tables, lists and catalogues get a
// container record of their own, appended before their contents so that it draws the lower counter
// height and the contents stack above it.
void append_fat_member_predictions(Predictions& out, const PageObject& member, std::int32_t page_number,
                                   const std::string& key) {
  if (const TextObject* text = member.get_text()) {
    append_non_single_fat_text_prediction(out, *text, page_number, key);
  } else if (const auto* table = member.get_table()) {
    if (table->rows <= 0 || table->cols <= 0) return;
    append_container(out, table->rect, page_number, key + "/table-container");
    append_page_object_text_predictions(out, member, page_number, key, false);
  } else if (const auto* list = member.get_list()) {
    append_container(out, list->rect, page_number, key + "/list-container");
    // A levelled list keeps its items inside the container and adds overlays only. Items of any
    // other list get a frame each, on top of the container.
    if (ordered_list_with_levels(*list)) {
      append_page_object_text_predictions(out, member, page_number, key, false);
      return;
    }
    for (std::size_t i = 0; i < list->item_objects.size(); ++i) {
      append_non_single_fat_text_prediction(out, list->item_objects[i], page_number,
                                            key + "/list-body-" + std::to_string(i));
    }
  } else if (const auto* catalogue = member.get_catalogue()) {
    if (catalogue->entries.empty()) return;
    append_container(out, catalogue->rect, page_number, key + "/catalogue-container");
    append_page_object_text_predictions(out, member, page_number, key, false);
  }
}

void append_fat_predictions(Predictions& out, const nimbel::common::FatObject& fat, std::int32_t page_number,
                            const std::string& key) {
  // An unusable rectangle drops the whole fat object, overlays of its members included.
  if (!docx_fat_rect_usable(fat.rect) || fat.members.empty()) return;
  if (docx_fat_uses_shared_text_frame(fat)) {
    // One frame holds all members, so they are walked below with main frames switched off. Its
    // height may be pinned by the fat object's text; otherwise it comes from the counter.
    append_text_frame_prediction(out, snapped(docx_single_column_fat_frame_rect(fat)), WordAnchorBarrierKind::kTextFrame,
                                 page_number, key + "/container", true, {}, docx_fat_text_anchor_relative_height(fat));
    for (std::size_t m = 0; m < fat.members.size(); ++m) {
      append_page_object_text_predictions(out, fat.members[m], page_number, key + "/object-" + std::to_string(m), false);
    }
    return;
  }
  for (std::size_t m = 0; m < fat.members.size(); ++m) {
    append_fat_member_predictions(out, fat.members[m], page_number, key + "/object-" + std::to_string(m));
  }
}

// Body flow columns go first and fat objects after them. Swapping the two loops would give every
// unpinned frame on a mixed page a different height.
void append_page_text_predictions(Predictions& out, const nimbel::common::Page& page, std::int32_t page_number) {
  for_each_body_flow_column(page, [&](std::size_t j, std::size_t l, const std::vector<PageObject>& objects) {
    for (std::size_t o = 0; o < objects.size(); ++o) {
      append_page_object_text_predictions(out, objects[o], page_number, body_flow_key(j, l, o), true);
    }
  });
  for (std::size_t k = 0; k < page.fat_objects.size(); ++k) {
    append_fat_predictions(out, page.fat_objects[k], page_number, "fat-" + std::to_string(k));
  }
}

bool anchored_body_record(const SourceOutputManifestRecord& record) {
  return record.placement == SourceOutputPlacement::kBody && record.anchor_form == kAnchoredDrawing && record.anchored;
}

// Needs two passes, because whether a token is unique or shared with a header or footer is known
// only after the whole manifest has been read.
void append_manifest_predictions(Predictions& out, const std::vector<SourceOutputManifestRecord>& manifest,
                                 std::int32_t page_number) {
  std::unordered_map<std::uint64_t, std::size_t> body_counts;
  std::unordered_set<std::uint64_t> header_footer;
  for (const SourceOutputManifestRecord& record : manifest) {
    if (record.output_token == 0) continue;
    // Counts records that were not emitted as well. If token 7 sits on one emitted and one
    // unemitted anchored body record, the count is 2 and the emitted one is marked a duplicate.
    if (anchored_body_record(record)) ++body_counts[record.output_token];
    if (record.placement == SourceOutputPlacement::kHeader || record.placement == SourceOutputPlacement::kFooter) {
      header_footer.insert(record.output_token);
    }
  }
  for (std::size_t i = 0; i < manifest.size(); ++i) {
    const SourceOutputManifestRecord& record = manifest[i];
    if (!anchored_body_record(record) || !record.emitted) continue;
    WordAnchorBarrierPredictionRecord prediction;
    WordAnchorBarrierRecord& barrier = prediction.barrier;
    barrier.output_token = record.output_token;
    barrier.page_number = page_number;
    barrier.kind = word_anchor_barrier_kind_of(record.kind);
    barrier.layer = known_word_layer_fact(record.placement, record.container, WordZOrderScheme::kDrawingRelativeHeight,
                                          word_layer_plane_from_behind_text(record.behind_text), record.relative_height);
    barrier.rect = record.rect;
    // Uses the position in the full manifest, so skipped records leave gaps in the numbering.
    prediction.output_key = "manifest-" + std::to_string(i);
    prediction.identity_exact = true;
    prediction.geometry_exact = true;
    // Token 0 stands for no token: such records were left out of the counts and keep their exact
    // identity.
    if (record.output_token != 0) {
      // Tested before the duplicate case, so an image that is both shared and repeated reports
      // just the sharing. Other kinds go straight to the duplicate test.
      if (barrier.kind == WordAnchorBarrierKind::kImage && header_footer.contains(record.output_token)) {
        prediction.identity_exact = false;
        prediction.reasons.emplace_back("shared-header-footer-output");
      } else if (body_counts[record.output_token] != 1) {
        prediction.identity_exact = false;
        prediction.reasons.emplace_back("duplicate-body-output-token");
      }
    }
    out.push_back(std::move(prediction));
  }
}

void append_vml_predictions(Predictions& out, const std::vector<razizov::model::VmlPathShapeProperties>& shapes,
                            std::int32_t page_number) {
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // Shapes without a path are skipped here and in the body inspection alike; both sides must
    // agree or the contracts would differ.
    if (shapes[i].path.empty()) continue;
    WordAnchorBarrierPredictionRecord prediction;
    prediction.barrier.page_number = page_number;
    prediction.barrier.kind = WordAnchorBarrierKind::kVmlPathShape;
    prediction.barrier.layer =
        known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kVmlShape, WordZOrderScheme::kVmlZIndex,
                              WordLayerPlane::kInFrontOfText, shapes[i].zIndex);
    prediction.barrier.rect = output_rect_from_emu(shapes[i].frame);
    prediction.output_key = "vml-path-" + std::to_string(i);
    prediction.identity_exact = prediction.geometry_exact = true;
    out.push_back(std::move(prediction));
  }
}

}  // namespace

std::int32_t take_text_frame_relative_height(std::int32_t& counter) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Adds in 64 bits so that a large counter saturates instead of overflowing. From 0 the results
  // are 10240000, then 10241024; from 2147483000 both the height and the new counter stop at
  // 2147483647, and later frames share that height.
  const auto height = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{counter} + kTextFrameZOffset, kMax));
  counter = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{counter} + kTextFrameZStep, kMax));
  return height;
}

Predictions make_predicted_word_anchor_barriers(const nimbel::common::Page& page,
                                                const std::vector<SourceOutputManifestRecord>& manifest_records,
                                                const std::vector<razizov::model::VmlPathShapeProperties>& vml_shapes,
                                                std::int32_t page_number, std::int32_t& text_frame_z_counter) {
  Predictions out;
  append_manifest_predictions(out, manifest_records, page_number);
  append_page_text_predictions(out, page, page_number);
  append_vml_predictions(out, vml_shapes, page_number);
  // Fills heights in list order and moves the caller's counter on, so a following call continues
  // above this page. Frames with a pinned height and vertical frames take nothing from the
  // counter.
  for (WordAnchorBarrierPredictionRecord& prediction : out) {
    WordLayerFact& layer = prediction.barrier.layer;
    if (prediction.barrier.kind != WordAnchorBarrierKind::kTextFrame ||
        layer.z_order_scheme != WordZOrderScheme::kDrawingRelativeHeight ||
        layer.placement != SourceOutputPlacement::kBody || layer.relative_height_known) {
      continue;
    }
    layer.relative_height = take_text_frame_relative_height(text_frame_z_counter);
    layer.plane = WordLayerPlane::kInFrontOfText;
    layer.plane_known = layer.relative_height_known = true;
  }
  return out;
}

// Takes no counter, so unpinned frames keep the placeholder height with relative_height_known
// false; callers must test the flag before comparing heights.
Predictions make_anchored_text_output_barriers(const nimbel::common::Page& page) {
  Predictions out;
  append_page_text_predictions(out, page, 1);
  std::erase_if(out, [](const WordAnchorBarrierPredictionRecord& p) {
    return p.barrier.kind != WordAnchorBarrierKind::kTextFrame && p.barrier.kind != WordAnchorBarrierKind::kVerticalTextFrame;
  });
  return out;
}

}  // namespace morvent::conversion::docx
