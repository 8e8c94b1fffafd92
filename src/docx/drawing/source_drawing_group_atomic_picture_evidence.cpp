/*
 * Judges each output token of a page that some ownership record marks as a path-group picture,
 * then hands the findings to the planner that groups such pictures. The ownership state is indexed
 * first; each candidate then goes through checks of ownership, source records, manifest, anchor
 * prediction, image and form, in that order because later checks read what earlier ones stored. A
 * failed check adds a blocker text and does not stop the page, so a refused picture reaches the
 * planner with its reasons. Accepted pictures are marked as candidates among the page's body
 * anchors, where the others remain as obstacles.
 */
#include "docx/drawing/source_drawing_group_atomic_picture_evidence.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "docx/drawing/source_drawing_group_common.h"
#include "docx/evidence/source_output_ownership.h"
#include "model/page.h"
#include "pdf/source/pdf_source_page_objects.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfSourceObjectFlag;
using nimbel::common::ImageObject;
using Fragments = std::vector<PathSourceFragmentReference>;
using FragmentKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

// Two references name the same fragment when source, index and count all agree. Fragments 0 of 2
// and 1 of 2 of source 7 give different keys, so two outputs can each own one of them without
// sharing a fragment.
FragmentKey fragment_key(const PathSourceFragmentReference& fragment) {
  return {fragment.source_object_id, fragment.fragment_index, fragment.fragment_count};
}

// The ownership state read by token, source and fragment.
struct OwnershipIndexes {
  // Several records for a token are kept side by side, so that the checks can tell a unique one
  // from a repeated one. The pointers lead into the state, which must outlive the indexes and stay
  // unmodified meanwhile.
  std::map<std::uint64_t, std::vector<const SourceOutputOwnershipRecord*>> records;
  // Sets, because one record may name a source both in its ids and through its fragments, and the
  // token must then count once.
  std::map<std::uint32_t, std::set<std::uint64_t>> source_owners;
  std::map<FragmentKey, std::set<std::uint64_t>> fragment_owners;
  std::map<std::uint64_t, std::vector<const SourceOutputManifestRecord*>> manifests;
  std::map<std::uint64_t, std::vector<const WordAnchorBarrierPredictionRecord*>> anchors;
};

OwnershipIndexes index_ownership(const SourcePageOutputOwnershipState& state) {
  OwnershipIndexes indexes;
  for (const SourceOutputOwnershipRecord& record : state.records) {
    // Token 0 counts as no output. Indexing it would lump unrelated records together as one owner.
    if (record.token == 0) continue;
    indexes.records[record.token].push_back(&record);
    for (std::uint32_t id : record.source_ids) indexes.source_owners[id].insert(record.token);
    for (const PathSourceFragmentReference& fragment : record.fragments) {
      // A fragment makes its token an owner of the source even when the record's own ids leave
      // that source out.
      indexes.source_owners[fragment.source_object_id].insert(record.token);
      indexes.fragment_owners[fragment_key(fragment)].insert(record.token);
    }
  }
  for (const SourceOutputManifestRecord& record : state.manifest_records) {
    if (record.output_token != 0) indexes.manifests[record.output_token].push_back(&record);
  }
  for (const WordAnchorBarrierPredictionRecord& anchor : state.predicted_anchor_barriers) {
    if (anchor.barrier.output_token != 0) indexes.anchors[anchor.barrier.output_token].push_back(&anchor);
  }
  return indexes;
}

// One candidate under examination, with what the later steps need.
struct Candidate {
  SourceDrawingAtomicPictureEvidence evidence;
  // Set as soon as the token has exactly one manifest record, even an unsupported one, since its
  // box and height are still wanted for a refused picture.
  const SourceOutputManifestRecord* manifest = nullptr;
  // Set only together with the manifest, so a prediction that is not null implies a manifest that
  // is not null.
  const WordAnchorBarrierPredictionRecord* prediction = nullptr;
};

