/*
 * Decides whether a plan whose children spread over two or more emitted path groups can become one
 * anchored drawing. The evaluation gathers the children's tokens and geometry claims, then tests
 * ownership, page slot, plane, shape coverage, source ids and layer order, adding a blocker for
 * each miss instead of stopping at the first. A plan is ready only with no blockers. A second
 * step, which needs all plans evaluated, withdraws readiness from plans that share an output.
 */
#include "docx/drawing/source_drawing_group_vector_planner.h"

#include <algorithm>
#include <map>
#include <set>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_finalization.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingPathGroupProperties;

constexpr char kSlotIncomplete[] = "vector-group-output-slot-incomplete";
constexpr char kExternalInterleaving[] = "vector-group-external-layer-interleaving";

// The claims of one token: the shape indices and the claims themselves.
struct TokenClaims {
  // Kept as an ordered set, because the coverage check depends on visiting the indices in
  // ascending order without repeats.
  std::set<std::uint64_t> shapes;
  std::vector<SourceDrawingGeometryClaim> claims;
};

// What the first slotted group fixes for all others.
struct VectorGroupPlane {
  bool set = false;
  std::string horizontal;
  std::string vertical;
  std::string wrap;
};

// Accepts only an anchored path group in the page body without text-flow wrapping. The manifest's
// height and behind-text flag must match the group's own, because the group's values go on to
// define the layer span of the join.
bool is_path_group_slot(const SourceOutputManifestRecord* record, const SourcePageOutputOwnershipState& state,
                        const DrawingPathGroupProperties& group) {
  return record != nullptr && record->kind == SourceOutputKind::kDrawingPathGroup &&
         record->page_number == state.page_number && record->placement == SourceOutputPlacement::kBody &&
         record->container == SourceOutputContainer::kPageDrawing && record->anchor_form == kAnchoredDrawing &&
         record->anchored && !record->text_flow_wrap && record->emitted &&
         record->relative_height == group.relativeHeight && record->behind_text == group.behindDoc;
}

bool owns_group_exactly(const SourceOutputOwnershipRecord* record, const DrawingPathGroupProperties& group) {
  return record != nullptr && record->exact && record->kind == SourceOutputKind::kDrawingPathGroup &&
         record->partition_exact && record->blockers.empty() && ownership_covers_drawing_group(*record, group);
}

// The first group seeds the plane and both ends of the layer span; later ones widen the span and
// must agree on side of text, reference frames and wrap. Heights 12, 9 and 15 give a span of 9 to
// 15. A mismatch is recorded, yet the span still includes that group.
void join_plane(SourceDrawingGroupPlan& plan, VectorGroupPlane& plane, const DrawingPathGroupProperties& group) {
  if (!plane.set) {
    plane = {true, group.horizontalRelativeFrom, group.verticalRelativeFrom, group.wrap};
    plan.behind_text = group.behindDoc ? 1 : 0;
    plan.z_order_min = plan.z_order_max = group.relativeHeight;
    return;
  }
  plan.z_order_min = std::min(plan.z_order_min, group.relativeHeight);
  plan.z_order_max = std::max(plan.z_order_max, group.relativeHeight);
  if ((group.behindDoc ? 1 : 0) != plan.behind_text || group.horizontalRelativeFrom != plane.horizontal ||
      group.verticalRelativeFrom != plane.vertical || group.wrap != plane.wrap) {
    plan.vector_group_blockers.emplace_back("vector-group-output-plane-mismatch");
  }
}

bool covers_every_shape(const TokenClaims& claims, const DrawingPathGroupProperties& group,
                        const SourcePageOutputOwnershipState& state) {
  // With equal counts, the claimed indices must run 0, 1, 2 and so on. For a group of two shapes,
  // claims on {0,2} pass the size test but fail when 2 appears where 1 is expected.
  if (claims.shapes.size() != group.shapes.size()) return false;
  std::uint64_t expected = 0;
  for (std::uint64_t shape : claims.shapes) {
    if (shape != expected++) return false;
  }
  return claims_cover_complete_output_shapes(claims.claims, state);
}

