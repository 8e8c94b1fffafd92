/*
 * Predicts the pictures and path groups of one page as a flat list of records, by asking the same
 * predicates about wrap, table acceptance and image saving that are named for the document maker.
 * A builder collects the records and, beside them, blockers for whatever it cannot describe. A
 * blocker makes the result incomplete but does not stop the walk, so the remaining records are
 * still listed. Records that will not be written stay in the list with their emitted flag off. The
 * ownership state is consulted last, because it corrects the kind of records that are already
 * there.
 */
#include "docx/evidence/source_output_manifest.h"

#include <algorithm>

#include "analysis/page_layout/docx/docx_export_content.h"
#include "docx/evidence/body_flow.h"
#include "docx/evidence/docx_image_layer.h"
#include "docx/evidence/docx_table_acceptance.h"
#include "docx/evidence/docx_table_images.h"
#include "docx/maker/docx_text_predicates.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using nimbel::common::PageObject;
using nimbel::common::TextObject;
using Records = std::vector<SourceOutputManifestRecord>;

bool has_span_overlays(const TextObject& text) {
  return std::any_of(text.lines.begin(), text.lines.end(), [](const auto& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), [](const auto& span) { return !span.overlays.empty(); });
  });
}

// Overlays on a span count as well as images, so a text without an image of its own can still have
// inline content.
bool has_inline_content(const TextObject& text) { return !text.images.empty() || has_span_overlays(text); }

// The single place where an image becomes a record, so every path through the page gives the same
// fields the same meaning. An image that cannot be saved still gets a record, with emitted set to
// false.
void append_image_manifest(Records& records, const ImageObject& image, SourceOutputPlacement placement,
                           SourceOutputContainer container, std::int32_t page_number) {
  SourceOutputManifestRecord record;
  record.output_token = image.source_output_token;
  record.page_number = page_number;
  // The annotation test comes first: an annotation image that is also a path visual fallback is
  // recorded as a drawing group.
  record.kind = image.is_annotation           ? SourceOutputKind::kDrawingGroup
                : image.path_visual_fallback ? SourceOutputKind::kPathGroupPicture
                                             : SourceOutputKind::kRasterImage;
  record.placement = placement;
  // A header or footer placement replaces the container given by the caller, so that argument
  // matters for body images only.
  record.container = placement == SourceOutputPlacement::kHeader   ? SourceOutputContainer::kHeader
                     : placement == SourceOutputPlacement::kFooter ? SourceOutputContainer::kFooter
                                                                   : container;
  // This has to follow the assignment above, as an annotation image belongs to the page drawing
  // even in a header or footer.
  if (image.is_annotation) record.container = SourceOutputContainer::kPageDrawing;
  const ImageWrapType wrap = image.wrap_type;
  record.anchor_form = wrap == ImageWrapType::kInline ? kInLineWithText : kAnchoredDrawing;
  record.rect = snapped_output_rect(image.rect.left, image.rect.top, image.rect.right, image.rect.bottom);
  record.relative_height = docx_image_relative_height(image);
  record.behind_text = docx_image_layer_plane(wrap, placement) == WordLayerPlane::kBehindText;
  record.anchored = wrap != ImageWrapType::kInline;
  // Top-and-bottom images are anchored and yet push text aside, so this flag is not simply the
  // opposite of anchored: such an image has both set.
  record.text_flow_wrap = wrap == ImageWrapType::kInline || wrap == ImageWrapType::kTopAndBottom;
  record.emitted = utils::VelCVUtils::can_save_image_by_object(image);
  records.push_back(record);
}

void append_inline_images(Records& records, const TextObject& text, std::int32_t page_number) {
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) {
      // This test has to stay ahead of the subscript below, which uses image_index without a
      // further check.
      if (!docx_text_span_emits_inline_image(span, text)) continue;
      append_image_manifest(records, text.images[static_cast<std::size_t>(span.image_index)], SourceOutputPlacement::kBody,
                            SourceOutputContainer::kInlineRun, page_number);
    }
  }
}

void append_table_image(Records& records, const ImageObject& image, ImageWrapType wrap, std::int32_t page_number) {
  // The wrap used for a table image is decided by the table code and not by the image's own field.
  // The change is made on a copy, since the page is read only, and the copy keeps the output
  // token.
  ImageObject copy = image;
  copy.wrap_type = wrap;
  append_image_manifest(records, copy, SourceOutputPlacement::kBody, SourceOutputContainer::kTable, page_number);
}

// A table the maker cannot write as a Word table becomes paragraphs, its images placed once each.
void append_unwrapped_table_images(Records& records, const nimbel::common::TableObject& table,
                                   std::int32_t page_number) {
  for (const ImageObject& image : table.images) {
    if (const auto wrap = docx_unwrapped_table_image_wrap(table, image)) append_table_image(records, image, *wrap, page_number);
  }
}

