/*
 * Folds the anchor predictions of several replaced outputs into one prediction for the output that
 * takes their place. Matched predictions leave the page state, the new one inherits their reasons,
 * and it is then compared with the remaining body anchors and the page's content barriers that it
 * overlaps. The comparison rests on a three-way layer order in which an empty answer means
 * undecidable and counts against the replacement. Failures collect as reasons on the new
 * prediction; they make the result false but do not stop the state from being updated.
 */
#include "docx/evidence/source_output_replacement.h"

#include <algorithm>

namespace morvent::conversion::docx {

namespace {

using Prediction = WordAnchorBarrierPredictionRecord;

bool known_plane(WordLayerPlane plane) {
  return plane == WordLayerPlane::kBehindText || plane == WordLayerPlane::kTextLayer ||
         plane == WordLayerPlane::kInFrontOfText;
}

// The strict comparisons reject zero-width, zero-height and inverted rectangles, which therefore
// overlap nothing.
bool valid(const SourceOutputRect& r) { return r.right > r.left && r.bottom > r.top; }

// Touching edges do not count: a right edge of 10 against a left edge of 10 fails the test 10 >
// 10.
bool overlap(const SourceOutputRect& a, const SourceOutputRect& b) {
  return valid(a) && valid(b) && std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// The new anchor must stand in the same order to the external barrier as the replaced anchors that
// overlapped it. Those must first agree among themselves: with replaced heights 5 and 9 around an
// external height of 7, in one plane and scheme, the answers are false and true, so no single
// height could keep both and interleaving is reported.
void validate_replacement_against_external_barrier(const WordAnchorBarrierRecord& replacement,
                                                   const std::vector<Prediction>& replaced,
                                                   const WordLayerFact& external_fact,
                                                   const SourceOutputRect& external_rect,
                                                   std::vector<std::string>& reasons) {
  if (!replacement.rect || !overlap(*replacement.rect, external_rect)) return;
  bool overlapped = false;
  std::optional<bool> remembered;
  for (const Prediction& prediction : replaced) {
    if (!prediction.barrier.rect || !overlap(*prediction.barrier.rect, external_rect)) continue;
    overlapped = true;
    const std::optional<bool> answer = compare_word_layers(prediction.barrier.layer, external_fact);
    if (!answer) {
      reasons.emplace_back("replacement-layer-order-unproven");
    } else if (!remembered) {
      remembered = answer;
    } else if (*remembered != *answer) {
      reasons.emplace_back("replacement-layer-interleaving");
    }
  }
  // The new rectangle reaches a barrier that no replaced anchor touched, so there is no earlier
  // order to compare with.
  if (!overlapped) {
    reasons.emplace_back("replacement-layer-support-expanded-unproven");
    return;
  }
  const std::optional<bool> own = compare_word_layers(replacement.layer, external_fact);
  // The remembered order is still empty when each overlapping anchor was incomparable with the
  // barrier.
  if (!remembered || !own) {
    reasons.emplace_back("replacement-layer-order-unproven");
  } else if (*own != *remembered) {
    reasons.emplace_back("replacement-layer-order-changed");
  }
}

Prediction replacement_prediction(const SourcePageOutputOwnershipState& state,
                                  const SourceOutputReplacementTransaction& transaction) {
  Prediction prediction;
  WordAnchorBarrierRecord& barrier = prediction.barrier;
  barrier.output_token = transaction.new_token;
  barrier.page_number = state.page_number;
  barrier.kind = word_anchor_barrier_kind_of(transaction.kind);
  barrier.layer = known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kPageDrawing,
                                        WordZOrderScheme::kDrawingRelativeHeight,
                                        word_layer_plane_from_behind_text(transaction.behind_text),
                                        transaction.relative_height);
  barrier.rect = transaction.rect;
  prediction.output_key = "replacement-" + transaction.name;
  prediction.geometry_exact = transaction.rect.left < transaction.rect.right && transaction.rect.top < transaction.rect.bottom;
  return prediction;
}

}  // namespace

std::optional<bool> compare_word_layers(const WordLayerFact& a, const WordLayerFact& b) {
  if (!a.placement_known || !b.placement_known || !a.container_known || !b.container_known || !a.plane_known ||
      !b.plane_known || a.placement == SourceOutputPlacement::kNone || a.placement != b.placement) {
    return std::nullopt;
  }
  if (!known_plane(a.plane) || !known_plane(b.plane)) return std::nullopt;
  // Different planes decide the order alone, by the numeric order of the enumerators; heights then
  // play no part.
  if (a.plane != b.plane) return a.plane > b.plane;
  // Heights are only comparable when both facts know them and share one scheme that has an order.
  if (!a.z_order_scheme_known || !b.z_order_scheme_known || !a.relative_height_known || !b.relative_height_known ||
      a.z_order_scheme == WordZOrderScheme::kUnknown || a.z_order_scheme == WordZOrderScheme::kNoComparableOrder ||
      a.z_order_scheme != b.z_order_scheme) {
    return std::nullopt;
  }
  // Equal heights leave the stacking undecided, so they must not be reported as "below".
  if (a.relative_height == b.relative_height) return std::nullopt;
  return a.relative_height > b.relative_height;
}

bool record_source_output_replacement(SourcePageOutputOwnershipState* state,
                                      SourceOutputReplacementTransaction transaction) {
  if (state == nullptr || !state->valid || transaction.name.empty() || transaction.new_token == 0 ||
      transaction.replaced_tokens.empty()) {
    return false;
  }
  // Sorting serves the binary search below, and removing repeats makes the later count comparison
  // meaningful: {7, 3, 7} becomes {3, 7} and calls for two matched predictions.
  auto& tokens = transaction.replaced_tokens;
  std::sort(tokens.begin(), tokens.end());
  tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
  std::vector<Prediction> matched;
  std::vector<Prediction> kept;
  // Each prediction is moved out, so the state's list holds hollow entries until it is reassigned
  // below.
  for (Prediction& prediction : state->predicted_anchor_barriers) {
    const bool replaced = std::binary_search(tokens.begin(), tokens.end(), prediction.barrier.output_token);
    (replaced ? matched : kept).push_back(std::move(prediction));
  }
  Prediction replacement = replacement_prediction(*state, transaction);
  // Doubts about a replaced anchor carry over, so folding cannot turn an unproven anchor into an
  // exact one.
  for (const Prediction& prediction : matched) {
    replacement.reasons.insert(replacement.reasons.end(), prediction.reasons.begin(), prediction.reasons.end());
  }
  const bool complete = !matched.empty() && matched.size() == tokens.size();
  if (!complete) replacement.reasons.emplace_back("replacement-barrier-prediction-incomplete");
  replacement.identity_exact = complete && std::all_of(matched.begin(), matched.end(), [](const Prediction& p) {
                                 return p.identity_exact;
                               });
  for (const Prediction& other : kept) {
    if (other.barrier.layer.placement == SourceOutputPlacement::kBody && other.barrier.rect) {
      validate_replacement_against_external_barrier(replacement.barrier, matched, other.barrier.layer,
                                                    *other.barrier.rect, replacement.reasons);
    }
  }
  for (const WordDocumentContentBarrierRecord& barrier : state->document_content_barriers) {
    if (barrier.page_number == state->page_number) {
      validate_replacement_against_external_barrier(replacement.barrier, matched, barrier.layer, barrier.rect,
                                                    replacement.reasons);
    }
  }
  // Reasons must be complete before this point, because a single one clears the exactness.
  normalize_blockers(replacement.reasons);
  replacement.identity_exact = replacement.identity_exact && replacement.reasons.empty();
  // Read before the replacement is moved into the list.
  const bool proven = replacement.identity_exact;
  kept.push_back(std::move(replacement));
  state->predicted_anchor_barriers = std::move(kept);
  state->replacement_transactions.push_back(std::move(transaction));
  return proven;
}

}  // namespace morvent::conversion::docx
