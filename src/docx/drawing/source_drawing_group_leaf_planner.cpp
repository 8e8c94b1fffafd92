/*
 * Pairs a raster image on a page with an emitted path group so that both can be redrawn as one
 * drawing group. Paint records first become vector children, which are gathered into one bundle
 * per path-group output token and checked against the ownership, manifest and paint evidence.
 * Eligible images are then tried against the bundles that came through without a blocker, and each
 * surviving pair becomes a plan. Doubts are recorded as blocker strings instead of errors, and a
 * plan is ready when its list is empty. The passes share one index and depend on their order,
 * because later ones look up tokens and pointers that earlier ones stored. Those pointers refer
 * into the compile input, which must stay alive and unchanged meanwhile.
 */
#include "docx/drawing/source_drawing_group_leaf_planner.h"

#include <algorithm>
#include <map>
#include <set>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_finalization.h"
#include "docx/drawing/source_drawing_group_materializer_common.h"
#include "docx/drawing/source_drawing_group_mixed_evidence.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "model/page.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingPathGroupProperties;
using Fragment = PathSourceFragmentReference;

// Makes fragments usable as map and set keys. Two fragments count as the same key when neither is
// less than the other, so fragment_less decides what the sharing and overlap checks below regard
// as equal.
struct FragmentOrder {
  bool operator()(const Fragment& a, const Fragment& b) const { return fragment_less(a, b); }
};

// The evidence that one emitted DrawingML path group can move as one piece.
struct LeafPathBundle {
  std::uint64_t token = 0;
  // Null once the token has turned up on a second group; later passes must test it before use.
  const DrawingPathGroupProperties* group = nullptr;
  // Borrowed from the ownership state, like the manifest pointer below. Null stands both for no
  // record and for several, and check_location_and_ownership turns either into a blocker.
  const SourceOutputOwnershipRecord* ownership = nullptr;
  const SourceOutputManifestRecord* manifest = nullptr;
  // Paint record indices, in snapshot order until check_records_against_ownership sorts them and
  // removes repeats.
  std::vector<std::uint64_t> records;
  // Judge a bundle by this plan's blocker list, as the candidate loop does; the code here sets
  // `ready` on candidate plans and not on this one.
  SourceDrawingGroupPlan plan;
  // Set when coalescing would merge some of the children. It keeps the bundle out of the pairing
  // without adding a blocker, and has meaning only while the blocker list is empty.
  bool compound = false;
};

// The two reverse maps hold the tokens of every ownership record, images included, while `bundles`
// holds path groups alone. That is how a source shared between a picture and a path group shows
// up, as a token set with more than one entry.
struct LeafPathEvidenceIndex {
  std::map<std::uint64_t, LeafPathBundle> bundles;
  std::map<Fragment, std::set<std::uint64_t>, FragmentOrder> tokens_by_fragment;
  std::map<std::uint32_t, std::set<std::uint64_t>> tokens_by_source;
};

// The two tokens stay beside the plan so that withdraw_shared_outputs can count how often an
// output is claimed.
struct LeafOutputCandidate {
  std::uint64_t image_token = 0;
  std::uint64_t bundle_token = 0;
  SourceDrawingGroupPlan plan;
};

// Tokens without a bundle are ignored, so callers can pass whatever the reverse maps yield, image
// tokens included.
void add_leaf_bundle_blocker(LeafPathEvidenceIndex& index, std::uint64_t token, const char* blocker) {
  const auto found = index.bundles.find(token);
  if (found != index.bundles.end()) found->second.plan.blockers.emplace_back(blocker);
}

// The empty list is refused explicitly, because all_of would return true for it and a group with
// no known source would pass.
bool leaf_path_sources_are_top_level(const std::vector<std::uint32_t>& ids, const SourceRecordMap& map) {
  if (ids.empty()) return false;
  return std::all_of(ids.begin(), ids.end(), [&map](std::uint32_t id) {
    const auto found = map.find(id);
    return found != map.end() && found->second->type == base::PdfSourceObjectType::kPath &&
           detail::top_level_form_ancestor(id, map) == 0;
  });
}

// Groups and tokens are parallel lists: entry i of one belongs to entry i of the other, so there
// must be at least as many tokens as groups. Tokens {5, 5, 7} give a blocked bundle 5 with no
// group, and a bundle 7 that points at the third group.
void collect_bundles_from_groups(const SourceDrawingCompileInput& input, LeafPathEvidenceIndex& index) {
  for (std::size_t i = 0; i < input.emitted_groups->size(); ++i) {
    const std::uint64_t token = (*input.emitted_group_tokens)[i];
    if (token == 0) continue;
    const auto [slot, inserted] = index.bundles.try_emplace(token);
    if (inserted) {
      slot->second.token = token;
      slot->second.group = &(*input.emitted_groups)[i];
    } else {
      // A further repeat lands here again, since the slot stays in the map, so the pointer cannot
      // be set back to a group.
      slot->second.group = nullptr;
      slot->second.plan.blockers.emplace_back("leaf-path-output-token-not-unique");
    }
  }
}