// Fills the source ids and owner tokens that the later steps and the planner read. It works on
// normalized copies, so the state itself is not changed.
void check_ownership(Candidate& c, const SourceOutputOwnershipRecord& record, const OwnershipIndexes& indexes) {
  SourceDrawingAtomicPictureEvidence& e = c.evidence;
  e.source_ids = record.source_ids;
  detail::normalize_source_ids(e.source_ids);
  Fragments fragments = record.fragments;
  normalize_fragments(fragments);
  // The picture must own its sources whole: any partition, by fragment or by shape, disqualifies
  // it, as does an empty source or fragment list.
  if (record.kind != SourceOutputKind::kPathGroupPicture || !record.exact || !record.blockers.empty() ||
      e.source_ids.empty() || fragments.empty() || !record.partitioned_fragments.empty() ||
      !record.shape_partitions.empty() || record.partition_exact) {
    e.blockers.emplace_back("atomic-picture-output-ownership-incomplete");
  }
  // The sources named by the fragments must be the very sources of the record. Ids 4 and 7 with
  // fragments of 4 alone are refused.
  if (!detail::source_id_sets_equal(e.source_ids, fragment_source_ids(fragments))) {
    e.blockers.emplace_back("atomic-picture-source-fragment-membership-mismatch");
  }
  for (std::uint32_t id : e.source_ids) {
    const auto owners = indexes.source_owners.find(id);
    if (owners == indexes.source_owners.end()) {
      e.blockers.emplace_back("atomic-picture-source-output-membership-missing");
      continue;
    }
    // Collects each token that owns one of the sources, this picture's own included. A foreign
    // owner is no blocker here, because it may end up in the same group; the planner decides that
    // once the group is known.
    e.owner_tokens.insert(e.owner_tokens.end(), owners->second.begin(), owners->second.end());
  }
  std::sort(e.owner_tokens.begin(), e.owner_tokens.end());
  e.owner_tokens.erase(std::unique(e.owner_tokens.begin(), e.owner_tokens.end()), e.owner_tokens.end());
  for (const PathSourceFragmentReference& fragment : fragments) {
    const auto owners = indexes.fragment_owners.find(fragment_key(fragment));
    // Sharing a source may be settled by grouping, but sharing a fragment may not: the owner set
    // must be exactly this token. If tokens 3 and 4 both hold the fragment, each of the two
    // pictures gets the blocker.
    if (owners == indexes.fragment_owners.end() || owners->second != std::set<std::uint64_t>{e.output_token}) {
      e.blockers.emplace_back("atomic-picture-fragment-shared-between-outputs");
    }
  }
}

// Expects the normalized source ids from check_ownership. It derives the one form that holds all
// the sources and the paint range they span.
void check_source_records(SourceDrawingAtomicPictureEvidence& e, const SourceRecordMap& map) {
  // A separate flag, because 0 is a possible answer for the form and must not be mistaken for
  // "none read yet".
  bool form_set = false;
  for (std::uint32_t id : e.source_ids) {
    const auto found = map.find(id);
    const base::PdfSourceObjectRecord* record = found == map.end() ? nullptr : found->second;
    if (record == nullptr || record->type != base::PdfSourceObjectType::kPath ||
        record->first_paint_order == base::kNoSourcePaintOrder || record->last_paint_order == base::kNoSourcePaintOrder) {
      e.blockers.emplace_back("atomic-picture-source-record-incomplete");
      // An unusable record adds nothing to form or paint range; the remaining ids are still
      // examined.
      continue;
    }
    const std::uint32_t form = detail::top_level_form_ancestor(id, map);
    if (!form_set) {
      e.form_id = form;
      form_set = true;
    } else if (form != e.form_id) {
      // Sources in forms 5 and 6 are refused, and so is a source in a form beside one in none. The
      // first form found stays in the evidence.
      e.blockers.emplace_back("atomic-picture-form-scope-ambiguous");
    }
    detail::fold_paint_range(e.paint_order_min, e.paint_order_max, record->first_paint_order, record->last_paint_order);
  }
  // Reached with form 0 when the sources lie in no form, and with the flag unset when no source
  // had a usable record.
  if (!form_set || e.form_id == 0) e.blockers.emplace_back("atomic-picture-form-scope-missing");
}

