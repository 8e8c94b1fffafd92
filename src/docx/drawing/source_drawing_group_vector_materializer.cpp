/*
 * Turns one page's ready drawing plans into replacements on the output patch, in three calls that
 * share one state object. The first resets the state and queues compound merges by output token.
 * The second builds hybrid groups, then multi-token vector groups, and each success withdraws the
 * queued merges of the tokens it took. The last carries out what is still queued, so it must come
 * after the groups, or it would rebuild outputs a larger replacement also covers. A hybrid or
 * vector group that cannot be built is passed over, while a refused merge becomes a blocker.
 */
#include "docx/drawing/source_drawing_group_vector_materializer.h"

#include <algorithm>
#include <map>
#include <set>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_hybrid_materializer.h"
#include "docx/drawing/source_drawing_group_materializer_common.h"
#include "docx/drawing/source_drawing_group_output_shapes.h"
#include "docx/drawing/source_drawing_group_vector_group_materializer.h"
#include "docx/drawing/source_drawing_group_vector_shape_ops.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;

// One compound merge a plan asks for inside one emitted group.
struct CompoundVectorRequest {
  // Copied into the replacement's plan list, since several plans can ask for merges inside the
  // same emitted group.
  std::string plan_id;
  std::vector<std::uint64_t> shape_indices;  // in the child's output shape order
};

bool has_child_of_kind(const SourceDrawingGroupPlan& plan, SourceDrawingChildKind kind) {
  return std::any_of(plan.children.begin(), plan.children.end(),
                     [kind](const SourceDrawingChildPlan& child) { return child.kind == kind; });
}

// The distinct non-zero tokens the children's claims name, ascending.
std::vector<std::uint64_t> claimed_tokens(const SourceDrawingGroupPlan& plan) {
  std::set<std::uint64_t> tokens;
  for (const auto& child : plan.children) {
    for (const auto& claim : child.geometry_claims) {
      // The set also drops repeats: two children claiming token 7 must list it once, or the plan
      // would seem to contest its own output when candidates are counted.
      if (claim.output_token != 0) tokens.insert(claim.output_token);
    }
  }
  return {tokens.begin(), tokens.end()};
}

}  // namespace

// Shared memory of the three passes. The pending map is keyed by output token, and one token can
// hold several requests because separate children may each merge shapes of the same emitted group.
// The two sets record which tokens a finished replacement has consumed.
struct SourceDrawingVectorMaterializationState::Record {
  std::map<std::uint64_t, std::vector<CompoundVectorRequest>> pending_compounds;
  std::set<std::uint64_t> materialized_hybrid;
  std::set<std::uint64_t> materialized_vector;

  // Marks tokens as consumed and drops their queued merges in the same step, so finalization never
  // rebuilds a group that a replacement already covers. Call it only after the replacement was
  // built, since the requests cannot be recovered from here.
  void take(const std::vector<std::uint64_t>& tokens, std::set<std::uint64_t>& into) {
    for (std::uint64_t token : tokens) {
      into.insert(token);
      pending_compounds.erase(token);
    }
  }
};

// The record is allocated at once, so the queries can dereference it without a null test.
// Constructor, destructor and moves are defined here because the header only declares Record, and
// destroying a unique_ptr needs the complete type.
SourceDrawingVectorMaterializationState::SourceDrawingVectorMaterializationState()
    : record_(std::make_unique<Record>()) {}
SourceDrawingVectorMaterializationState::~SourceDrawingVectorMaterializationState() = default;
// Moving hands over the record pointer and leaves the source with none, so a moved-from state may
// only be assigned to or destroyed, not queried.
SourceDrawingVectorMaterializationState::SourceDrawingVectorMaterializationState(
    SourceDrawingVectorMaterializationState&&) noexcept = default;
SourceDrawingVectorMaterializationState& SourceDrawingVectorMaterializationState::operator=(
    SourceDrawingVectorMaterializationState&&) noexcept = default;

bool SourceDrawingVectorMaterializationState::has_pending_compound(std::uint64_t token) const {
  return record_->pending_compounds.contains(token);
}
bool SourceDrawingVectorMaterializationState::materialized_hybrid(std::uint64_t token) const {
  return record_->materialized_hybrid.contains(token);
}
bool SourceDrawingVectorMaterializationState::materialized_vector(std::uint64_t token) const {
  return record_->materialized_vector.contains(token);
}