// Fills the reverse maps from all ownership records, then attaches to each bundle its single
// ownership and manifest record. It has to run after the bundles exist and before paint records
// are attributed.
void index_ownership(const SourcePageOutputOwnershipState& state, LeafPathEvidenceIndex& index) {
  // Remembers tokens whose pointer was cleared. Without it a third record would find the null left
  // by the second and be taken for the sole owner.
  std::set<std::uint64_t> owned_twice;
  for (const SourceOutputOwnershipRecord& record : state.records) {
    const auto* exact = detail::exact_emitted_path_fragments(record);
    const std::vector<Fragment>& fragments = exact != nullptr ? *exact : record.fragments;
    const bool path_group = record.kind == SourceOutputKind::kDrawingPathGroup;
    // A path group's ids are derived from its fragments and not from its own source_ids list;
    // other kinds contribute both their list and the ids of their fragments.
    std::vector<std::uint32_t> ids = path_group ? fragment_source_ids(fragments) : record.source_ids;
    if (path_group && exact == nullptr) add_leaf_bundle_blocker(index, record.token, "leaf-path-output-emission-unproven");
    const auto fragment_ids = fragment_source_ids(fragments);
    ids.insert(ids.end(), fragment_ids.begin(), fragment_ids.end());
    detail::normalize_source_ids(ids);
    for (std::uint32_t id : ids) index.tokens_by_source[id].insert(record.token);
    for (const Fragment& fragment : fragments) index.tokens_by_fragment[fragment].insert(record.token);
    const auto bundle = index.bundles.find(record.token);
    // The reverse maps are filled before this exit on purpose of the sharing checks: outputs that
    // are no path group must still count as holders of their sources.
    if (!path_group || record.token == 0 || bundle == index.bundles.end()) continue;
    if (bundle->second.ownership == nullptr && !owned_twice.contains(record.token)) {
      bundle->second.ownership = &record;
    } else {
      bundle->second.ownership = nullptr;
      owned_twice.insert(record.token);
      bundle->second.plan.blockers.emplace_back("leaf-path-ownership-not-unique");
    }
  }
  std::set<std::uint64_t> listed_twice;
  // Record kinds are not filtered here, so a second manifest record under the same token blocks
  // the bundle even if it describes another kind of output.
  for (const SourceOutputManifestRecord& record : state.manifest_records) {
    const auto bundle = index.bundles.find(record.output_token);
    if (bundle == index.bundles.end()) continue;
    if (bundle->second.manifest == nullptr && !listed_twice.contains(record.output_token)) {
      bundle->second.manifest = &record;
    } else {
      bundle->second.manifest = nullptr;
      listed_twice.insert(record.output_token);
      bundle->second.plan.blockers.emplace_back("leaf-path-manifest-not-unique");
    }
  }
  // Sharing can be judged only after all ownership records have been indexed. If source 12 belongs
  // to tokens 5 and 9, both bundles are blocked; if 9 is an image, it has no bundle and just 5 is.
  for (const auto& [id, tokens] : index.tokens_by_source) {
    if (tokens.size() < 2) continue;
    for (std::uint64_t token : tokens) add_leaf_bundle_blocker(index, token, "leaf-path-source-shared-between-tokens");
  }
  for (const auto& [fragment, tokens] : index.tokens_by_fragment) {
    if (tokens.size() < 2) continue;
    for (std::uint64_t token : tokens) add_leaf_bundle_blocker(index, token, "leaf-path-fragment-shared-between-tokens");
  }
}

bool group_usable(const DrawingPathGroupProperties& group) {
  return !group.shapes.empty() && group.vmlFallback.empty() && group.horizontalRelativeFrom == "page" &&
         group.verticalRelativeFrom == "page";
}

// Requires the shape partitions to divide the emitted fragments exactly. With a, b and c emitted,
// partitions {a, b} and {c} pass, {a, b} and {b, c} overlap, and {a} and {b} fail because c is
// left over. The caller makes sure that ownership and group are not null.
void check_partitions(LeafPathBundle& bundle, const std::vector<Fragment>& exact) {
  auto& blockers = bundle.plan.blockers;
  std::set<Fragment, FragmentOrder> held;
  std::vector<std::uint32_t> ids;
  std::vector<Fragment> fragments;
  for (const auto& partition : bundle.ownership->shape_partitions) {
    if (!partition.resolved || partition.source_ids.empty() || partition.fragments.empty() ||
        !detail::source_id_sets_equal(partition.source_ids, fragment_source_ids(partition.fragments))) {
      blockers.emplace_back("leaf-path-partition-source-incomplete");
    }
    // The set outlives the loop over partitions, so it catches a fragment repeated inside one
    // partition as well as one held by two.
    for (const Fragment& fragment : partition.fragments) {
      if (!held.insert(fragment).second) blockers.emplace_back("leaf-path-partition-fragment-overlap");
    }
    ids.insert(ids.end(), partition.source_ids.begin(), partition.source_ids.end());
    fragments.insert(fragments.end(), partition.fragments.begin(), partition.fragments.end());
  }
  if (!detail::source_id_sets_equal(ids, fragment_source_ids(exact)) || !detail::fragment_sets_equal(fragments, exact)) {
    blockers.emplace_back("leaf-path-partition-ownership-not-exact");
  }
  if (!ownership_covers_drawing_group(*bundle.ownership, *bundle.group)) {
    blockers.emplace_back("leaf-path-geometry-coverage-not-exact");
  }
}

