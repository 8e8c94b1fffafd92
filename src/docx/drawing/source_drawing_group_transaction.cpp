/*
 * Takes one page's patch through a chain of checks on working copies and moves the result into the
 * page output once the whole chain has passed. The check stages share one set of consumed tokens,
 * one copied ownership state and, when path groups are rebuilt, one copied group list. After them
 * each new drawing group gets a token, an ownership record and a replacement transaction. The
 * first refusal ends the chain and supplies the reason. Installing comes last and checks nothing
 * itself, so a new condition belongs in one of the earlier stages.
 */
#include "docx/drawing/source_drawing_group_transaction.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "docx/drawing/source_drawing_group_materializer_common.h"
#include "docx/evidence/source_output_replacement.h"
#include "model/page.h"

namespace morvent::conversion::docx {

namespace {

using Patch = SourceDrawingOutputPatch;
using razizov::model::DrawingGroupProperties;
using razizov::model::DrawingPathGroupProperties;

// The serial fills the low 32 bits of a token. This value itself is not issued: the last usable
// serial is 0xFFFFFFFE, after which the stored next serial becomes 0xFFFFFFFF and still fits 32
// bits.
constexpr std::uint64_t kExhaustedSerial = 0xFFFFFFFFull;

// True when exactly one image carries the token in a place the commit accepts for a picture:
// the body flow only for a leaf run, the page image list and fat-object members always.
bool locate_mutable_mixed_image_output(nimbel::common::Page& page, std::uint64_t token, bool leaf_run) {
  int found = 0;
  bool refused = false;
  visit_page_images_with_token(page, token, [&](const nimbel::common::ImageObject&, SourceImagePlace place) {
    if (place == SourceImagePlace::kBodyFlow && !leaf_run) refused = true;
    ++found;
    // The answer turns false as soon as a refused place or a second image has settled the outcome.
    return !refused && found < 2;
  });
  // Finding no image fails just like finding two.
  return !refused && found == 1;
}

// Checks every replacement against working copies of the page, then installs them at once.
class PatchCommit {
 public:
  // Holds references only, so patch and state must outlive the object. It serves a single run,
  // because installing moves the working copies out.
  PatchCommit(Patch& patch, SourcePageOutputState& state) : patch_(patch), state_(state) {}

  // The order matters. check_arguments fills the working copies that later stages read and proves
  // the pointers they dereference. build_transactions must come after the checks because it erases
  // the very records that unique_record looks for.
  bool run(std::string& reason) {
    if (!check_arguments() || !check_path_group_replacements() || !check_hybrid_replacements() ||
        !check_vector_replacements() || !check_atomic_replacements() || !check_mixed_replacements() ||
        !build_transactions()) {
      reason = reason_;
      return false;
    }
    install();
    return true;
  }

 private:
  // Returns false so that a check can refuse and leave in one statement.
  bool fail(const char* text) {
    reason_ = text;
    return false;
  }

  // Path-group replacements are left out because they keep their token and position, and so need
  // neither a new serial nor the drawing-group lists.
  bool has_drawing_groups() const {
    return !patch_.drawing_group_replacements.empty() || !patch_.hybrid_replacements.empty() ||
           !patch_.vector_group_replacements.empty() || !patch_.atomic_picture_replacements.empty();
  }

  bool check_arguments() {
    if (!patch_.ready) return fail("drawing-group-patch-not-ready");
    if (!has_drawing_groups() && patch_.path_group_replacements.empty()) return fail("drawing-group-patch-empty");
    if (state_.drawing_path_groups == nullptr || state_.drawing_path_group_tokens == nullptr ||
        state_.ownership_state == nullptr ||
        state_.drawing_path_groups->size() != state_.drawing_path_group_tokens->size()) {
      return fail("drawing-group-page-output-incomplete");
    }
    // The page and the drawing-group lists are required only when a new group will be added. A
    // patch that just rebuilds path groups may leave them null.
    if (has_drawing_groups() && (state_.page == nullptr || state_.drawing_groups == nullptr ||
                                 state_.drawing_group_tokens == nullptr ||
                                 state_.drawing_groups->size() != state_.drawing_group_tokens->size())) {
      return fail("drawing-group-page-output-incomplete");
    }
    // The group list is copied only if something in it will change; otherwise groups() reads the
    // page's own list.
    if (!patch_.path_group_replacements.empty()) working_groups_ = *state_.drawing_path_groups;
    ownership_ = *state_.ownership_state;
    serial_ = ownership_.next_output_serial;
    return true;
  }