// Needs the side of text and the span that join_plane has set, so it runs only after at least one
// group passed the slot test. Any other output lying within the span would lose its place in the
// paint order once the groups become a single anchor.
void check_layer_interleaving(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state) {
  const auto& tokens = plan.vector_group_tokens;
  if (external_output_in_layer_span(state, tokens, plan.behind_text != 0, plan.z_order_min, plan.z_order_max)) {
    plan.vector_group_blockers.emplace_back(kExternalInterleaving);
  }
  if (plan.behind_text != 0) return;
  // The validator writes its blockers into a scratch plan, so they end up in the vector-group list
  // and leave the plan's own blockers alone: a failed join does not spoil the plan for other uses.
  SourceDrawingGroupPlan scratch;
  validate_front_plane_anchor_inventory(scratch, state, tokens, plan.z_order_min, plan.z_order_max,
                                        {"vector-group-front-plane-anchor-inventory-inexact",
                                         "vector-group-front-plane-cross-stack-order-unproven", kExternalInterleaving});
  plan.vector_group_blockers.insert(plan.vector_group_blockers.end(), scratch.blockers.begin(), scratch.blockers.end());
}

// Checks every joined token against its group, ownership, slot, plane and coverage; answers
// whether any group passed the slot test.
bool check_tokens(SourceDrawingGroupPlan& plan, const SourceDrawingCompileInput& input,
                  const std::vector<SourceDrawingGeometryClaim>& claims, std::vector<std::uint32_t>& covered) {
  // The caller has already checked that these pointers are set and that the two lists have equal
  // length.
  const auto& groups = *input.emitted_groups;
  const auto& group_tokens = *input.emitted_group_tokens;
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  std::map<std::uint64_t, const DrawingPathGroupProperties*> group_of;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (!group_of.emplace(group_tokens[i], &groups[i]).second) {
      plan.vector_group_blockers.emplace_back("vector-group-token-not-unique");
    }
  }
  std::map<std::uint64_t, TokenClaims> claims_of;
  for (const SourceDrawingGeometryClaim& claim : claims) {
    if (!claim.valid()) plan.vector_group_blockers.emplace_back("vector-group-geometry-claim-invalid");
    claims_of[claim.output_token].shapes.insert(claim.shape_index);
    claims_of[claim.output_token].claims.push_back(claim);
  }
  VectorGroupPlane plane;
  for (std::uint64_t token : plan.vector_group_tokens) {
    const auto found = group_of.find(token);
    if (found == group_of.end()) {
      plan.vector_group_blockers.emplace_back("vector-group-output-token-missing");
      continue;
    }
    const DrawingPathGroupProperties& group = *found->second;
    const SourceOutputOwnershipRecord* owner = detail::unique_ownership_record(state, token);
    // Source ids are gathered before the slot test, so a group that fails its slot still counts
    // towards the source-set comparison.
    if (owns_group_exactly(owner, group)) {
      const std::vector<std::uint32_t> ids = fragment_source_ids(owner->partitioned_fragments);
      covered.insert(covered.end(), ids.begin(), ids.end());
    } else {
      plan.vector_group_blockers.emplace_back("vector-group-ownership-incomplete");
    }
    if (!is_path_group_slot(detail::unique_manifest_record(state, token), state, group)) {
      plan.vector_group_blockers.emplace_back(kSlotIncomplete);
      continue;
    }
    join_plane(plan, plane, group);
    // A token without claims gets an empty entry here, which fails the size test as soon as the
    // group has a shape.
    if (!covers_every_shape(claims_of[token], group, state)) {
      plan.vector_group_blockers.emplace_back("vector-group-token-coverage-incomplete");
    }
    if (!group.vmlFallback.empty()) plan.vector_group_blockers.emplace_back("vector-group-fallback-present");
  }
  return plane.set;
}

}  // namespace