// Turns missing or unsuitable group, ownership and manifest evidence into blockers. It goes on
// after a failure, so one bundle can carry several reasons.
void check_location_and_ownership(LeafPathBundle& bundle, const SourcePageOutputOwnershipState& state,
                                  const SourceRecordMap& map) {
  auto& blockers = bundle.plan.blockers;
  if (bundle.group == nullptr) {
    blockers.emplace_back("leaf-path-output-location-incomplete");
  } else if (!group_usable(*bundle.group)) {
    blockers.emplace_back("leaf-path-output-group-unsupported");
  }
  const SourceOutputOwnershipRecord* owner = bundle.ownership;
  const auto* exact = owner != nullptr ? detail::exact_emitted_path_fragments(*owner) : nullptr;
  // The null tests must stay ahead of the member reads they protect; with no owner, `exact` is
  // null too.
  if (owner == nullptr || owner->token != bundle.token || owner->kind != SourceOutputKind::kDrawingPathGroup ||
      owner->page_number != state.page_number || !owner->exact || !owner->blockers.empty() || exact == nullptr ||
      exact->empty() || !leaf_path_sources_are_top_level(fragment_source_ids(*exact), map)) {
    blockers.emplace_back("leaf-path-ownership-incomplete");
  }
  if (owner != nullptr && bundle.group != nullptr) {
    if (exact != nullptr) {
      check_partitions(bundle, *exact);
    } else {
      blockers.emplace_back("leaf-path-output-emission-unproven");
    }
  }
  const SourceOutputManifestRecord* slot = bundle.manifest;
  if (slot == nullptr || slot->output_token != bundle.token || slot->page_number != state.page_number ||
      slot->kind != SourceOutputKind::kDrawingPathGroup || slot->placement != SourceOutputPlacement::kBody ||
      slot->container != SourceOutputContainer::kPageDrawing || slot->anchor_form != kAnchoredDrawing ||
      !slot->anchored || slot->text_flow_wrap) {
    blockers.emplace_back("leaf-path-manifest-incomplete");
  }
  // Later passes append more blockers, which is why complete_bundle normalizes the list again.
  normalize_blockers(blockers);
}

// Joins the owners found through ids with those found through fragments. If the two kinds of
// evidence point to different outputs, the result has more than one token and the caller treats
// the record as ambiguous.
std::set<std::uint64_t> record_tokens(const SourcePathPaintRecord& record, const LeafPathEvidenceIndex& index) {
  std::set<std::uint64_t> tokens;
  for (std::uint32_t id : record.source_object_ids) {
    if (const auto found = index.tokens_by_source.find(id); found != index.tokens_by_source.end()) {
      tokens.insert(found->second.begin(), found->second.end());
    }
  }
  for (const Fragment& fragment : record.source_fragments) {
    if (const auto found = index.tokens_by_fragment.find(fragment); found != index.tokens_by_fragment.end()) {
      tokens.insert(found->second.begin(), found->second.end());
    }
  }
  return tokens;
}

// Stricter than record_tokens, which passes over ids it cannot find. If id 12 maps to token 5 and
// id 13 is not indexed, record_tokens still answers {5}, but this returns false. Empty lists would
// pass, so the caller rejects them first.
bool owned_by_alone(const SourcePathPaintRecord& record, std::uint64_t token, const LeafPathEvidenceIndex& index) {
  const std::set<std::uint64_t> only{token};
  const bool ids = std::all_of(record.source_object_ids.begin(), record.source_object_ids.end(), [&](std::uint32_t id) {
    const auto found = index.tokens_by_source.find(id);
    return found != index.tokens_by_source.end() && found->second == only;
  });
  return ids && std::all_of(record.source_fragments.begin(), record.source_fragments.end(), [&](const Fragment& f) {
           const auto found = index.tokens_by_fragment.find(f);
           return found != index.tokens_by_fragment.end() && found->second == only;
         });
}