// The predicted anchor must be exact and describe the same output as the manifest: same token,
// page and text plane, as a body image ordered by its relative height. One remaining reason on the
// prediction is enough to refuse it.
bool prediction_agrees(const WordAnchorBarrierPredictionRecord& p, const SourceOutputManifestRecord& m) {
  const WordLayerFact& layer = p.barrier.layer;
  return p.identity_exact && p.geometry_exact && p.reasons.empty() && p.barrier.output_token == m.output_token &&
         p.barrier.page_number == m.page_number && p.barrier.kind == WordAnchorBarrierKind::kImage &&
         layer.z_order_scheme == WordZOrderScheme::kDrawingRelativeHeight &&
         layer.placement == SourceOutputPlacement::kBody && p.barrier.rect.has_value() &&
         word_layer_fact_has_exact_anchor_order(layer) && word_layer_fact_is_behind_text(layer) == m.behind_text;
}

void check_manifest_and_anchor(Candidate& c, const OwnershipIndexes& indexes,
                               const SourcePageOutputOwnershipState& state) {
  SourceDrawingAtomicPictureEvidence& e = c.evidence;
  const auto manifests = indexes.manifests.find(e.output_token);
  if (manifests == indexes.manifests.end() || manifests->second.size() != 1) {
    e.blockers.emplace_back("atomic-picture-manifest-not-unique");
  } else {
    c.manifest = manifests->second.front();
    if (!is_supported_atomic_picture_manifest(*c.manifest, state)) {
      e.blockers.emplace_back("atomic-picture-manifest-unsupported");
    }
  }
  const auto anchors = indexes.anchors.find(e.output_token);
  const bool unique = anchors != indexes.anchors.end() && anchors->second.size() == 1;
  if (!unique) e.blockers.emplace_back("atomic-picture-anchor-prediction-not-unique");
  // Without a manifest there is nothing to compare with, so even a unique prediction is left out.
  if (unique && c.manifest != nullptr) c.prediction = anchors->second.front();
  // A missing prediction is reported as inexact too, beside the blocker for not being unique. The
  // test for null comes first, and passing it also guarantees the manifest dereferenced next to
  // it.
  if (c.prediction == nullptr || !prediction_agrees(*c.prediction, *c.manifest)) {
    e.blockers.emplace_back("atomic-picture-anchor-prediction-inexact");
  }
}

bool carries(const nimbel::common::PageObject& object, std::uint64_t token) {
  const ImageObject* image = object.get_image();
  return image != nullptr && image->source_output_token == token;
}

// Looks at the objects lying directly in the columns of the page's sections.
bool in_body_flow(const nimbel::common::Page& page, std::uint64_t token) {
  for (const nimbel::common::Section& section : page.sections) {
    for (const nimbel::common::Column& column : section.columns) {
      if (std::any_of(column.objects.begin(), column.objects.end(), [token](const auto& o) { return carries(o, token); })) {
        return true;
      }
    }
  }
  return false;
}

// Finds the one page image that carries the token; answers whether it is usable.
bool locate_image(SourceDrawingAtomicPictureEvidence& e, const nimbel::common::Page& page) {
  // A picture placed in a column is refused at once, even if the token is also found among the
  // page images.
  if (in_body_flow(page, e.output_token)) {
    e.blockers.emplace_back("mixed-group-image-container-not-atomic");
    return false;
  }
  // Page images and members of fat objects are counted together, so one hit in each place is
  // already ambiguous.
  std::vector<const ImageObject*> found;
  for (const ImageObject& image : page.images) {
    if (image.source_output_token == e.output_token) found.push_back(&image);
  }
  for (const nimbel::common::FatObject& fat : page.fat_objects) {
    for (const auto& member : fat.members) {
      if (carries(member, e.output_token)) found.push_back(member.get_image());
    }
  }
  if (found.size() > 1) {
    e.blockers.emplace_back("mixed-group-image-token-location-not-unique");
    return false;
  }
  if (found.empty()) {
    e.blockers.emplace_back("mixed-group-image-token-location-missing");
    return false;
  }
  // The single hit must be a fallback drawn from paths and hold an image that can be saved.
  if (!found.front()->path_visual_fallback || !utils::VelCVUtils::can_save_image_by_object(*found.front())) {
    e.blockers.emplace_back("atomic-picture-image-location-incomplete");
    return false;
  }
  return true;
}