namespace {

// The refusal of one compound child, or null when it may be requested.
const char* compound_child_refusal(const SourceDrawingChildPlan& child, const SourceDrawingCompileInput& input,
                                   std::vector<OutputShapeKey>& keys) {
  // The null test on the ownership state must stay ahead of the coverage call, which dereferences
  // it. A child has to sit in exactly one emitted group, because a merge works on the shape list
  // of a single group.
  if (child.kind != SourceDrawingChildKind::kVector || !child.blockers.empty() || child.output_tokens.size() != 1 ||
      input.ownership_state == nullptr || !claims_cover_complete_output_shapes(child.geometry_claims, *input.ownership_state)) {
    return "compound-vector-child-not-closed";
  }
  std::vector<std::uint64_t> signature;
  // Only whether an exact clip stack exists matters here; the signature is a required
  // out-parameter that is not read afterwards.
  if (input.paint_snapshot == nullptr || !exact_child_clip_stack(child, *input.paint_snapshot, signature)) {
    return "compound-vector-clip-not-exact";
  }
  keys = ordered_child_output_shapes(child);
  const std::uint64_t token = child.output_tokens.front();
  const bool one_token =
      std::all_of(keys.begin(), keys.end(), [token](const OutputShapeKey& key) { return key.first == token; });
  // Fewer than two shapes leave nothing to merge. The key count must also equal the planned shape
  // count: with three planned shapes and keys for only two of them, the child is refused rather
  // than merged in part.
  if (keys.size() < 2 || keys.size() != child.output_shape_count || !one_token) return "compound-vector-shape-claim-invalid";
  return nullptr;
}

}  // namespace

bool initialize_source_drawing_group_vector_materialization(const SourceDrawingCompileInput& input,
                                                            const SourceDrawingPagePlan& page_plan,
                                                            SourceDrawingVectorMaterializationState& state,
                                                            std::vector<std::string>& blockers) {
  // Replaces the whole record, so requests and consumed tokens of an earlier page do not leak into
  // this one.
  auto& record = state.record();
  record = {};
  for (const SourceDrawingGroupPlan& plan : page_plan.groups) {
    // Plans that are ready as a multi-token join or hold a raster child are served by the group
    // pass instead, and plans with a picture child get no compound merge.
    if (!plan.ready || plan.vector_group_ready || has_child_of_kind(plan, SourceDrawingChildKind::kRaster) ||
        has_child_of_kind(plan, SourceDrawingChildKind::kPicture)) {
      continue;
    }
    for (const SourceDrawingChildPlan& child : plan.children) {
      if (!child.compound_merged) continue;
      std::vector<OutputShapeKey> keys;
      if (const char* refusal = compound_child_refusal(child, input, keys)) {
        // A refusal skips only this child, so one run gathers the refusals of all children.
        // Entries the caller already had in the list also make the final answer false.
        blockers.emplace_back(refusal);
        continue;
      }
      CompoundVectorRequest request{plan.id, {}};
      for (const auto& key : keys) request.shape_indices.push_back(key.second);
      // Requests for one token are appended rather than replaced. Two children merging shapes
      // {0,1} and {3,4} of token 7 leave two requests under key 7, later applied in a single
      // rebuild.
      record.pending_compounds[child.output_tokens.front()].push_back(std::move(request));
    }
  }
  return blockers.empty();
}