// Assigns each paint record that is not clipped out to the bundle owning its sources. Records that
// touch several tokens block all the bundles concerned and are added to none.
void attribute_paint_records(const SourcePathPaintSnapshot& snapshot, const SourceRecordMap& map,
                             LeafPathEvidenceIndex& index) {
  // Spans the whole snapshot, so a fragment painted by two records is noticed even when other
  // records lie between them.
  std::map<Fragment, std::uint64_t, FragmentOrder> record_of_fragment;
  for (const SourcePathPaintRecord& record : snapshot.records) {
    if (record.clipped_out) continue;
    const std::set<std::uint64_t> tokens = record_tokens(record, index);
    if (tokens.size() > 1) {
      for (std::uint64_t token : tokens) add_leaf_bundle_blocker(index, token, "leaf-path-record-source-ambiguous");
      continue;
    }
    if (tokens.empty() || !index.bundles.contains(*tokens.begin())) continue;
    const std::uint64_t token = *tokens.begin();
    LeafPathBundle& bundle = index.bundles.at(token);
    // The index is kept even if a check below fails, so the later comparison with the shapes sees
    // the full list.
    bundle.records.push_back(record.record_index);
    if (record.source_object_ids.empty() || record.source_fragments.empty() ||
        !detail::source_id_sets_equal(fragment_source_ids(record.source_fragments), record.source_object_ids) ||
        !owned_by_alone(record, token, index) || !leaf_path_sources_are_top_level(record.source_object_ids, map)) {
      bundle.plan.blockers.emplace_back("leaf-path-record-source-incomplete");
    }
    // Equal ends are a valid range: 7 to 7 passes, 9 to 7 blocks, and so does -1 at either end.
    if (record.paint_order_first == -1 || record.paint_order_last == -1 ||
        record.paint_order_last < record.paint_order_first) {
      bundle.plan.blockers.emplace_back("leaf-path-paint-range-incomplete");
    }
    for (const Fragment& fragment : record.source_fragments) {
      const auto [slot, inserted] = record_of_fragment.try_emplace(fragment, record.record_index);
      // A repeat within one record is accepted; only a different record index makes the fragment
      // ambiguous.
      if (!inserted && slot->second != record.record_index) {
        bundle.plan.blockers.emplace_back("leaf-path-fragment-record-ambiguous");
      }
    }
  }
}

// Checks the opposite direction to the attribution: the sources of the attributed records, taken
// together, must equal what the ownership record says was emitted. Something emitted but not
// painted blocks the bundle, just as something painted but not emitted does.
void check_records_against_ownership(const SourcePathPaintSnapshot& snapshot, LeafPathBundle& bundle) {
  std::vector<std::uint32_t> ids;
  std::vector<Fragment> fragments;
  for (std::uint64_t index : bundle.records) {
    // The stored record index serves as a position in the snapshot, so it has to be range-checked
    // before the lookup.
    if (index >= snapshot.records.size()) {
      bundle.plan.blockers.emplace_back("leaf-path-record-index-invalid");
      continue;
    }
    const auto& record = snapshot.records[index];
    ids.insert(ids.end(), record.source_object_ids.begin(), record.source_object_ids.end());
    fragments.insert(fragments.end(), record.source_fragments.begin(), record.source_fragments.end());
  }
  const auto* exact = bundle.ownership != nullptr ? detail::exact_emitted_path_fragments(*bundle.ownership) : nullptr;
  if (exact == nullptr || bundle.records.empty() || !detail::source_id_sets_equal(ids, fragment_source_ids(*exact)) ||
      !detail::fragment_sets_equal(fragments, *exact)) {
    bundle.plan.blockers.emplace_back("leaf-path-record-ownership-not-exact");
  }
  // std::unique removes neighbouring repeats only, hence the sort first. take_shape_children
  // compares this list element by element and needs the same form.
  std::sort(bundle.records.begin(), bundle.records.end());
  bundle.records.erase(std::unique(bundle.records.begin(), bundle.records.end()), bundle.records.end());
}

using FiledChildren = std::map<OutputShapeKey, SourceDrawingChildPlan>;

// Files children under their token and shape number. A child without a single output shape is
// dropped here and shows up later as a gap in coverage; for a duplicate key the first child stays
// and the token's bundle is blocked.
FiledChildren file_children_by_shape(std::vector<SourceDrawingChildPlan>&& children, LeafPathEvidenceIndex& index) {
  FiledChildren filed;
  for (SourceDrawingChildPlan& child : children) {
    OutputShapeKey key;
    if (!single_output_shape_key(child, key)) continue;
    if (!filed.emplace(key, std::move(child)).second) {
      add_leaf_bundle_blocker(index, key.first, "leaf-path-output-shape-not-unique");
    }
  }
  return filed;
}

