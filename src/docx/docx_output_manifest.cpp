/*
 * Predicts a page's outputs as a list of records and checks that list against the ownership state.
 * The builder first loads the owned placements, then appends records while the page's images,
 * object images and path groups are walked, and finally compares both sides by token and reports
 * mismatches as blockers. A separate walk over the same object lists collects the rectangles of
 * accepted tables as content barriers.
 */
#include "docx/docx_output_manifest.h"

#include <string>
#include <unordered_map>

#include "docx/maker/docx_image_layer.h"
#include "docx/maker/docx_table_acceptance.h"
#include "docx/maker/emu_rect.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using nimbel::common::PageObject;

// Serves a single page: construct it from the state, add the outputs in emission order, then call
// finish once, because finish moves the result out.
class ManifestBuilder {
 public:
  explicit ManifestBuilder(const SourcePageOutputOwnershipState& state) {
    // If a token occurs in several ownership records, the last one's placement is kept.
    for (const SourceOutputOwnershipRecord& record : state.records) placements_[record.token] = record.placement;
  }

  void add_images(const std::vector<ImageObject>& images, SourceOutputContainer container) {
    for (const ImageObject& image : images) add_image(image, container);
  }

  void add_object_images(const std::vector<PageObject>& objects, SourceOutputContainer container) {
    for (const PageObject& object : objects) {
      if (const ImageObject* image = object.get_image()) add_image(*image, container);
    }
  }

  void add_groups(const std::vector<razizov::model::DrawingPathGroupProperties>& groups,
                  const std::vector<std::uint64_t>& tokens) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // Groups and tokens are matched by position. A group beyond the end of the token list gets
      // token 0, which finish leaves out of its counts.
      SourceOutputManifestRecord& record = add(i < tokens.size() ? tokens[i] : 0, SourceOutputKind::kDrawingPathGroup,
                                               SourceOutputContainer::kDrawingGroup);
      record.anchored = true;
      record.rect = groups[i].frame;
      record.relative_height = groups[i].relativeHeight;
      record.behind_text = groups[i].behindDoc;
      record.savable = !groups[i].shapes.empty();
    }
  }

  // Compares both directions. If the state owns 7 and 9 at placement 0 and the list holds 7, 7 and
  // 11, the blockers name 9 as not emitted, 11 as not owned and 7 as emitted twice, and exact is
  // false.
  SourceOutputManifestBuildResult finish(const SourcePageOutputOwnershipState& state) {
    std::unordered_map<std::uint64_t, int> listed;
    for (const SourceOutputManifestRecord& record : result_.records) {
      if (record.token != 0) ++listed[record.token];
    }
    for (const SourceOutputOwnershipRecord& record : state.records) {
      // A record with another placement is not expected in this list, so its absence is no
      // blocker.
      if (record.placement != 0) continue;
      const auto found = listed.find(record.token);
      if (found == listed.end()) result_.blockers.push_back("owned-output-not-emitted:" + std::to_string(record.token));
    }
    // The map is unordered, so the order of these blockers is unspecified and should not be
    // compared.
    for (const auto& [token, count] : listed) {
      if (!placements_.contains(token)) result_.blockers.push_back("emitted-output-not-owned:" + std::to_string(token));
      if (count > 1) result_.blockers.push_back("output-emitted-twice:" + std::to_string(token));
    }
    // An invalid state prevents an exact result even when no blocker was found.
    result_.exact = state.valid && result_.blockers.empty();
    return std::move(result_);
  }

 private:
  // Appends a record whose index is its position, starting at 0. The returned reference points
  // into the vector and dies with the next add, so callers fill the record before adding another.
  // A token unknown to the state leaves the default placement.
  SourceOutputManifestRecord& add(std::uint64_t token, SourceOutputKind kind, SourceOutputContainer container) {
    SourceOutputManifestRecord& record = result_.records.emplace_back();
    record.token = token;
    record.index = static_cast<int>(result_.records.size() - 1);
    record.kind = kind;
    record.container = container;
    const auto placement = placements_.find(token);
    if (placement != placements_.end()) record.placement = placement->second;
    return record;
  }

  void add_image(const ImageObject& image, SourceOutputContainer container) {
    // Skipped images include the pixel-less layout carriers made for path groups, which are never
    // written.
    if (image.skip) return;
    if (image.path_visual_fallback) container = SourceOutputContainer::kPathVisual;
    // The order of these two tests matters: an annotation that is also a path-visual fallback ends
    // up in the drawing-group container, though its kind stays kPathVisual.
    if (image.is_annotation) container = SourceOutputContainer::kDrawingGroup;
    const SourceOutputKind kind = image.path_visual_fallback ? SourceOutputKind::kPathVisual : SourceOutputKind::kImage;
    SourceOutputManifestRecord& record = add(image.source_output_token, kind, container);
    record.inline_output = image.wrap_type == ImageWrapType::kInline;
    record.anchored = !record.inline_output;
    record.rect = emu_rect(image.rect);
    record.relative_height = docx_image_relative_height(image);
    record.behind_text = !docx_image_front_of_text(image.wrap_type, SourceOutputPlacement::kBody);
    record.savable = image.has_data();
  }

  std::unordered_map<std::uint64_t, int> placements_;
  SourceOutputManifestBuildResult result_;
};

void add_tables(std::vector<WordDocumentContentBarrierRecord>& barriers, const std::vector<PageObject>& objects,
                int page_number) {
  for (const PageObject& object : objects) {
    const nimbel::common::TableObject* table = object.get_table();
    // A table that the acceptance test refuses is not written as a Word table, so it forms no
    // barrier.
    if (table == nullptr || !DocxTableAcceptance::accepts(*table)) continue;
    const auto& r = table->rect;
    barriers.push_back({page_number, {r.left, r.top, r.right, r.bottom}});
  }
}

}  // namespace

SourceOutputManifestBuildResult make_source_output_manifest(
    const nimbel::common::Page& page, const std::vector<ImageObject>& path_visual_images,
    const std::vector<razizov::model::DrawingPathGroupProperties>& groups, const std::vector<std::uint64_t>& tokens,
    const SourcePageOutputOwnershipState& state) {
  // The order of the calls below fixes the index of the records, so it has to follow the order in
  // which the maker emits.
  ManifestBuilder builder(state);
  builder.add_images(page.images, SourceOutputContainer::kPageFloating);
  builder.add_object_images(page.objects, SourceOutputContainer::kImageObject);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) builder.add_object_images(column.objects, SourceOutputContainer::kImageObject);
  }
  for (const auto& fat : page.fat_objects) builder.add_object_images(fat.members, SourceOutputContainer::kFatImage);
  builder.add_images(path_visual_images, SourceOutputContainer::kPathVisual);
  builder.add_groups(groups, tokens);
  return builder.finish(state);
}

std::vector<WordDocumentContentBarrierRecord> make_predicted_word_document_content_barriers(
    const nimbel::common::Page& page, int page_number) {
  std::vector<WordDocumentContentBarrierRecord> barriers;
  add_tables(barriers, page.objects, page_number);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) add_tables(barriers, column.objects, page_number);
  }
  for (const auto& fat : page.fat_objects) add_tables(barriers, fat.members, page_number);
  return barriers;
}

}  // namespace morvent::conversion::docx