void evaluate_multi_token_vector_group(SourceDrawingGroupPlan& plan, const SourceDrawingCompileInput& input) {
  std::vector<SourceDrawingGeometryClaim> claims;
  for (const SourceDrawingChildPlan& child : plan.children) {
    plan.vector_group_tokens.insert(plan.vector_group_tokens.end(), child.output_tokens.begin(),
                                    child.output_tokens.end());
    claims.insert(claims.end(), child.geometry_claims.begin(), child.geometry_claims.end());
    if (child.kind != SourceDrawingChildKind::kVector) plan.vector_group_blockers.emplace_back("vector-group-non-vector-child");
    if (!child.blockers.empty()) plan.vector_group_blockers.emplace_back("vector-group-child-blocked");
  }
  auto& tokens = plan.vector_group_tokens;
  std::sort(tokens.begin(), tokens.end());
  tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
  // A single token needs no join, so the plan leaves here without becoming a candidate. Children
  // with tokens {7} and {5,7} give {5,7}, which goes on with two anchors before and one after.
  if (tokens.size() < 2) return;
  plan.vector_group_candidate = true;
  plan.anchors_before = tokens.size();
  plan.anchors_after = 1;
  plan.output_shapes_before = plan.output_shape_count;
  plan.output_shapes_after = 0;
  for (const SourceDrawingChildPlan& child : plan.children) {
    // Each run of a child's ordered shapes counts as one output shape. Six shapes in runs of 2 and
    // 1 become three, a reduction of 3; the subtraction stops at zero if the runs outnumber the
    // shapes.
    plan.output_shapes_after += split_ordered_child_output_shape_runs(child).size();
  }
  plan.anchor_reduction = plan.anchors_before > plan.anchors_after ? plan.anchors_before - plan.anchors_after : 0;
  plan.shape_reduction =
      plan.output_shapes_before > plan.output_shapes_after ? plan.output_shapes_before - plan.output_shapes_after : 0;
  // Not being ready is a blocker rather than an early exit, so the remaining checks still report
  // their findings.
  if (!plan.ready) plan.vector_group_blockers.emplace_back("vector-group-unit-not-ready");
  if (input.ownership_state == nullptr || input.emitted_groups == nullptr || input.emitted_group_tokens == nullptr ||
      input.emitted_groups->size() != input.emitted_group_tokens->size()) {
    plan.vector_group_blockers.emplace_back("vector-group-output-input-incomplete");
    normalize_blockers(plan.vector_group_blockers);
    return;
  }
  std::vector<std::uint32_t> covered;
  const bool slotted = check_tokens(plan, input, claims, covered);
  detail::normalize_source_ids(covered);
  std::vector<std::uint32_t> plan_ids = plan.source_ids;
  detail::normalize_source_ids(plan_ids);
  // The joined groups must own exactly the plan's sources. An extra id means a group draws content
  // the plan does not include, a missing one that some of the plan's content lies elsewhere; both
  // lists are normalized first so that they compare alike.
  if (covered.empty() || covered != plan_ids) plan.vector_group_blockers.emplace_back("vector-group-source-set-not-exact");
  if (slotted) check_layer_interleaving(plan, *input.ownership_state);
  if (plan.anchor_reduction == 0) plan.vector_group_blockers.emplace_back("vector-group-no-anchor-reduction");
  normalize_blockers(plan.vector_group_blockers);
  plan.vector_group_ready = plan.vector_group_blockers.empty();
}

// Counts first and withdraws afterwards, so the result does not depend on plan order. With ready
// plans {3,4}, {4,6} and {6,8}, tokens 4 and 6 count 2 and all three are rejected, although the
// outer two share nothing with each other. Each plan's tokens are distinct, so a count above 1
// means two plans.
void reject_shared_vector_group_tokens(std::vector<SourceDrawingGroupPlan>& plans) {
  std::map<std::uint64_t, std::uint64_t> listed;
  for (const SourceDrawingGroupPlan& plan : plans) {
    if (!plan.vector_group_ready) continue;
    for (std::uint64_t token : plan.vector_group_tokens) ++listed[token];
  }
  for (SourceDrawingGroupPlan& plan : plans) {
    if (!plan.vector_group_ready) continue;
    const bool shared = std::any_of(plan.vector_group_tokens.begin(), plan.vector_group_tokens.end(),
                                    [&listed](std::uint64_t token) { return listed[token] > 1; });
    if (!shared) continue;
    plan.vector_group_blockers.emplace_back("vector-group-output-token-shared");
    normalize_blockers(plan.vector_group_blockers);
    plan.vector_group_ready = false;
  }
}

}  // namespace morvent::conversion::docx