// Moves the bundle's children out of the shared map, one for each shape of the group. The group
// pointer must not be null.
void take_shape_children(LeafPathBundle& bundle, FiledChildren& filed) {
  auto& plan = bundle.plan;
  // Counted before the loop, which erases entries as it goes. The count exposes children whose
  // shape number lies beyond the group: two shapes but filed numbers 0, 1 and 2 give 3 against 2
  // and block the bundle.
  const std::size_t filed_for_token = static_cast<std::size_t>(
      std::count_if(filed.begin(), filed.end(), [&](const auto& entry) { return entry.first.first == bundle.token; }));
  std::vector<std::uint64_t> records;
  // Walking by shape number puts the plan's children in output order, whatever order they were
  // filed in.
  for (std::uint64_t shape = 0; shape < bundle.group->shapes.size(); ++shape) {
    const auto found = filed.find({bundle.token, shape});
    if (found == filed.end()) {
      plan.blockers.emplace_back("leaf-path-output-shape-coverage-incomplete");
      continue;
    }
    // The child must be moved out before the erase, which invalidates the iterator.
    SourceDrawingChildPlan child = std::move(found->second);
    filed.erase(found);
    OutputShapeKey key;
    if (!single_output_shape_key(child, key) || key != OutputShapeKey{bundle.token, shape} ||
        child.output_tokens != std::vector<std::uint64_t>{bundle.token} ||
        child.kind != SourceDrawingChildKind::kVector || !child.blockers.empty()) {
      plan.blockers.emplace_back("leaf-path-output-shape-evidence-incomplete");
    }
    records.insert(records.end(), child.paint_record_indices.begin(), child.paint_record_indices.end());
    plan.children.push_back(std::move(child));
  }
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  // Both lists are sorted and free of repeats, so plain inequality works. Records {3, 4, 6}
  // against {3, 4} from the shapes means that record 6 is not accounted for by a shape.
  if (filed_for_token != bundle.group->shapes.size() || records != bundle.records) {
    plan.blockers.emplace_back("leaf-path-output-shape-coverage-incomplete");
  }
}

void aggregate_children(SourceDrawingGroupPlan& plan) {
  // With no children the minimum keeps this value, which check_interleaving turns into a blocker.
  // Children covering 4 to 6 and 2 to 3 give a range of 2 to 6.
  plan.paint_order_min = base::kNoSourcePaintOrder;
  plan.paint_order_max = 0;
  bool seen = false;
  for (const SourceDrawingChildPlan& child : plan.children) {
    plan.source_ids.insert(plan.source_ids.end(), child.source_ids.begin(), child.source_ids.end());
    plan.paint_order_min = std::min(plan.paint_order_min, child.paint_order_min);
    plan.paint_order_max = std::max(plan.paint_order_max, child.paint_order_max);
    if (!detail::extend_bbox(plan.source_bbox, child.source_bbox, seen)) plan.blockers.emplace_back("child-bbox-invalid");
  }
  // check_interleaving runs a binary search over these ids, so they have to be in order by then.
  detail::normalize_source_ids(plan.source_ids);
}

// Foreign visible objects painted inside the bundle's paint range.
void check_interleaving(SourceDrawingGroupPlan& plan, const base::PdfSourcePageObjects& index,
                        const SourcePathPaintSnapshot& snapshot) {
  if (plan.paint_order_min == base::kNoSourcePaintOrder || plan.paint_order_max == base::kNoSourcePaintOrder) {
    plan.blockers.emplace_back("leaf-path-paint-range-incomplete");
    return;
  }
  // Binary search needs sorted input, so the snapshot's invisible and clipped-out id lists must
  // arrive sorted as well.
  auto listed = [](const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::binary_search(ids.begin(), ids.end(), id);
  };
  for (const base::PdfSourceObjectRecord& record : index.records) {
    const std::uint32_t order = record.paint_order;
    // Both ends of the range are inclusive. For a range of 10 to 14, foreign text at 12 or 14
    // blocks the plan, while text at 15 is passed over.
    if (record.type == base::PdfSourceObjectType::kForm || order == base::kNoSourcePaintOrder || order < plan.paint_order_min ||
        order > plan.paint_order_max || listed(plan.source_ids, record.source_id)) {
      continue;
    }
    if (record.type == base::PdfSourceObjectType::kText) {
      plan.blockers.emplace_back("external-text-interleaving");
    } else if (record.type != base::PdfSourceObjectType::kPath) {
      plan.blockers.emplace_back("external-graphic-interleaving");
    } else if (listed(snapshot.dropped_invisible_source_ids, record.source_id) ||
               listed(snapshot.clipped_out_source_ids, record.source_id)) {
      // A path that was dropped as invisible or clipped out does not block the group; its id is
      // carried along and later copied into the candidate plan.
      plan.absorbed_path_ids.push_back(record.source_id);
    } else {
      plan.blockers.emplace_back("external-path-interleaving");
    }
  }
  detail::normalize_source_ids(plan.absorbed_path_ids);
}