// Each of these flags on the form refuses the picture by itself; the two conditions that depend on
// a second fact are tested in check_form.
constexpr SourceFlagBlocker kFormFlagBlockers[] = {
    {PdfSourceObjectFlag::kTextClip, "atomic-picture-form-has-text-clip"},
    {PdfSourceObjectFlag::kSoftMask, "atomic-picture-form-has-soft-mask"},
    {PdfSourceObjectFlag::kNonNormalBlend, "atomic-picture-form-has-non-normal-blend"},
    {PdfSourceObjectFlag::kOverprint, "atomic-picture-form-has-external-backdrop"},
    {PdfSourceObjectFlag::kKnockoutGroup, "atomic-picture-form-is-knockout-group"},
};

// Needs the form id from check_source_records and a manifest that is not null, which the caller
// tests beforehand.
void check_form(Candidate& c, const SourceRecordMap& map) {
  SourceDrawingAtomicPictureEvidence& e = c.evidence;
  const auto found = e.form_id == 0 ? map.end() : map.find(e.form_id);
  if (found == map.end() || found->second->type != base::PdfSourceObjectType::kForm) {
    e.blockers.emplace_back("atomic-picture-form-record-missing");
    return;
  }
  const base::PdfSourceObjectRecord& form = *found->second;
  using base::PdfSourcePageObjects;
  // Visible text in the form is acceptable when the picture lies behind the text plane; in front
  // of it, the picture could cover that text.
  if (PdfSourcePageObjects::has_flag(form, PdfSourceObjectFlag::kVisibleText) && !c.manifest->behind_text) {
    e.blockers.emplace_back("atomic-picture-visible-text-not-above-group");
  }
  append_flag_blockers(form, kFormFlagBlockers, e.blockers);
  // A transparency group that is not isolated blends with what lies beneath it, so its look
  // depends on content outside the picture.
  if (PdfSourcePageObjects::has_flag(form, PdfSourceObjectFlag::kTransparencyGroup) &&
      !PdfSourcePageObjects::has_flag(form, PdfSourceObjectFlag::kIsolatedGroup)) {
    e.blockers.emplace_back("atomic-picture-form-is-nonisolated-group");
  }
}

Candidate examine_candidate(std::uint64_t token, const std::vector<const SourceOutputOwnershipRecord*>& records,
                            const OwnershipIndexes& indexes, const SourceDrawingCompileInput& input,
                            const SourceRecordMap& map) {
  Candidate c;
  c.evidence.output_token = token;
  // With two records for one token it is unclear which to believe, so no check runs. The manifest
  // then stays null and the picture also gets the blocker for missing output order below.
  if (records.size() > 1) {
    c.evidence.blockers.emplace_back("atomic-picture-ownership-not-unique");
  } else {
    check_ownership(c, *records.front(), indexes);
    check_source_records(c.evidence, map);
    check_manifest_and_anchor(c, indexes, *input.ownership_state);
    const bool located = locate_image(c.evidence, *input.page);
    if (c.manifest != nullptr) check_form(c, map);
    c.evidence.image_located = located;
  }
  normalize_blockers(c.evidence.blockers);
  SourceDrawingAtomicPictureEvidence& e = c.evidence;
  // Must follow the normalizing and every check. The blocker added just below cannot contradict
  // it, since a null manifest implies a null prediction and so incomplete evidence.
  e.evidence_complete = c.prediction != nullptr && e.blockers.empty();
  if (c.manifest == nullptr) {
    e.blockers.emplace_back("atomic-picture-output-order-missing");
    return c;
  }
  const SourceOutputRect& rect = c.manifest->rect;
  // Box, height and plane are filled in for blocked pictures as well, because the planner makes
  // plans for those too.
  e.bbox = {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
            static_cast<float>(rect.bottom)};
  e.z_order = c.manifest->relative_height;
  e.behind_text = c.manifest->behind_text ? 1 : 0;
  return c;
}

