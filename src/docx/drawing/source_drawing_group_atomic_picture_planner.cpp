/*
 * Turns the pictures of a page into group plans, each meant to replace several anchors by one.
 * Barriers are split by text plane and sorted by height, and neighbouring candidates of one form
 * are collected into runs that any other anchor between them ends. Each run becomes a plan whose
 * children follow paint order, with blockers gathered from the run, the children and the group as
 * a whole. Pictures left out of the runs get a plan of their own, so that their reasons are kept;
 * a plan is ready when it has no blockers.
 */
#include "docx/drawing/source_drawing_group_atomic_picture_planner.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "docx/drawing/source_drawing_group_common.h"

namespace morvent::conversion::docx {

namespace {

// Reasons against a group. A single one keeps the plan from being ready, but the plan is still
// returned.
constexpr char kCrossStackUnproven[] = "atomic-picture-cross-stack-order-unproven";
constexpr char kZOrderNotStrict[] = "atomic-picture-z-order-not-strict";
constexpr char kExternalInterleaving[] = "atomic-picture-external-anchor-interleaving";
constexpr char kOrderNotIndexed[] = "atomic-picture-anchor-order-not-indexed";
constexpr char kPaintOrderNotStrict[] = "atomic-picture-paint-order-not-strict";
constexpr char kOutputBoxInvalid[] = "atomic-picture-output-bbox-invalid";
constexpr char kGroupBoxIncomplete[] = "atomic-picture-group-bbox-incomplete";
constexpr char kNoAnchorReduction[] = "atomic-picture-no-anchor-reduction";
constexpr char kPartiallySelected[] = "atomic-picture-source-partially-selected";
constexpr char kChildEvidenceIncomplete[] = "atomic-picture-child-evidence-incomplete";

using Barrier = SourceDrawingAtomicPictureBarrierInput;

// Tokens proposed for one group. Blockers found while partitioning travel with the run into its
// plan.
struct BarrierRun {
  std::vector<std::uint64_t> tokens;  // stacking order
  std::vector<std::string> blockers;
};

// Heights can be compared only between anchors for which this holds; the others make the order of
// their plane doubtful and are not sorted.
bool has_drawing_order(const Barrier& barrier) {
  return barrier.z_order_scheme == WordZOrderScheme::kDrawingRelativeHeight && barrier.z_order_scheme_known &&
         barrier.relative_height_known && barrier.plane_known;
}

bool is_run_member(const Barrier& barrier, bool plane_behind) {
  return barrier.atomic_candidate && has_drawing_order(barrier) && barrier.behind_text == plane_behind;
}

// The run being collected in one plane.
class RunCollector {
 public:
  // Writes into the caller's list, which must outlive the collector. The plane's blockers are
  // copied into each collected run.
  RunCollector(std::vector<std::string> plane_blockers, std::vector<BarrierRun>& runs)
      : plane_blockers_(std::move(plane_blockers)), runs_(runs) {}

  void add_member(const Barrier& member) {
    // Pictures of different forms do not share a run: forms 5, 5, 6 in stacking order give a run
    // of two and a run of one.
    if (!current_.empty() && member.form_id != form_) flush();
    if (current_.empty()) form_ = member.form_id;
    current_.push_back(member.output_token);
  }

  // A group of one height that cannot join a run: each member stands alone.
  void add_isolated(const std::vector<const Barrier*>& members, const char* blocker) {
    // Closes the open run first, so that pictures below and above this height are not joined
    // across it. With no members, closing the run is the whole effect, which is how a foreign
    // anchor separates two runs.
    flush();
    for (const Barrier* member : members) runs_.push_back({{member->output_token}, {blocker}});
  }

  void flush() {
    if (!current_.empty()) runs_.push_back({std::move(current_), plane_blockers_});
    // The vector may just have been moved from; clearing it gives it a known empty state for the
    // next run.
    current_.clear();
    form_ = 0;
  }