  const std::vector<DrawingPathGroupProperties>& groups() const {
    return working_groups_ ? *working_groups_ : *state_.drawing_path_groups;
  }

  // The set spans all stages, so a token can serve one replacement in the whole patch. A path
  // group rebuilt in place and also named by a hybrid replacement is refused as named twice.
  bool consume(std::uint64_t token) {
    if (token == 0) return fail("drawing-group-token-invalid");
    if (!consumed_.insert(token).second) return fail("drawing-group-token-named-twice");
    return true;
  }

  // The token's position in the page's path-group tokens when it occurs there exactly once.
  std::optional<std::size_t> path_group_position(std::uint64_t token) const {
    // The index is also valid for groups(), since check_arguments has matched the two list lengths
    // and rebuilding a group does not shift positions.
    const auto& tokens = *state_.drawing_path_group_tokens;
    if (std::count(tokens.begin(), tokens.end(), token) != 1) return std::nullopt;
    return static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), token) - tokens.begin());
  }

  // The one working record of the token and kind; null when none or several.
  SourceOutputOwnershipRecord* unique_record(std::uint64_t token, SourceOutputKind kind) {
    // The pointer leads into the working records and holds only until that vector changes size.
    // The check stages overwrite records in place, while issue() erases and appends.
    SourceOutputOwnershipRecord* found = nullptr;
    for (auto& record : ownership_.records) {
      if (record.token != token || record.kind != kind) continue;
      if (found != nullptr) return nullptr;
      found = &record;
    }
    return found;
  }

  bool check_path_group_replacements() {
    for (auto& replacement : patch_.path_group_replacements) {
      if (!consume(replacement.output_token)) return false;
      const auto position = path_group_position(replacement.output_token);
      if (!position) return fail("drawing-group-path-token-location-not-unique");
      // The working list is engaged here because this loop has a pass only when there are
      // path-group replacements. The shape count ties the replacement to the group it was planned
      // from.
      if ((*working_groups_)[*position].shapes.size() != replacement.shapes_before) {
        return fail("drawing-group-shape-count-mismatch");
      }
      SourceOutputOwnershipRecord* record = unique_record(replacement.output_token, SourceOutputKind::kDrawingPathGroup);
      if (record == nullptr) return fail("drawing-group-ownership-not-unique");
      (*working_groups_)[*position] = replacement.path_group;
      *record = replacement.ownership;
    }
    return true;
  }

  // Consumes path-group tokens and answers the sum of their shapes.
  std::optional<std::uint64_t> consume_path_tokens(const std::vector<std::uint64_t>& tokens) {
    std::uint64_t shapes = 0;
    for (std::uint64_t token : tokens) {
      if (!consume(token)) return std::nullopt;
      const auto position = path_group_position(token);
      // The ownership test is reached only with a known position, so a token failing both tests
      // reports the location.
      const char* refusal = !position ? "drawing-group-path-token-location-not-unique"
                            : unique_record(token, SourceOutputKind::kDrawingPathGroup) == nullptr
                                ? "drawing-group-ownership-not-unique"
                                : nullptr;
      if (refusal != nullptr) {
        fail(refusal);
        return std::nullopt;
      }
      shapes += groups()[*position].shapes.size();
    }
    return shapes;
  }

  // One token is enough here, as a single path group may be split into pictures and vector shapes.
  // Both kinds must be present: two pictures and three vector shapes require exactly five
  // children.
  bool check_hybrid_replacements() {
    for (const auto& replacement : patch_.hybrid_replacements) {
      if (replacement.tokens.empty() || replacement.pictures_made == 0 || replacement.vector_shapes_made == 0 ||
          replacement.group.children.size() != replacement.pictures_made + replacement.vector_shapes_made) {
        return fail("drawing-group-child-count-mismatch");
      }
      const auto shapes = consume_path_tokens(replacement.tokens);
      if (!shapes) return false;
      if (*shapes != replacement.shapes_before) return fail("drawing-group-shape-count-mismatch");
    }
    return true;
  }

  // At least two groups must be joined, and joining may merge shapes but not add any. Groups of
  // three and two shapes give shapes_before 5, so four children pass and six are refused.
  bool check_vector_replacements() {
    for (const auto& replacement : patch_.vector_group_replacements) {
      if (replacement.tokens.size() < 2 || replacement.shapes_after == 0 ||
          replacement.group.children.size() != replacement.shapes_after ||
          replacement.shapes_after > replacement.shapes_before) {
        return fail("drawing-group-child-count-mismatch");
      }
      const auto shapes = consume_path_tokens(replacement.tokens);
      if (!shapes) return false;
      if (*shapes != replacement.shapes_before) return fail("drawing-group-shape-count-mismatch");
    }
    return true;
  }

  // Each token stands for one picture and becomes one child. The new ownership must already be
  // exact and of the drawing-group kind, because issue() sets the kind but does not touch
  // exactness.
  bool check_atomic_replacements() {
    for (const auto& replacement : patch_.atomic_picture_replacements) {
      if (replacement.tokens.size() < 2 || replacement.token_count != replacement.tokens.size() ||
          replacement.group.children.size() != replacement.tokens.size()) {
        return fail("drawing-group-child-count-mismatch");
      }
      if (!replacement.ownership.exact || replacement.ownership.kind != SourceOutputKind::kDrawingGroup) {
        return fail("drawing-group-atomic-ownership-not-exact");
      }
      for (std::uint64_t token : replacement.tokens) {
        if (!consume(token)) return false;
        if (unique_record(token, SourceOutputKind::kPathGroupPicture) == nullptr) {
          return fail("drawing-group-ownership-not-unique");
        }
        // The false argument refuses pictures in the body flow.
        if (!locate_mutable_mixed_image_output(*state_.page, token, false)) {
          return fail("drawing-group-picture-location-not-unique");
        }
      }
    }
    return true;
  }

  // Joins one picture with one path group, hence the extra child: a path group of four shapes
  // needs five children.
  bool check_mixed_replacements() {
    for (const auto& replacement : patch_.drawing_group_replacements) {
      // Tested before consuming, so equal tokens are reported as invalid rather than as named
      // twice.
      if (replacement.picture_token == replacement.path_token) return fail("drawing-group-token-invalid");
      if (!consume(replacement.picture_token) || !consume(replacement.path_token)) return false;
      if (replacement.group.children.size() != replacement.shape_count + 1) {
        return fail("drawing-group-child-count-mismatch");
      }
      const auto position = path_group_position(replacement.path_token);
      if (!position) return fail("drawing-group-path-token-location-not-unique");
      if (groups()[*position].shapes.size() != replacement.shape_count) {
        return fail("drawing-group-shape-count-mismatch");
      }
      const bool leaf_run = replacement.unit_kind == SourceDrawingUnitKind::kLeafImagePathRun;
      if (!locate_mutable_mixed_image_output(*state_.page, replacement.picture_token, leaf_run)) {
        return fail("drawing-group-picture-location-not-unique");
      }
      if (unique_record(replacement.picture_token, SourceOutputKind::kRasterImage) == nullptr ||
          unique_record(replacement.path_token, SourceOutputKind::kDrawingPathGroup) == nullptr) {
        return fail("drawing-group-ownership-not-unique");
      }
    }
    return true;
  }

  // Issues the next token to the group, moves its record into the working list and prepares its
  // transaction.
  bool issue(const std::string& id, std::vector<std::uint64_t> replaced, const DrawingGroupProperties& group,
             SourceOutputOwnershipRecord& ownership) {
    if (ownership_.page_number <= 0) return fail("drawing-group-page-number-missing");
    if (serial_ == 0 || serial_ >= kExhaustedSerial) return fail("drawing-group-output-serial-exhausted");
    // The page number forms the high half and the serial the low half, so page 3 with serial 5
    // gives 12884901893. The checks above keep both halves non-zero.
    const std::uint64_t token = (static_cast<std::uint64_t>(ownership_.page_number) << 32) | serial_;
    ownership.token = token;
    ownership.kind = SourceOutputKind::kDrawingGroup;
    ownership.placements = static_cast<std::uint8_t>(SourceOutputPlacement::kBody);
    // The binary search below depends on this order.
    std::sort(replaced.begin(), replaced.end());
    SourceOutputReplacementTransaction transaction;
    transaction.name = id;
    transaction.new_token = token;
    transaction.kind = SourceOutputKind::kDrawingGroup;
    transaction.rect = output_rect_from_emu(group.frame);
    transaction.relative_height = group.relativeHeight;
    transaction.behind_text = group.behindDoc;
    std::erase_if(ownership_.records, [&replaced](const SourceOutputOwnershipRecord& record) {
      return std::binary_search(replaced.begin(), replaced.end(), record.token);
    });
    ownership_.records.push_back(ownership);
    // Moved only now because the erase above still reads the list; moving it earlier would leave
    // the old records in place.
    transaction.replaced_tokens = std::move(replaced);
    transactions_.push_back(std::move(transaction));
    ++serial_;
    return true;
  }

  // The four loops must run in the same order as those in install(), which pairs groups and tokens
  // by position alone.
  bool build_transactions() {
    for (auto& r : patch_.hybrid_replacements) {
      if (!issue(r.id, r.tokens, r.group, r.ownership)) return false;
    }
    for (auto& r : patch_.vector_group_replacements) {
      if (!issue(r.id, r.tokens, r.group, r.ownership)) return false;
    }
    for (auto& r : patch_.atomic_picture_replacements) {
      if (!issue(r.id, r.tokens, r.group, r.ownership)) return false;
    }
    for (auto& r : patch_.drawing_group_replacements) {
      if (!issue(r.id, {r.picture_token, r.path_token}, r.group, r.ownership)) return false;
    }
    // The cast loses nothing, since issue() stops at the exhausted serial. With no new group the
    // value stays as it was.
    ownership_.next_output_serial = static_cast<std::uint32_t>(serial_);
    for (const auto& transaction : transactions_) record_source_output_replacement(&ownership_, transaction);
    return true;
  }

  void install() {
    if (has_drawing_groups()) {
      auto& groups = *state_.drawing_groups;
      auto& tokens = *state_.drawing_group_tokens;
      // Both lists grow before any group is moved, so a failed allocation comes before either has
      // a new entry.
      groups.reserve(groups.size() + transactions_.size());
      tokens.reserve(tokens.size() + transactions_.size());
      std::size_t next = 0;
      auto append = [&](DrawingGroupProperties& group) {
        groups.push_back(std::move(group));
        tokens.push_back(transactions_[next++].new_token);
      };
      for (auto& r : patch_.hybrid_replacements) append(r.group);
      for (auto& r : patch_.vector_group_replacements) append(r.group);
      for (auto& r : patch_.atomic_picture_replacements) append(r.group);
      for (auto& r : patch_.drawing_group_replacements) append(r.group);
    }
    if (working_groups_) *state_.drawing_path_groups = std::move(*working_groups_);
    *state_.ownership_state = std::move(ownership_);
  }

  Patch& patch_;
  SourcePageOutputState& state_;
  // Empty when the patch rebuilds no path group.
  std::optional<std::vector<DrawingPathGroupProperties>> working_groups_;
  SourcePageOutputOwnershipState ownership_;
  std::uint64_t serial_ = 0;
  std::set<std::uint64_t> consumed_;
  // One entry per new group, in the order the groups are appended.
  std::vector<SourceOutputReplacementTransaction> transactions_;
  std::string reason_;
};

}  // namespace

// The reason is written only on refusal. The patch is altered in either case once tokens are being
// issued, because they are stored in its own ownership records.
bool commit_source_drawing_group_patch(SourceDrawingOutputPatch&& patch, SourcePageOutputState& state,
                                       std::string* reason) {
  std::string refusal;
  const bool committed = PatchCommit(patch, state).run(refusal);
  if (!committed && reason != nullptr) *reason = std::move(refusal);
  return committed;
}

}  // namespace morvent::conversion::docx