namespace {

// Each token's number of candidates among `token_lists`.
std::map<std::uint64_t, int> count_tokens(const std::vector<std::vector<std::uint64_t>>& token_lists) {
  std::map<std::uint64_t, int> counts;
  for (const auto& tokens : token_lists) {
    for (std::uint64_t token : tokens) ++counts[token];
  }
  return counts;
}

// Expects a list that was itself counted, since at() throws for an unknown token. With plans
// claiming {5,7} and {7,9}, token 7 counts 2, so both plans are turned down and neither wins by
// its position.
bool tokens_uncontested(const std::vector<std::uint64_t>& tokens, const std::map<std::uint64_t, int>& counts) {
  return std::all_of(tokens.begin(), tokens.end(), [&counts](std::uint64_t token) { return counts.at(token) == 1; });
}

void materialize_hybrid_groups(const SourceDrawingCompileInput& input, const SourceDrawingPagePlan& page_plan,
                               base::PdfSourceRenderSession* session, SourceDrawingVectorMaterializationState& state,
                               SourceDrawingOutputPatch& patch) {
  std::vector<const SourceDrawingGroupPlan*> plans;
  std::vector<std::vector<std::uint64_t>> token_lists;
  for (const SourceDrawingGroupPlan& plan : page_plan.groups) {
    if (!plan.ready || !has_child_of_kind(plan, SourceDrawingChildKind::kRaster)) continue;
    auto tokens = claimed_tokens(plan);
    // A plan whose claims name no emitted output has nothing to replace, and an empty list would
    // otherwise pass the contest test.
    if (tokens.empty()) continue;
    plans.push_back(&plan);
    token_lists.push_back(std::move(tokens));
  }
  const auto counts = count_tokens(token_lists);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    // Contests are judged over all candidates before any is built, so a plan that later fails to
    // build still blocks its rivals. The session test must come before the session is dereferenced
    // below.
    if (!tokens_uncontested(token_lists[i], counts) || !source_render_session_is_open(session)) continue;
    SourceDrawingOutputPatch::HybridDrawingGroupReplacement replacement;
    std::string reason;
    // On failure the reason is dropped and the state stays untouched, so the tokens keep their
    // queued merges and remain open to a vector group.
    if (!materialize_pure_path_hybrid_group(input, *plans[i], *session, replacement, reason)) continue;
    state.record().take(replacement.tokens, state.record().materialized_hybrid);
    patch.hybrid_replacements.push_back(std::move(replacement));
  }
}

void materialize_vector_groups(const SourceDrawingCompileInput& input, const SourceDrawingPagePlan& page_plan,
                               SourceDrawingVectorMaterializationState& state, SourceDrawingOutputPatch& patch) {
  std::vector<const SourceDrawingGroupPlan*> plans;
  std::vector<std::vector<std::uint64_t>> token_lists;
  for (const SourceDrawingGroupPlan& plan : page_plan.groups) {
    if (!plan.ready || !plan.vector_group_ready) continue;
    plans.push_back(&plan);
    token_lists.push_back(plan.vector_group_tokens);
  }
  const auto counts = count_tokens(token_lists);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const auto& tokens = token_lists[i];
    // Hybrid groups ran first and have priority: if one took even a single token of this plan, the
    // join is skipped, because that output would otherwise be replaced twice.
    const bool hybrid_taken =
        std::any_of(tokens.begin(), tokens.end(), [&state](std::uint64_t t) { return state.materialized_hybrid(t); });
    if (!tokens_uncontested(tokens, counts) || hybrid_taken) continue;
    SourceDrawingOutputPatch::VectorDrawingGroupReplacement replacement;
    std::string reason;
    if (!materialize_multi_token_vector_group(input, *plans[i], replacement, reason)) continue;
    // Tokens are recorded before the replacement is moved into the patch, as its token list must
    // not be read after the move.
    state.record().take(replacement.tokens, state.record().materialized_vector);
    patch.vector_group_replacements.push_back(std::move(replacement));
  }
}

}  // namespace

// The order of the two calls is part of the contract, because the vector pass reads the tokens
// that the hybrid pass has marked.
void materialize_source_drawing_group_vector_groups(const SourceDrawingCompileInput& input,
                                                    const SourceDrawingPagePlan& page_plan,
                                                    base::PdfSourceRenderSession* session,
                                                    SourceDrawingVectorMaterializationState& state,
                                                    SourceDrawingOutputPatch& patch) {
  materialize_hybrid_groups(input, page_plan, session, state, patch);
  materialize_vector_groups(input, page_plan, state, patch);
}

