/*
 * Describes the body of one page as a contract in two ways and compares them: once from the
 * predictions in the ownership state, once by walking the blocks that were built. A contract holds
 * anchors, table areas and blockers, and a single blocker leaves it incomplete. The walk repeats
 * the prediction's rules for heights and skipped nodes, including the shared text frame counter,
 * so both sides must start that counter at the same value. Matching then compares sorted keys,
 * which makes the order of discovery irrelevant.
 */
#include "docx/evidence/word_body_emission_contract.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "docx/evidence/source_output_ownership.h"
#include "docx/evidence/word_anchor_predictions.h"
#include "docx/model/docx_units.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/image.h"
#include "docx/model/links.h"
#include "docx/model/paragraph.h"
#include "docx/model/shape.h"
#include "docx/model/table.h"
#include "docx/model/table_of_contentsdt.h"
#include "docx/model/text_frame.h"
#include "docx/model/vml_path_shape.h"

namespace morvent::conversion::docx {

namespace {

namespace model = razizov::model;

// Height of paint index 0; each further index lies kPaintIndexStep higher.
constexpr std::int64_t kOverlayBase = 0x0F000000;
constexpr std::int64_t kPaintIndexStep = 1024;

// Table areas belong to the text layer and have no z-order to compare, so those exact values are
// required rather than merely known ones. The container must be known, but its value is not
// restricted.
bool document_content_is_exact(const WordDocumentContentBarrierRecord& record) {
  const WordLayerFact& layer = record.layer;
  return record.identity_exact && record.geometry_exact && layer.placement_known && layer.container_known &&
         layer.z_order_scheme_known && layer.plane_known && layer.placement == SourceOutputPlacement::kBody &&
         layer.z_order_scheme == WordZOrderScheme::kNoComparableOrder && layer.plane == WordLayerPlane::kTextLayer;
}

// Turns a paint index into a relative height: index 3 gives 3 * 1024 + 251658240 = 251661312. The
// sum is formed in 64 bits and clamped, so index 2000000 ends at 2147483647.
std::int32_t paint_index_height(std::int64_t paint_index) {
  const std::int64_t height = paint_index * kPaintIndexStep + kOverlayBase;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(height, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Walks a block tree depth first and adds what it finds to the contract it was given. It stores
// references to the contract, the counter and the three lookups, so all of them must outlive it.
class BodyEmissionInspector {
 public:
  BodyEmissionInspector(WordBodyEmissionContract& contract, std::int32_t& counter, const SourceOutputTokenLookup& token_of,
                        const SourceOutputContainerLookup& container_of, const SourceOutputRectLookup& table_rect_of)
      : contract_(contract), counter_(counter), token_of_(token_of), container_of_(container_of),
        table_rect_of_(table_rect_of) {}

  // in_body says whether tables met on the way count as page content, and container is what
  // anchors below will report as their surroundings. Block kinds not listed contribute nothing.
  void inspect_block(const model::BlockNode& block, bool in_body, SourceOutputContainer container) {
    switch (block.kind()) {
      case model::BlockKind::kParagraph:
        inspect_inlines(static_cast<const model::Paragraph&>(block).inlines, container);
        break;
      case model::BlockKind::kTable:
        inspect_table(static_cast<const model::Table&>(block), in_body);
        break;
      case model::BlockKind::kTableOfContentSDT:
        // A table of contents is transparent: its blocks are inspected as if they stood in its
        // place.
        inspect_blocks(static_cast<const model::TableOfContentSDT&>(block).blocks, in_body, container);
        break;
      default:
        break;
    }
  }

 private:
  void inspect_blocks(const model::BlockList& blocks, bool in_body, SourceOutputContainer container) {
    for (const auto& block : blocks) {
      if (block) inspect_block(*block, in_body, container);
    }
  }

  void inspect_table(const model::Table& table, bool in_body) {
    // Tables inside shapes and text frames arrive with in_body false and leave no content record,
    // though their cells are still searched for anchors. A table nested in a body table's cell
    // keeps in_body and gets its own record.
    if (in_body) {
      if (const std::optional<SourceOutputRect> rect = table_rect_of_(table)) {
        WordDocumentContentBarrierRecord record;
        record.page_number = contract_.page_number;
        record.kind = kTableContentBarrier;
        record.layer = known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kDocumentContent,
                                             WordZOrderScheme::kNoComparableOrder, WordLayerPlane::kTextLayer, 0);
        record.rect = *rect;
        record.identity_exact = record.geometry_exact = true;
        contract_.document_content_barriers.push_back(std::move(record));
      } else {
        // Without a rectangle there is nothing to compare, so the blocker stops the contract from
        // ever matching instead of silently leaving the table out.
        contract_.blockers.emplace_back("document-content-rect-unresolved");
      }
    }
    for (const auto& row : table.rows) {
      for (const auto& cell : row.cells) {
        // Covered cells are skipped with all their blocks; anchors in the other cells report the
        // table as their container.
        if (!cell.covered) inspect_blocks(cell.blocks, in_body, SourceOutputContainer::kTable);
      }
    }
  }

  void append_anchor(WordAnchorBarrierKind kind, std::uint64_t token, const WordLayerFact& layer,
                     const SourceOutputRect& rect) {
    // The anchor is recorded even when its order is inexact; the blocker is what keeps the
    // contract from being complete.
    if (!word_layer_fact_has_exact_anchor_order(layer)) contract_.blockers.emplace_back("body-anchor-order-inexact");
    contract_.anchors.push_back({token, contract_.page_number, kind, layer, rect});
  }

  void inspect_image(const model::Image& image, SourceOutputContainer container) {
    constexpr std::int32_t kAnchored = 1;
    // Images with any other placement flow with the text and are no anchors.
    if (image.placement != kAnchored) return;
    // An image without a page offset is placed at the page origin, so its rectangle runs from (0,
    // 0) to (cx, cy).
    const std::int64_t x = image.hasPageOffset ? image.pageOffsetX : 0;
    const std::int64_t y = image.hasPageOffset ? image.pageOffsetY : 0;
    const SourceOutputRect rect = output_rect_from_emu({x, y, x + image.cx, y + image.cy});
    // An explicit relative height wins; the paint index is used only without one.
    const std::int32_t height = image.hasRelativeHeight ? image.relativeHeight : paint_index_height(image.zIndex);
    // The recorded container takes precedence over the one implied by the position in the tree,
    // which is the fallback.
    const SourceOutputContainer recorded = container_of_(image).value_or(container);
    const WordLayerFact layer =
        known_word_layer_fact(SourceOutputPlacement::kBody, recorded, WordZOrderScheme::kDrawingRelativeHeight,
                              image.inFrontOfText ? WordLayerPlane::kInFrontOfText : WordLayerPlane::kBehindText, height);
    append_anchor(WordAnchorBarrierKind::kImage, token_of_(image), layer, rect);
  }

  // Shapes are placed behind the text and carry token 0, as no lookup is made for them. Their
  // blocks are then searched as text frame content, so tables inside do not become body content.
  void inspect_shape(const model::Shape& shape, SourceOutputContainer container) {
    const WordLayerFact layer = known_word_layer_fact(SourceOutputPlacement::kBody, container,
                                                      WordZOrderScheme::kDrawingRelativeHeight,
                                                      WordLayerPlane::kBehindText, paint_index_height(shape.zOrder));
    append_anchor(WordAnchorBarrierKind::kShape, 0, layer, output_rect_from_emu(shape.frame));
    inspect_blocks(shape.blocks, false, SourceOutputContainer::kTextFrame);
  }

  void inspect_text_frame(const model::TextFrame& frame) {
    const bool vertical = frame.vertical;
    std::int32_t height = kVerticalTextFrameRelativeHeight;
    // The counter moves only for horizontal frames without a zOrder, as in the prediction. Drawing
    // from it in other cases would shift the height of every later frame.
    if (!vertical) height = frame.zOrder ? *frame.zOrder : take_text_frame_relative_height(counter_);
    const WordLayerFact layer = known_word_layer_fact(
        SourceOutputPlacement::kBody, SourceOutputContainer::kTextFrame,
        vertical ? WordZOrderScheme::kVmlZIndex : WordZOrderScheme::kDrawingRelativeHeight,
        WordLayerPlane::kInFrontOfText, height);
    append_anchor(vertical ? WordAnchorBarrierKind::kVerticalTextFrame : WordAnchorBarrierKind::kTextFrame, 0, layer,
                  output_rect_from_emu(frame.frame));
    // Comes after the frame's own height is taken, so an outer frame lies below the frames nested
    // in it, just as predicted containers precede their contents.
    inspect_blocks(frame.blocks, false, SourceOutputContainer::kTextFrame);
  }

  // Hyperlinks and bookmarks pass their container through to their children. Drawing kinds are
  // turned into anchors, and other inline nodes are ignored.
  void inspect_inline(const model::InlineNode& node, SourceOutputContainer container) {
    switch (node.kind()) {
      case model::InlineKind::kHyperlink:
        inspect_inlines(static_cast<const model::Hyperlink&>(node).children, container);
        break;
      case model::InlineKind::kBookmark:
        inspect_inlines(static_cast<const model::Bookmark&>(node).children, container);
        break;
      case model::InlineKind::kImage:
        inspect_image(static_cast<const model::Image&>(node), container);
        break;
      case model::InlineKind::kShape:
        inspect_shape(static_cast<const model::Shape&>(node), container);
        break;
      case model::InlineKind::kTextFrame:
        inspect_text_frame(static_cast<const model::TextFrame&>(node));
        break;
      case model::InlineKind::kDrawingPathGroup: {
        const auto& group = static_cast<const model::DrawingPathGroup&>(node).properties;
        // A group without shapes leaves no anchor.
        if (group.shapes.empty()) break;
        append_anchor(WordAnchorBarrierKind::kDrawingPathGroup, token_of_(node),
                      drawing_layer(group.behindDoc, group.relativeHeight), output_rect_from_emu(group.frame));
        break;
      }
      case model::InlineKind::kDrawingGroup: {
        constexpr std::int32_t kInline = 1;
        const auto& group = static_cast<const model::DrawingGroup&>(node).properties;
        // Inline groups move with the text and unserializable ones are not counted as output, so
        // neither becomes an anchor.
        if (!model::drawing_group_is_serializable(group) || group.inlineMode == kInline) break;
        append_anchor(WordAnchorBarrierKind::kDrawingGroup, token_of_(node),
                      drawing_layer(group.behindDoc, group.relativeHeight), output_rect_from_emu(group.frame));
        break;
      }
      case model::InlineKind::kVmlPathShape: {
        const auto& shape = static_cast<const model::VmlPathShape&>(node).properties;
        // Same condition as in append_vml_predictions; changing one alone would make the two
        // contracts disagree.
        if (shape.path.empty()) break;
        append_anchor(WordAnchorBarrierKind::kVmlPathShape, 0,
                      known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kVmlShape,
                                            WordZOrderScheme::kVmlZIndex, WordLayerPlane::kInFrontOfText, shape.zIndex),
                      output_rect_from_emu(shape.frame));
        break;
      }
      default:
        break;
    }
  }

  void inspect_inlines(const model::InlineList& inlines, SourceOutputContainer container) {
    for (const auto& node : inlines) {
      if (node) inspect_inline(*node, container);
    }
  }

  // Layer shared by both drawing group kinds. The container is always the page drawing, even for a
  // group inside a table cell, unlike images and shapes, which report where they sit.
  static WordLayerFact drawing_layer(bool behind, std::int32_t relative_height) {
    return known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kPageDrawing,
                                 WordZOrderScheme::kDrawingRelativeHeight, word_layer_plane_from_behind_text(behind),
                                 relative_height);
  }