// The steps build on each other: children supply the ids and paint range, and these feed the
// closure, geometry and interleaving checks. The compound test runs last, for bundles still free
// of blockers.
void complete_bundle(LeafPathBundle& bundle, FiledChildren& filed, const SourceDrawingCompileInput& input,
                     const DmlOutputShapeIndex& output_shapes) {
  auto& plan = bundle.plan;
  if (bundle.group != nullptr) take_shape_children(bundle, filed);
  aggregate_children(plan);
  const auto* exact = bundle.ownership != nullptr ? detail::exact_emitted_path_fragments(*bundle.ownership) : nullptr;
  if (exact == nullptr || !detail::source_id_sets_equal(plan.source_ids, fragment_source_ids(*exact))) {
    plan.blockers.emplace_back("leaf-path-source-closure-not-exact");
  }
  validate_group_geometry_claims(plan, *input.ownership_state);
  check_interleaving(plan, *input.object_index, *input.paint_snapshot);
  normalize_blockers(plan.blockers);
  bundle.compound = false;
  if (!plan.blockers.empty()) return;
  // Coalescing works on a copy because just the flag is wanted. The plan must keep one child per
  // shape, since build_candidate compares their number with the group's shapes.
  std::vector<SourceDrawingChildPlan> coalesced = plan.children;
  coalesce_editable_children_in_output_order(coalesced, *input.paint_snapshot, output_shapes);
  bundle.compound = std::any_of(coalesced.begin(), coalesced.end(),
                                [](const SourceDrawingChildPlan& child) { return child.compound_merged; });
}

// Runs the evidence passes in their required order. Filing the children can still block a bundle,
// so it comes before complete_bundle, which decides on the final blocker list.
LeafPathEvidenceIndex build_leaf_path_bundles(const SourceDrawingCompileInput& input,
                                              std::vector<SourceDrawingChildPlan> children,
                                              const DmlOutputShapeIndex& output_shapes) {
  LeafPathEvidenceIndex index;
  const SourceRecordMap map = detail::record_map(*input.object_index);
  collect_bundles_from_groups(input, index);
  index_ownership(*input.ownership_state, index);
  for (auto& [token, bundle] : index.bundles) check_location_and_ownership(bundle, *input.ownership_state, map);
  attribute_paint_records(*input.paint_snapshot, map, index);
  for (auto& [token, bundle] : index.bundles) check_records_against_ownership(*input.paint_snapshot, bundle);
  FiledChildren filed = file_children_by_shape(std::move(children), index);
  for (auto& [token, bundle] : index.bundles) complete_bundle(bundle, filed, input, output_shapes);
  return index;
}

// The image's slot: one image of the page in the container its manifest names, anchored, out of
// the text flow.
void check_image_slot(SourceDrawingGroupPlan& plan, const SourceDrawingCompileInput& input,
                      const SourceOutputManifestRecord& slot, std::uint64_t token) {
  const nimbel::common::ImageObject* image = find_unique_body_image_output(input.page, token);
  bool container_matches = false;
  if (image != nullptr) {
    visit_page_images_with_token(*input.page, token, [&](const nimbel::common::ImageObject&, SourceImagePlace place) {
      container_matches = (place == SourceImagePlace::kBodyFlow && slot.container == SourceOutputContainer::kSectionFlow) ||
                          (place == SourceImagePlace::kFatObject && slot.container == SourceOutputContainer::kFatObject) ||
                          (place == SourceImagePlace::kPageImage && slot.container == SourceOutputContainer::kPageImage);
      return false;
    });
  }
  if (!slot.anchored || image == nullptr || !container_matches) plan.blockers.emplace_back("leaf-image-output-manifest-incomplete");
  if (slot.anchor_form != kAnchoredDrawing) plan.blockers.emplace_back("leaf-image-inline-slot-required");
  if (slot.text_flow_wrap) plan.blockers.emplace_back("leaf-image-paragraph-flow-migration-required");
  // An image in a fat object can match its manifest above and is still refused here; page images
  // and section-flow images are the two containers accepted.
  if (slot.container != SourceOutputContainer::kPageImage && slot.container != SourceOutputContainer::kSectionFlow) {
    plan.blockers.emplace_back("leaf-image-container-migration-unproven");
  }
}