namespace {

// The emitted groups by token, with their DrawingML path-group ownership records.
struct CompoundVectorOutputIndex {
  // Positions index the emitted group list, and the records point into the input's ownership
  // state, so the index must not outlive the input or a change to either list.
  std::map<std::uint64_t, std::size_t> group_positions;
  std::map<std::uint64_t, const SourceOutputOwnershipRecord*> records;
};

// Groups and tokens are parallel lists, so differing sizes make every pairing doubtful. A zero or
// repeated token refuses the whole page, because a lookup by token could then land on the wrong
// group or owner.
const char* build_output_index(const SourceDrawingCompileInput& input, CompoundVectorOutputIndex& index) {
  if (input.emitted_groups == nullptr || input.emitted_group_tokens == nullptr || input.ownership_state == nullptr ||
      input.emitted_groups->size() != input.emitted_group_tokens->size()) {
    return "drawing-group-token-invalid";
  }
  const auto& tokens = *input.emitted_group_tokens;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == 0 || !index.group_positions.emplace(tokens[i], i).second) return "drawing-group-token-invalid";
  }
  for (const auto& record : input.ownership_state->records) {
    if (record.kind != SourceOutputKind::kDrawingPathGroup) continue;
    if (record.token == 0 || !index.records.emplace(record.token, &record).second) {
      return "drawing-group-ownership-token-invalid";
    }
  }
  return nullptr;
}

// Request roots by first index, with every index checked against the group and the other requests.
const char* order_requests(const std::vector<CompoundVectorRequest>& requests, std::size_t shape_count,
                           std::map<std::uint64_t, const CompoundVectorRequest*>& roots,
                           std::vector<std::string>& plan_ids) {
  std::set<std::uint64_t> used;
  for (const CompoundVectorRequest& request : requests) {
    const auto& indices = request.shape_indices;
    // Ascending order makes the front index the smallest, which rebuild_shapes relies on when it
    // places the merged shape there. Equal neighbours pass this test but are caught by the set
    // below.
    if (indices.size() < 2 || !std::is_sorted(indices.begin(), indices.end())) return "compound-vector-shape-order-invalid";
    for (std::uint64_t index : indices) {
      if (index >= shape_count) return "compound-vector-shape-index-invalid";
      // One set spans all requests, so an index repeated within a request or claimed by two of
      // them is refused. Requests {0,2} and {2,3} fail on index 2, since one shape cannot go into
      // two merges.
      if (!used.insert(index).second) return "compound-vector-shape-shared";
    }
    // Stores a pointer into the caller's request list, which must stay unchanged until the shapes
    // are rebuilt.
    roots.emplace(indices.front(), &request);
    plan_ids.push_back(request.plan_id);
  }
  std::sort(plan_ids.begin(), plan_ids.end());
  plan_ids.erase(std::unique(plan_ids.begin(), plan_ids.end()), plan_ids.end());
  return nullptr;
}

// The group's shape list with each request's shapes merged at its root.
const char* rebuild_shapes(const DrawingPathGroupProperties& group,
                           const std::map<std::uint64_t, const CompoundVectorRequest*>& roots,
                           std::vector<DrawingPathShapeProperties>& shapes,
                           std::vector<MaterializedShapeLocation>& locations) {
  // All merges are done from the unchanged source group first, keyed by root index, so every
  // request index still refers to the old shape numbering.
  std::map<std::uint64_t, DrawingPathShapeProperties> merged;
  std::set<std::uint64_t> members;
  for (const auto& [root, request] : roots) {
    if (!merge_drawing_path_shapes(group, request->shape_indices, merged[root])) return "compound-vector-rebase-failed";
    members.insert(request->shape_indices.begin(), request->shape_indices.end());
  }
  // The largest 64-bit value marks an old shape that has no new place yet; no real position in the
  // list can equal it.
  constexpr MaterializedShapeLocation kUnplaced{~std::uint64_t{0}, 0};
  locations.assign(group.shapes.size(), kUnplaced);
  for (std::uint64_t index = 0; index < group.shapes.size(); ++index) {
    // Walking old indices in order keeps the roots and untouched shapes in their relative order.
    // With four shapes, a request {0,2} and one path in shape 0, old shapes 0 and 2 map to new
    // shape 0 at path offsets 0 and 1, old shape 1 maps to 1, and old shape 3 to 2.
    if (const auto root = roots.find(index); root != roots.end()) {
      std::uint64_t offset = 0;
      for (std::uint64_t member : root->second->shape_indices) {
        // The size of the output list is the index the merged shape is about to get, so locations
        // must be written before the push below.
        locations[member] = {shapes.size(), offset};
        offset += group.shapes[member].paths.size();
      }
      shapes.push_back(std::move(merged[index]));
    } else if (!members.contains(index)) {
      locations[index] = {shapes.size(), 0};
      shapes.push_back(group.shapes[index]);
    }
  }
  const bool placed = std::none_of(locations.begin(), locations.end(), [](const MaterializedShapeLocation& location) {
    return location.shape_index == kUnplaced.shape_index;
  });
  return placed ? nullptr : "compound-vector-shape-remap-incomplete";
}