// Copies the layer facts with their known flags unjudged; the planner decides whether they give an
// order. The candidate mark and the form are left for the caller to add.
SourceDrawingAtomicPictureBarrierInput barrier_input(const WordAnchorBarrierPredictionRecord& anchor) {
  const WordLayerFact& layer = anchor.barrier.layer;
  SourceDrawingAtomicPictureBarrierInput input;
  input.output_token = anchor.barrier.output_token;
  input.relative_height = layer.relative_height;
  input.relative_height_known = layer.relative_height_known;
  input.z_order_scheme = layer.z_order_scheme;
  input.z_order_scheme_known = layer.z_order_scheme_known;
  input.behind_text = word_layer_fact_is_behind_text(layer);
  input.plane_known = layer.plane_known;
  input.output_key = anchor.output_key;
  return input;
}

bool has_path_group_picture(const std::vector<const SourceOutputOwnershipRecord*>& records) {
  return std::any_of(records.begin(), records.end(),
                     [](const auto* record) { return record->kind == SourceOutputKind::kPathGroupPicture; });
}

}  // namespace

// Wrapping text around the picture rules it out, as does any container other than a page image.
// The rectangle and the height are not examined here.
bool is_supported_atomic_picture_manifest(const SourceOutputManifestRecord& record,
                                          const SourcePageOutputOwnershipState& state) {
  return record.output_token != 0 && record.page_number == state.page_number &&
         record.kind == SourceOutputKind::kPathGroupPicture && record.placement == SourceOutputPlacement::kBody &&
         record.container == SourceOutputContainer::kPageImage && record.anchor_form == kAnchoredDrawing &&
         record.anchored && !record.text_flow_wrap && record.emitted;
}

SourceDrawingPathPlanResult build_atomic_fallback_picture_groups(const SourceDrawingCompileInput& input) {
  if (input.object_index == nullptr || input.ownership_state == nullptr || input.page == nullptr) return {};
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  const SourceRecordMap map = detail::record_map(*input.object_index);
  const OwnershipIndexes indexes = index_ownership(state);
  AtomicPictureEvidenceMap evidence;
  std::map<std::uint64_t, const WordAnchorBarrierPredictionRecord*> predictions;
  std::map<std::uint64_t, bool> manifest_behind;
  for (const auto& [token, records] : indexes.records) {
    // One path-group record among several is enough to examine the token, so a mixed token is
    // reported as not unique and not passed over.
    if (!has_path_group_picture(records)) continue;
    Candidate c = examine_candidate(token, records, indexes, input, map);
    if (c.prediction != nullptr) predictions[token] = c.prediction;
    if (c.manifest != nullptr) manifest_behind[token] = c.manifest->behind_text;
    evidence.emplace(token, std::move(c.evidence));
  }
  std::vector<SourceDrawingAtomicPictureBarrierInput> barriers;
  for (const WordAnchorBarrierPredictionRecord& anchor : state.predicted_anchor_barriers) {
    // Body anchors of all kinds are listed, not just pictures under examination, so that the
    // planner sees what lies between two pictures in the stacking order.
    if (anchor.barrier.layer.placement != SourceOutputPlacement::kBody || !anchor.barrier.rect) continue;
    SourceDrawingAtomicPictureBarrierInput barrier = barrier_input(anchor);
    const auto found = evidence.find(barrier.output_token);
    const auto predicted = predictions.find(barrier.output_token);
    // An anchor becomes a candidate when its picture has no blocker and it is the very record the
    // checks accepted. The lookup of the plane cannot insert a new entry here, since a stored
    // prediction comes with a stored manifest plane.
    if (found != evidence.end() && found->second.blockers.empty() && predicted != predictions.end() &&
        predicted->second == &anchor && manifest_behind[barrier.output_token] == barrier.behind_text) {
      barrier.atomic_candidate = true;
      barrier.form_id = static_cast<std::int32_t>(found->second.form_id);
    }
    barriers.push_back(std::move(barrier));
  }
  return plan_atomic_fallback_picture_groups(evidence, barriers, input.page_number);
}

}  // namespace morvent::conversion::docx