// Decides whether the pair can share one layer. In the same plane, nothing foreign may lie between
// their heights: 40 and 55 give a span of 40 to 55. In different planes, just one direction is
// supported, with the image in front of the text and the paths behind it.
void check_layer_plane(SourceDrawingGroupPlan& plan, const SourceDrawingCompileInput& input,
                       const SourceOutputManifestRecord& image, const LeafPathBundle& bundle) {
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  const std::vector<std::uint64_t> tokens{image.output_token, bundle.token};
  const SourceOutputManifestRecord* paths = bundle.manifest;
  // A bundle without a manifest record already carries a blocker and is filtered out before
  // pairing, so this guards the dereferences below against other callers.
  if (paths == nullptr) {
    plan.blockers.emplace_back("leaf-image-path-output-plane-migration-required");
    return;
  }
  if (image.behind_text == paths->behind_text) {
    const std::int32_t low = std::min(image.relative_height, paths->relative_height);
    const std::int32_t high = std::max(image.relative_height, paths->relative_height);
    if (!image.behind_text) {
      validate_front_plane_anchor_inventory(plan, state, tokens, low, high,
                                            {"leaf-front-plane-anchor-inventory-inexact",
                                             "leaf-front-plane-cross-stack-order-unproven",
                                             "leaf-image-path-external-layer-interleaving"});
    }
    if (external_output_in_layer_span(state, tokens, image.behind_text, low, high)) {
      plan.blockers.emplace_back("leaf-image-path-external-layer-interleaving");
    }
    return;
  }
  // The planes differ from here on, so an image behind the text means that the paths are in front
  // of it.
  if (image.behind_text) {
    plan.blockers.emplace_back("leaf-image-path-output-plane-migration-direction-unsupported");
    return;
  }
  // Paths drawn behind the text would end up in front of it and could cover it, so an overlap with
  // visible text blocks the move. The inventory check below then uses the image's height alone as
  // its span.
  if (source_bbox_overlaps_visible_text(plan.source_bbox, *input.object_index)) {
    plan.blockers.emplace_back("leaf-image-path-output-plane-migration-visible-text-overlap");
  }
  validate_document_content_plane_migration(plan, state,
                                            "leaf-image-path-output-plane-migration-document-content-inventory-inexact",
                                            "leaf-image-path-output-plane-migration-document-content-interleaving");
  validate_front_plane_anchor_inventory(plan, state, tokens, image.relative_height, image.relative_height,
                                        {"leaf-image-path-output-plane-migration-inventory-inexact",
                                         "leaf-image-path-output-plane-migration-cross-stack-order-unproven",
                                         "leaf-image-path-output-plane-migration-external-layer-interleaving"});
}

// Builds the combined plan for one image and one bundle that has no blockers. Failed checks do not
// stop it: the plan is returned with its reasons and `ready` set to false.
LeafOutputCandidate build_candidate(const SourceDrawingCompileInput& input, const SourceOutputOwnershipRecord& image,
                                    const SourceDrawingChildPlan& picture, const SourceOutputManifestRecord& slot,
                                    const LeafPathBundle& bundle, bool image_sources_unshared) {
  SourceDrawingGroupPlan plan;
  plan.unit_kind = SourceDrawingUnitKind::kLeafImagePathRun;
  plan.absorbed_path_ids = bundle.plan.absorbed_path_ids;
  // The picture goes first, followed by the vector children in shape order.
  plan.children.push_back(picture);
  plan.children.insert(plan.children.end(), bundle.plan.children.begin(), bundle.plan.children.end());
  finalize_group(plan, *input.object_index, *input.ownership_state);
  MixedGroupTokenSelection selection;
  // Receives the detailed token blockers, which are not passed on; a failed collection appears in
  // the plan as the single benefit blocker below.
  std::vector<std::string> scratch;
  const bool collected = collect_mixed_group_tokens(plan, selection, scratch);
  // Expects the picture plus one child per shape, so a group of 3 shapes needs 4 children after
  // finalize_group.
  if (!collected || selection.picture_token != image.token || bundle.token == image.token || image.token == 0 ||
      bundle.token == 0 || selection.path_token != bundle.token || bundle.group == nullptr ||
      plan.children.size() != bundle.group->shapes.size() + 1 || plan.output_shape_count < 2) {
    plan.blockers.emplace_back("leaf-image-path-benefit-unproven");
  }
  check_image_slot(plan, input, slot, image.token);
  check_layer_plane(plan, input, slot, bundle);
  const nimbel::common::ImageObject* pixels = find_unique_body_image_output(input.page, image.token);
  // The picture must be opaque and its box must enclose the whole vector drawing, so that no part
  // of the paths reaches beyond the pixels underneath.
  if (pixels == nullptr || !image_pixels_are_proven_opaque(*pixels) ||
      !source_bbox_contains(picture.source_bbox, bundle.plan.source_bbox)) {
    plan.blockers.emplace_back("leaf-image-path-support-proof-pending");
  }
  if (!image_sources_unshared) plan.blockers.emplace_back("leaf-image-source-shared-between-outputs");
  normalize_blockers(plan.blockers);
  plan.id = stable_leaf_unit_id(input.page_number, plan.source_ids, image.token, {bundle.token});
  // Has to follow the last check, because readiness is nothing more than an empty blocker list.
  plan.ready = plan.blockers.empty();
  return {image.token, bundle.token, std::move(plan)};
}