// One compound replacement for `token`; the refusal text, or null when appended.
std::string materialize_compound(const SourceDrawingCompileInput& input, const CompoundVectorOutputIndex& index,
                                 std::uint64_t token, const std::vector<CompoundVectorRequest>& requests,
                                 SourceDrawingOutputPatch& patch) {
  const auto position = index.group_positions.find(token);
  const auto owner = index.records.find(token);
  // Both lookups are needed: the position finds the group to rebuild, the record the ownership
  // that must follow its shapes.
  if (position == index.group_positions.end() || owner == index.records.end()) return "compound-vector-token-not-found";
  const DrawingPathGroupProperties& group = (*input.emitted_groups)[position->second];
  // A group with a VML fallback is refused, as only its shape list is rebuilt here and the
  // fallback would still describe the old shapes. Ownership must cover the group beforehand for
  // the remapped record to be complete.
  if (!group.vmlFallback.empty() || !ownership_covers_drawing_group(*owner->second, group)) {
    return "compound-vector-group-not-closed";
  }
  SourceDrawingOutputPatch::DrawingPathGroupReplacement replacement;
  std::map<std::uint64_t, const CompoundVectorRequest*> roots;
  if (const char* refusal = order_requests(requests, group.shapes.size(), roots, replacement.plan_ids)) return refusal;
  std::vector<DrawingPathShapeProperties> shapes;
  std::vector<MaterializedShapeLocation> locations;
  if (const char* refusal = rebuild_shapes(group, roots, shapes, locations)) return refusal;
  // The remap works on a copy, so the input's ownership record keeps describing the group as
  // emitted.
  replacement.ownership = *owner->second;
  std::string reason;
  if (!remap_compound_ownership(group, locations, replacement.ownership, reason)) return reason;
  replacement.path_group = group;
  replacement.path_group.shapes = std::move(shapes);
  replacement.output_token = token;
  replacement.shapes_before = group.shapes.size();
  replacement.geometries_before = count_drawing_path_group_geometry(group);
  replacement.geometries_after = count_drawing_path_group_geometry(replacement.path_group);
  // Checks the result before the patch is touched. Merging two of four shapes must give fewer
  // shapes, three here, with the same geometry count, and the remapped ownership must cover the
  // rebuilt group.
  if (replacement.path_group.shapes.size() >= group.shapes.size() ||
      replacement.geometries_after != replacement.geometries_before ||
      !ownership_covers_drawing_group(replacement.ownership, replacement.path_group)) {
    return "compound-vector-postcondition-failed";
  }
  // The totals grow only for accepted merges, and the new shape count is read before the
  // replacement is moved away.
  patch.compound_shapes_before += replacement.shapes_before;
  patch.compound_shapes_after += replacement.path_group.shapes.size();
  patch.path_group_replacements.push_back(std::move(replacement));
  return {};
}

}  // namespace

bool finalize_source_drawing_group_vector_materialization(const SourceDrawingCompileInput& input,
                                                          SourceDrawingVectorMaterializationState& state,
                                                          SourceDrawingOutputPatch& patch) {
  auto& pending = state.record().pending_compounds;
  // Without queued merges the output index is not built, so invalid tokens cannot fail a page that
  // needs no rebuild.
  if (pending.empty()) return true;
  CompoundVectorOutputIndex index;
  if (const char* refusal = build_output_index(input, index)) {
    patch.blockers.emplace_back(refusal);
    return false;
  }
  bool materialized = true;
  // Tokens are handled in ascending order and the first refusal ends the loop. Replacements
  // appended for earlier tokens stay in the patch, so a false answer applies to the pass as a
  // whole.
  for (const auto& [token, requests] : pending) {
    std::string refusal = materialize_compound(input, index, token, requests, patch);
    if (!refusal.empty()) {
      patch.blockers.push_back(std::move(refusal));
      materialized = false;
      break;
    }
  }
  // Cleared only after the loop, because the requests are read by reference and by pointer during
  // each merge.
  pending.clear();
  return materialized;
}

}  // namespace morvent::conversion::docx