void append_table_manifest(Records& records, const nimbel::common::TableObject& table, std::int32_t page_number) {
  // A table without rows or columns adds nothing at all, not even the images it holds.
  if (table.rows <= 0 || table.cols <= 0) return;
  // A rejected table takes another route for its images but keeps its cell texts, so their inline
  // images are recorded in both cases.
  if (!DocxTableAcceptance::accepts(table)) {
    append_unwrapped_table_images(records, table, page_number);
    for (const auto& texts : table.cell_texts) {
      for (const TextObject& text : texts) append_inline_images(records, text, page_number);
    }
    return;
  }
  // One record is made per image and cell, so an image that is emitted in two cells appears twice
  // with the same output token. A lookup by token must therefore expect more than one record.
  for (const ImageObject& image : table.images) {
    for (std::size_t cell = 0; cell < table.table_cells.size(); ++cell) {
      if (should_emit_docx_table_image_in_cell(table, image, cell)) {
        append_table_image(records, image, ImageWrapType::kInFrontOfText, page_number);
      }
    }
  }
  // Residual images get a pass of their own after all cell images, which keeps the two kinds apart
  // in the record order. Their wrap is decided per image, whereas cell images are all in front of
  // the text.
  for (const ImageObject& image : table.images) {
    if (docx_table_image_needs_residual_emission(table, image)) {
      append_table_image(records, image, decide_residual_table_image_wrap(table, image), page_number);
    }
  }
  for (const auto& texts : table.cell_texts) {
    for (const TextObject& text : texts) append_inline_images(records, text, page_number);
  }
}

// Returns false when inline content sits where no record is made for it: in the list body, the
// markers or the item groups. Records of the item bodies are appended before these checks, so they
// remain in the manifest even when the answer is false.
bool append_list_manifest(Records& records, const nimbel::common::ListObject& list, std::int32_t page_number) {
  for (const TextObject& body : list.item_objects) append_inline_images(records, body, page_number);
  if (has_inline_content(list.body)) return false;
  if (std::any_of(list.marker_objects.begin(), list.marker_objects.end(), has_inline_content)) return false;
  for (const auto& group : list.item_groups) {
    if (std::any_of(group.begin(), group.end(), has_inline_content)) return false;
  }
  return std::none_of(list.item_objects.begin(), list.item_objects.end(),
                      [](const TextObject& body) { return !body.images.empty(); });
}

// False when the object cannot be described.
bool append_page_object_manifest(Records& records, const PageObject& object, SourceOutputContainer container,
                                 std::int32_t page_number) {
  if (const ImageObject* image = object.get_image()) {
    append_image_manifest(records, *image, SourceOutputPlacement::kBody, container, page_number);
    return true;
  }
  if (const TextObject* text = object.get_text()) {
    append_inline_images(records, *text, page_number);
    return true;
  }
  if (const auto* table = object.get_table()) {
    append_table_manifest(records, *table, page_number);
    return true;
  }
  if (const auto* list = object.get_list()) return append_list_manifest(records, *list, page_number);
  if (const auto* catalogue = object.get_catalogue()) {
    for (const auto& entry : catalogue->entries) append_inline_images(records, entry.text, page_number);
    return true;
  }
  // An object of any other kind has no description here, and the caller turns the false into a
  // blocker.
  return false;
}

// Collects records and blockers for one page. The add methods append in call order, ownership is
// applied once all of them have run, and finish comes last because it empties the result.
class ManifestBuilder {
 public:
  // A page number of 0 or less does not stop the build. The records are still made, but the result
  // carries a blocker and is never complete.
  ManifestBuilder(std::int32_t page_number) : page_number_(page_number) {
    result_.complete = page_number > 0;
    if (page_number <= 0) block("body-page-number-invalid");
  }

  // The one way to report a problem: it clears the complete flag together with adding the reason,
  // and no method sets the flag again afterwards.
  void block(const char* blocker) {
    result_.complete = false;
    result_.blockers.emplace_back(blocker);
  }

  void add_body_flow(const nimbel::common::Page& page) {
    for_each_body_flow_column(page, [this](std::size_t, std::size_t, const std::vector<PageObject>& objects) {
      for (const PageObject& object : objects) {
        if (!append_page_object_manifest(result_.records, object, SourceOutputContainer::kSectionFlow, page_number_)) {
          block("body-page-object-unsupported");
        }
      }
    });
  }

  void add_fat_objects(const nimbel::common::Page& page) {
    for (const auto& fat : page.fat_objects) {
      // Remembers where this fat object's records begin, so that they can be changed as a block
      // below. With 4 records before and 3 added by the members, indices 4 to 6 belong to it.
      const std::size_t first = result_.records.size();
      for (const PageObject& member : fat.members) {
        if (!append_page_object_manifest(result_.records, member, SourceOutputContainer::kFatObject, page_number_)) {
          block("body-fat-object-unsupported");
        }
      }
      // Members of a fat object without a usable rectangle stay listed but are marked as not
      // emitted. Dropping them would hide that the page had these pictures.
      if (docx_fat_rect_usable(fat.rect) && !fat.members.empty()) continue;
      for (std::size_t i = first; i < result_.records.size(); ++i) result_.records[i].emitted = false;
    }
  }