 private:
  std::vector<std::string> plane_blockers_;
  std::vector<BarrierRun>& runs_;
  std::vector<std::uint64_t> current_;
  std::int32_t form_ = 0;
};

// Heights 10 and 20 held by candidates of one form, 30 by another anchor and 40 by a third such
// candidate give two runs: the pair, and the third alone.
void partition_plane(std::vector<const Barrier*> list, bool plane_behind, bool cross_stack_unproven,
                     std::vector<BarrierRun>& runs) {
  // Key and token break ties, so pictures of equal height come out in a repeatable order. The tie
  // itself is still treated as unordered below.
  std::stable_sort(list.begin(), list.end(), [](const Barrier* a, const Barrier* b) {
    return std::tie(a->relative_height, a->output_key, a->output_token) <
           std::tie(b->relative_height, b->output_key, b->output_token);
  });
  RunCollector collector(cross_stack_unproven ? std::vector<std::string>{kCrossStackUnproven}
                                              : std::vector<std::string>{},
                         runs);
  for (std::size_t begin = 0; begin < list.size();) {
    std::size_t end = begin;
    std::vector<const Barrier*> members;
    bool external = false;
    // Takes in all anchors of one height. The first one equals itself, so the range is not empty
    // and the outer loop advances.
    while (end < list.size() && list[end]->relative_height == list[begin]->relative_height) {
      if (is_run_member(*list[end], plane_behind)) {
        members.push_back(list[end]);
      } else {
        external = true;
      }
      ++end;
    }
    // A height held by one candidate alone extends the open run; any other mix breaks it.
    if (!external && members.size() <= 1) {
      if (!members.empty()) collector.add_member(*members.front());
    } else {
      // Two candidates at height 50 have no strict order and stand alone with that blocker,
      // whether or not a foreign anchor shares the height. One candidate beside a foreign anchor
      // is reported as interleaved.
      collector.add_isolated(members, members.size() >= 2 ? kZOrderNotStrict : kExternalInterleaving);
    }
    begin = end;
  }
  // The last run is still open here and would be lost without this.
  collector.flush();
}

std::vector<BarrierRun> partition_barriers(const std::vector<Barrier>& barriers) {
  std::vector<const Barrier*> planes[2];
  bool unproven[2] = {false, false};
  for (const Barrier& barrier : barriers) {
    const int key = barrier.behind_text ? 1 : 0;
    if (has_drawing_order(barrier)) {
      planes[key].push_back(&barrier);
    } else if (!barrier.plane_known) {
      // An anchor of unknown plane could lie in either one, so it puts both in doubt; one whose
      // plane is known but whose height is not affects its own plane.
      unproven[0] = unproven[1] = true;
    } else {
      unproven[key] = true;
    }
  }
  std::vector<BarrierRun> runs;
  for (int key = 0; key < 2; ++key) partition_plane(planes[key], key == 1, unproven[key], runs);
  return runs;
}

// A missing order or a reversed range cannot be compared with a neighbour's range.
bool paint_range_broken(const SourceDrawingAtomicPictureEvidence& evidence) {
  return evidence.paint_order_min == base::kNoSourcePaintOrder || evidence.paint_order_max == base::kNoSourcePaintOrder ||
         evidence.paint_order_max < evidence.paint_order_min;
}

// The position counts from 0 within the group, in paint order. The child gets the atomic picture
// kind only when nothing blocks it and its evidence, image and box all hold; check_children later
// turns any other kind into a group blocker.
SourceDrawingChildPlan atomic_child(const SourceDrawingAtomicPictureEvidence& evidence, std::size_t position) {
  SourceDrawingChildPlan child;
  child.id = "atomic-picture-" + std::to_string(position);
  child.source_ids = evidence.source_ids;
  child.paint_order_min = evidence.paint_order_min;
  child.paint_order_max = evidence.paint_order_max;
  child.source_bbox = evidence.bbox;
  child.z_order = evidence.z_order;
  child.behind_text = evidence.behind_text;
  child.atomic_evidence_complete = evidence.evidence_complete;
  child.output_shape_count = child.output_slot_count = 1;
  if (evidence.output_token != 0) child.output_tokens = {evidence.output_token};
  child.blockers = evidence.blockers;
  const bool box_valid = detail::source_bbox_valid(evidence.bbox);
  if (!box_valid) child.blockers.emplace_back(kOutputBoxInvalid);
  child.atomic_exact = evidence.evidence_complete && evidence.image_located && box_valid;
  normalize_blockers(child.blockers);
  if (child.blockers.empty() && child.atomic_exact) child.kind = SourceDrawingChildKind::kAtomicPicture;
  return child;
}

// Folds the child into the group's sources, paint range, box and blockers. The child is moved into
// the plan last, because everything before that reads it.
void add_child(SourceDrawingGroupPlan& plan, SourceDrawingChildPlan child, bool& box_seen,
               std::vector<std::string>& blockers) {
  plan.source_ids.insert(plan.source_ids.end(), child.source_ids.begin(), child.source_ids.end());
  detail::fold_paint_range(plan.paint_order_min, plan.paint_order_max, child.paint_order_min, child.paint_order_max);
  if (!detail::extend_bbox(plan.source_bbox, child.source_bbox, box_seen)) blockers.emplace_back(kGroupBoxIncomplete);
  blockers.insert(blockers.end(), child.blockers.begin(), child.blockers.end());
  // A child without a token still takes a place, as 0, so tokens and children stay aligned by
  // index.
  plan.atomic_picture_tokens.push_back(child.output_tokens.empty() ? 0 : child.output_tokens.front());
  plan.children.push_back(std::move(child));
}

// Records the lowest and highest z-order of the children. The first child sets the group's plane,
// and a child in the other plane makes the group incomplete.
void check_children(SourceDrawingGroupPlan& plan, std::vector<std::string>& blockers) {
  if (plan.children.empty()) return;
  const auto z = std::minmax_element(
      plan.children.begin(), plan.children.end(),
      [](const SourceDrawingChildPlan& a, const SourceDrawingChildPlan& b) { return a.z_order < b.z_order; });
  plan.atomic_z_order_min = z.first->z_order;
  plan.atomic_z_order_max = z.second->z_order;
  plan.atomic_behind_text = plan.children.front().behind_text;
  const bool incomplete =
      std::any_of(plan.children.begin(), plan.children.end(), [&plan](const SourceDrawingChildPlan& child) {
        return child.kind != SourceDrawingChildKind::kAtomicPicture || !child.atomic_evidence_complete ||
               child.behind_text != plan.atomic_behind_text;
      });
  if (incomplete) blockers.emplace_back(kChildEvidenceIncomplete);
}

SourceDrawingGroupPlan make_group(std::vector<const SourceDrawingAtomicPictureEvidence*> evidences,
                                  std::int32_t page_number, std::vector<std::string> blockers) {
  SourceDrawingGroupPlan plan;
  plan.unit_kind = SourceDrawingUnitKind::kAtomicFallbackPictureRun;
  plan.atomic_picture_candidate = true;
  plan.output_shape_count = plan.output_slot_count = evidences.size();
  // From here on, children and tokens follow paint order and not the stacking order of the run.
  std::sort(evidences.begin(), evidences.end(), [](const auto* a, const auto* b) {
    return std::tie(a->paint_order_min, a->paint_order_max, a->output_token) <
           std::tie(b->paint_order_min, b->paint_order_max, b->output_token);
  });
  for (std::size_t i = 0; i < evidences.size(); ++i) {
    // Ranges must not touch: 10 to 14 followed by 15 to 20 passes, while 10 to 15 followed by 15
    // to 20 is refused because 15 belongs to both.
    const bool follows = i == 0 || evidences[i - 1]->paint_order_max < evidences[i]->paint_order_min;
    if (paint_range_broken(*evidences[i]) || !follows) blockers.emplace_back(kPaintOrderNotStrict);
  }
  plan.paint_order_min = base::kNoSourcePaintOrder;
  plan.paint_order_max = 0;
  bool box_seen = false;
  for (std::size_t i = 0; i < evidences.size(); ++i) add_child(plan, atomic_child(*evidences[i], i), box_seen, blockers);
  // Done once all children have added their ids, and before the plan's id is built from them.
  detail::normalize_source_ids(plan.source_ids);
  // Three pictures count as 3 anchors before and 1 after, a reduction of 2. A single picture gives
  // 1 and 1, hence 0.
  plan.atomic_anchors_before = plan.atomic_picture_tokens.size();
  plan.atomic_anchors_after = plan.atomic_picture_tokens.empty() ? 0 : 1;
  plan.atomic_anchor_reduction = plan.atomic_anchors_before > plan.atomic_anchors_after
                                     ? plan.atomic_anchors_before - plan.atomic_anchors_after
                                     : 0;
  check_children(plan, blockers);
  // A group of one saves no anchor, so a plan for a single picture is never ready.
  if (plan.atomic_picture_tokens.size() < 2) blockers.emplace_back(kNoAnchorReduction);
  const auto& tokens = plan.atomic_picture_tokens;
  for (const auto* evidence : evidences) {
    // Each owner of a member's sources must belong to the group. If a source is owned by tokens 3
    // and 4 and the group holds 3 and 5, token 4 is outside and the group is blocked.
    const bool outside = std::any_of(evidence->owner_tokens.begin(), evidence->owner_tokens.end(), [&](std::uint64_t t) {
      return std::find(tokens.begin(), tokens.end(), t) == tokens.end();
    });
    if (outside) blockers.emplace_back(kPartiallySelected);
  }
  normalize_blockers(blockers);
  plan.blockers = plan.atomic_picture_blockers = blockers;
  // Must come after the last blocker has been added, since an empty list is what makes the plan
  // ready.
  plan.ready = plan.atomic_picture_ready = blockers.empty();
  plan.id = stable_atomic_picture_unit_id(page_number, plan.atomic_picture_tokens, plan.source_ids);
  return plan;
}

}  // namespace

SourceDrawingPathPlanResult plan_atomic_fallback_picture_groups(const AtomicPictureEvidenceMap& evidence,
                                                                const std::vector<Barrier>& barriers,
                                                                std::int32_t page_number) {
  SourceDrawingPathPlanResult plans;
  std::set<std::uint64_t> planned;
  for (BarrierRun& run : partition_barriers(barriers)) {
    std::vector<const SourceDrawingAtomicPictureEvidence*> members;
    for (std::uint64_t token : run.tokens) {
      const auto found = evidence.find(token);
      if (found != evidence.end()) members.push_back(&found->second);
    }
    // A run with a token that has no evidence is dropped whole. Its tokens are not marked as
    // planned, so the members that do have evidence are picked up one by one below.
    if (members.size() != run.tokens.size()) continue;
    plans.push_back(make_group(std::move(members), page_number, std::move(run.blockers)));
    planned.insert(run.tokens.begin(), run.tokens.end());
  }
  for (const auto& [token, picture] : evidence) {
    if (planned.contains(token)) continue;
    std::vector<std::string> blockers = picture.blockers;
    // A picture can arrive here without any blocker, for instance when its anchor has no
    // comparable height. It then gets this reason.
    if (blockers.empty()) blockers.emplace_back(kOrderNotIndexed);
    plans.push_back(make_group({&picture}, page_number, std::move(blockers)));
  }
  // Sorting by id makes the result independent of the order in which runs and single pictures were
  // added.
  std::sort(plans.begin(), plans.end(),
            [](const SourceDrawingGroupPlan& a, const SourceDrawingGroupPlan& b) { return a.id < b.id; });
  return plans;
}

}  // namespace morvent::conversion::docx