  WordBodyEmissionContract& contract_;
  std::int32_t& counter_;
  const SourceOutputTokenLookup& token_of_;
  const SourceOutputContainerLookup& container_of_;
  const SourceOutputRectLookup& table_rect_of_;
};

// Rectangles are compared in whole EMU, not as floating-point points, so equality is an integer
// test. 72.5 points are 920750 EMU.
std::int32_t emu32(double points) { return static_cast<std::int32_t>(to_emu(points)); }

using AnchorKey = std::tuple<std::uint64_t, int, int, int, int, int, std::int32_t, std::int32_t, std::int32_t,
                             std::int32_t, std::int32_t>;
using ContentKey = std::tuple<int, int, int, int, int, std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

// Builds a sorted multiset of keys: order is lost, but repeated anchors stay and must occur
// equally often on both sides. The page number is left out because the contracts compare it once.
std::vector<AnchorKey> anchor_keys(const std::vector<WordAnchorBarrierRecord>& anchors) {
  std::vector<AnchorKey> keys;
  for (const WordAnchorBarrierRecord& a : anchors) {
    // Stands in for a missing rectangle. Both builders in this file store only anchors that have
    // one.
    const SourceOutputRect r = a.rect.value_or(SourceOutputRect{});
    keys.emplace_back(a.output_token, static_cast<int>(a.kind), static_cast<int>(a.layer.placement),
                      static_cast<int>(a.layer.container), static_cast<int>(a.layer.z_order_scheme),
                      static_cast<int>(a.layer.plane), a.layer.relative_height, emu32(r.left), emu32(r.top),
                      emu32(r.right), emu32(r.bottom));
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Same scheme for table areas. Relative height is not part of the key, since text layer content
// has no comparable order.
std::vector<ContentKey> document_content_keys(const std::vector<WordDocumentContentBarrierRecord>& records) {
  std::vector<ContentKey> keys;
  for (const WordDocumentContentBarrierRecord& d : records) {
    keys.emplace_back(d.kind, static_cast<int>(d.layer.placement), static_cast<int>(d.layer.container),
                      static_cast<int>(d.layer.z_order_scheme), static_cast<int>(d.layer.plane), emu32(d.rect.left),
                      emu32(d.rect.top), emu32(d.rect.right), emu32(d.rect.bottom));
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

// Collects every obstacle instead of stopping at the first, so the blockers list all reasons why
// the page cannot be verified.
WordBodyEmissionContract make_expected_word_body_emission_contract(const SourcePageOutputOwnershipState& state) {
  WordBodyEmissionContract contract;
  contract.page_number = state.page_number;
  contract.blockers = state.body_inventory.blockers;
  if (!state.body_inventory.complete) contract.blockers.emplace_back("body-emission-inventory-incomplete");
  for (const WordAnchorBarrierPredictionRecord& prediction : state.predicted_anchor_barriers) {
    const WordAnchorBarrierRecord& barrier = prediction.barrier;
    // Skipped before the exactness checks, so an anchor outside the body or without a rectangle
    // neither appears in the contract nor blocks it.
    if (barrier.layer.placement != SourceOutputPlacement::kBody || !barrier.rect) continue;
    contract.anchors.push_back(barrier);
    if (!prediction.identity_exact || !prediction.geometry_exact ||
        !word_layer_fact_has_exact_anchor_order(barrier.layer)) {
      contract.blockers.emplace_back("body-anchor-emission-inexact");
    }
    // Reasons become blockers even when the exactness flags are set, so a prediction with any
    // reason keeps the contract incomplete.
    contract.blockers.insert(contract.blockers.end(), prediction.reasons.begin(), prediction.reasons.end());
  }
  for (const WordDocumentContentBarrierRecord& record : state.document_content_barriers) {
    if (record.page_number != state.page_number) continue;
    contract.document_content_barriers.push_back(record);
    if (!document_content_is_exact(record)) contract.blockers.emplace_back("document-content-emission-inexact");
  }
  normalize_blockers(contract.blockers);
  // A page number of 0 or less leaves the contract incomplete even without a blocker to say so.
  contract.complete = contract.blockers.empty() && contract.page_number > 0;
  return contract;
}

// Inspects the half-open range from first to last; first equal to last is a valid empty page. The
// counter carries over to the next call, so pages must be inspected in the order in which they
// were predicted.
WordBodyEmissionContract inspect_word_body_emission_contract(const razizov::model::BlockList& blocks, std::size_t first,
                                                             std::size_t last, std::int32_t page_number,
                                                             std::int32_t& text_frame_z_counter,
                                                             const SourceOutputTokenLookup& token_of,
                                                             const SourceOutputContainerLookup& container_of,
                                                             const SourceOutputRectLookup& table_rect_of) {
  WordBodyEmissionContract contract;
  contract.page_number = page_number;
  // Returns before the walk starts, so an invalid range leaves the counter untouched. The bound on
  // last also protects the indexing below.
  if (page_number <= 0 || first > last || last > blocks.size()) {
    contract.blockers.emplace_back("body-block-range-invalid");
    return contract;
  }
  BodyEmissionInspector inspector(contract, text_frame_z_counter, token_of, container_of, table_rect_of);
  for (std::size_t i = first; i < last; ++i) {
    // Top-level blocks start as body content in no container; null entries are skipped.
    if (blocks[i]) inspector.inspect_block(*blocks[i], true, SourceOutputContainer::kNone);
  }
  normalize_blockers(contract.blockers);
  contract.complete = contract.blockers.empty();
  return contract;
}

// Two incomplete contracts do not match even when identical, because their content is not proven.
// For complete ones the page number, the anchors and the table areas must all agree.
bool word_body_emission_contract_matches(const WordBodyEmissionContract& expected,
                                         const WordBodyEmissionContract& emitted) {
  return expected.complete && emitted.complete && expected.page_number == emitted.page_number &&
         anchor_keys(expected.anchors) == anchor_keys(emitted.anchors) &&
         document_content_keys(expected.document_content_barriers) ==
             document_content_keys(emitted.document_content_barriers);
}

}  // namespace morvent::conversion::docx