// Each source must be indexed under this image's token and no other. For image 9, a source mapped
// to {9} passes, while {5, 9} or an unknown id fails.
bool image_sources_unshared(const SourceOutputOwnershipRecord& image, const LeafPathEvidenceIndex& index) {
  if (image.token == 0 || image.source_ids.empty()) return false;
  const std::set<std::uint64_t> only{image.token};
  return std::all_of(image.source_ids.begin(), image.source_ids.end(), [&](std::uint32_t id) {
    const auto found = index.tokens_by_source.find(id);
    return found != index.tokens_by_source.end() && found->second == only;
  });
}

// Compares addresses, so `record` must be a reference to the element inside state.records; a copy
// would not pass. A token whose unique record is not this very element is refused.
bool eligible_image(const SourceOutputOwnershipRecord& record, const SourcePageOutputOwnershipState& state,
                    const SourceRecordMap& map) {
  return record.kind == SourceOutputKind::kRasterImage && detail::unique_ownership_record(state, record.token) == &record &&
         record.exact && record.pixel_selection_exact && leaf_sources_are_top_level(record.source_ids, map);
}

// Counts claims first and withdraws afterwards, so rival candidates all lose instead of the first
// one winning. If image 9 is ready with bundles 5 and 7, its count is 2 and both plans are
// withdrawn. Candidates that were already blocked are not counted and cannot spoil a ready one.
void withdraw_shared_outputs(std::vector<LeafOutputCandidate>& candidates) {
  std::map<std::uint64_t, int> uses;
  for (const auto& candidate : candidates) {
    if (!candidate.plan.ready) continue;
    ++uses[candidate.image_token];
    ++uses[candidate.bundle_token];
  }
  for (auto& candidate : candidates) {
    if (candidate.plan.ready && (uses[candidate.image_token] > 1 || uses[candidate.bundle_token] > 1)) {
      candidate.plan.blockers.emplace_back("leaf-output-token-shared");
      normalize_blockers(candidate.plan.blockers);
      candidate.plan.ready = false;
    }
  }
}

}  // namespace

// Returns blocked plans as well as ready ones, so callers must check `ready`. Pairs dropped by the
// filters in the loop leave no plan. The snapshot, ownership state, object index and group lists
// in `input` are dereferenced without a null test and must be set.
SourceDrawingPathPlanResult build_leaf_image_path_output_groups(const SourceDrawingCompileInput& input,
                                                                const DmlOutputShapeIndex& output_shapes,
                                                                SourceDrawingPathClaimCache& claims) {
  const SourcePathPaintSnapshot& snapshot = *input.paint_snapshot;
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  std::vector<std::uint64_t> all_records(snapshot.records.size());
  // Selects the whole snapshot by position, the same numbering the bundles rely on for their
  // record indices.
  for (std::size_t i = 0; i < all_records.size(); ++i) all_records[i] = i;
  std::vector<SourceDrawingChildPlan> children;
  std::uint64_t counter = 0;
  append_editable_output_shape_children(all_records, {}, snapshot, state, claims, children, counter);
  const LeafPathEvidenceIndex index = build_leaf_path_bundles(input, std::move(children), output_shapes);
  const SourceRecordMap map = detail::record_map(*input.object_index);
  std::vector<LeafOutputCandidate> candidates;
  for (const SourceOutputOwnershipRecord& record : state.records) {
    if (!eligible_image(record, state, map)) continue;
    // Depends on the image alone, so it is worked out once and handed to each pairing.
    const bool unshared = image_sources_unshared(record, index);
    const SourceDrawingChildPlan picture =
        make_picture_child(record, *input.object_index, "leaf-picture-" + std::to_string(record.token));
    const SourceOutputManifestRecord* slot = detail::unique_manifest_record(state, record.token);
    if (!picture.picture_exact || slot == nullptr || slot->kind != SourceOutputKind::kRasterImage ||
        slot->page_number != state.page_number || slot->placement != SourceOutputPlacement::kBody) {
      continue;
    }
    for (const auto& [token, bundle] : index.bundles) {
      // These tests drop a pair silently: blocked or compound bundles, paint ranges that are not
      // adjacent, and boxes that cannot overlap. Doubts found after this point are reported in the
      // plan.
      if (!bundle.plan.blockers.empty() || bundle.compound || !paint_ranges_are_adjacent(picture, bundle.plan) ||
          !source_bboxes_may_overlap(picture.source_bbox, bundle.plan.source_bbox)) {
        continue;
      }
      candidates.push_back(build_candidate(input, record, picture, *slot, bundle, unshared));
    }
  }
  // Needs the full candidate list, since a claim on the same output may come from a later image.
  withdraw_shared_outputs(candidates);
  SourceDrawingPathPlanResult plans;
  for (auto& candidate : candidates) plans.push_back(std::move(candidate.plan));
  return plans;
}

}  // namespace morvent::conversion::docx