  void add_images(const std::vector<ImageObject>& images, SourceOutputContainer container) {
    for (const ImageObject& image : images) {
      append_image_manifest(result_.records, image, SourceOutputPlacement::kBody, container, page_number_);
    }
  }

  void add_header(const std::vector<PageObject>& objects) {
    for (const PageObject& object : objects) {
      if (const ImageObject* image = object.get_image()) {
        append_image_manifest(result_.records, *image, SourceOutputPlacement::kHeader, SourceOutputContainer::kSectionFlow,
                              page_number_);
      } else if (object.get_text() == nullptr) {
        block("header-object-unsupported");
      }
    }
  }

  void add_footer(const std::vector<PageObject>& objects) {
    for (const PageObject& object : objects) {
      if (const ImageObject* image = object.get_image()) {
        append_image_manifest(result_.records, *image, SourceOutputPlacement::kFooter, SourceOutputContainer::kSectionFlow,
                              page_number_);
      } else if (const TextObject* text = object.get_text(); text == nullptr || has_inline_content(*text)) {
        block("footer-object-unsupported");
      }
    }
  }

  void add_path_groups(const std::vector<razizov::model::DrawingPathGroupProperties>& groups,
                       const std::vector<std::uint64_t>& tokens) {
    // A count mismatch is reported, but every group still gets its record. With 3 groups and 2
    // tokens the third record has token 0, and surplus tokens are ignored.
    if (groups.size() != tokens.size()) block("drawing-group-token-count-mismatch");
    for (std::size_t i = 0; i < groups.size(); ++i) {
      SourceOutputManifestRecord record;
      record.output_token = i < tokens.size() ? tokens[i] : 0;
      record.page_number = page_number_;
      record.kind = SourceOutputKind::kDrawingPathGroup;
      record.placement = SourceOutputPlacement::kBody;
      record.container = SourceOutputContainer::kPageDrawing;
      record.anchor_form = kAnchoredDrawing;
      record.rect = output_rect_from_emu(groups[i].frame);
      record.relative_height = groups[i].relativeHeight;
      record.behind_text = groups[i].behindDoc;
      record.anchored = true;
      // A group without shapes has nothing to draw, so it is listed as not emitted.
      record.emitted = !groups[i].shapes.empty();
      result_.records.push_back(record);
    }
  }

  // Adopted path visuals sit in the page image list but count as path-group pictures.
  void apply_ownership(const SourcePageOutputOwnershipState* state) {
    if (state == nullptr) return;
    for (SourceOutputManifestRecord& record : result_.records) {
      // Token 0 means that no output was registered, so it must not be matched with an owner. Only
      // raster records can change, which leaves annotation and path group records as they are.
      if (record.output_token == 0 || record.kind != SourceOutputKind::kRasterImage) continue;
      const auto owner = std::find_if(state->records.begin(), state->records.end(),
                                      [&record](const auto& r) { return r.token == record.output_token; });
      // An adopted visual keeps its token while its ownership record changes kind, which is how
      // the two are matched here. An owner that is not exact is no proof of adoption, and the
      // record stays a raster image.
      if (owner != state->records.end() && owner->kind == SourceOutputKind::kPathGroupPicture && owner->exact) {
        record.kind = SourceOutputKind::kPathGroupPicture;
      }
    }
  }

  SourceOutputManifestBuildResult finish() {
    normalize_blockers(result_.blockers);
    // The explicit move is needed because a member is not moved out by a plain return. The builder
    // must not be used after this.
    return std::move(result_);
  }

 private:
  std::int32_t page_number_;
  SourceOutputManifestBuildResult result_;
};

}  // namespace

SourceOutputManifestBuildResult make_source_output_manifest(
    const nimbel::common::Page& page, const std::vector<ImageObject>& path_visual_images,
    const std::vector<razizov::model::DrawingPathGroupProperties>& drawing_path_groups,
    const std::vector<std::uint64_t>& group_tokens, std::int32_t page_number,
    const SourcePageOutputOwnershipState* ownership_state) {
  ManifestBuilder builder(page_number);
  // A page whose flow still needs rewriting may come out differently from what is listed, so the
  // result is blocked, yet the list is built all the same.
  if (core::docx_page_requires_flow_materialization(page)) builder.block("body-object-rewrite-unresolved");
  builder.add_body_flow(page);
  builder.add_fat_objects(page);
  builder.add_images(page.images, SourceOutputContainer::kPageImage);
  builder.add_images(path_visual_images, SourceOutputContainer::kPathVisualImage);
  builder.add_header(page.header_objects);
  builder.add_footer(page.footer_objects);
  builder.add_path_groups(drawing_path_groups, group_tokens);
  // Has to run after every add call, since it only looks at records that exist by then.
  builder.apply_ownership(ownership_state);
  return builder.finish();
}

}  // namespace morvent::conversion::docx
