/*
 * Tests the drawing of selected page objects by source id, from the checks on a request to the
 * resulting pixels. An index is first built through PDFManager, as a conversion would; a session
 * then opens a file by path, compares it with that index and either draws the requested ids or
 * returns a status with a reason and no image. The last two tests call the selection and
 * pixel-size rules directly, with hand-made records or plain numbers and no engine.
 */
#include "pdf/source/pdf_source_render_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/annotation_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "fixtures/object_index_fixtures.h"
#include "pdf/pdf_manager.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_source_selection_checks.h"

namespace morvent::base::pdf_source_render_session {
namespace {

using testing::ReaderTest;
using Status = PdfSourceRenderStatus;
using Flag = PdfSourceObjectFlag;

// Three squares in paint order: red 100..150, green 200..250, blue 300..350 (x), all at
// y 100..150 of a Letter page, so display y 642..692; then a text.
std::string squares_pdf(const fixtures::TempFolder& folder) {
  fixtures::AnnotatedPdf doc(1);
  // The content order gives the squares the source ids 1, 2 and 3, with paint orders 0, 1 and 2,
  // and the text id 4.
  doc.page(0,
           "1 0 0 rg 100 100 50 50 re f 0 1 0 rg 200 100 50 50 re f "
           "0 0 1 rg 300 100 50 50 re f BT /F1 12 Tf 72 700 Td (Text) Tj ET",
           {});
  const std::string path = folder.file("squares.pdf");
  EXPECT_TRUE(doc.save(path));
  return path;
}

// The conversion's index of page 1 of `path`.
std::unique_ptr<PdfPageObjectIndex> conversion_index(const std::string& path) {
  if (PDFManager::load_document(path, "") != kReaderSuccess) return nullptr;
  if (PDFManager::load_page(0) == nullptr) return nullptr;
  // Works on the page loaded just above, so that load has to come first.
  return PDFManager::create_page_object_index(make_pdf_source_file_fingerprint(path));
}

// Policy 1, the default here, accepts a selection with gaps in its paint order; policy 0 refuses
// it.
PdfSourceRenderRequest request(std::vector<std::uint32_t> ids, std::uint8_t policy = 1) {
  PdfSourceRenderRequest r;
  r.source_ids = std::move(ids);
  // Four pixels per point.
  r.scale = 4.0f;
  r.selection_policy = policy;
  return r;
}

void expect_box(const PdfSourceObjectBBox& box, const PdfSourceObjectBBox& expected) {
  // Slightly more than one pixel at scale 4, which is 0.25 pt, so an edge moved out to the next
  // pixel still passes.
  EXPECT_NEAR(box.left, expected.left, 0.3f);
  EXPECT_NEAR(box.top, expected.top, 0.3f);
  EXPECT_NEAR(box.right, expected.right, 0.3f);
  EXPECT_NEAR(box.bottom, expected.bottom, 0.3f);
}

TEST_F(ReaderTest, SessionRendersOnlyTheSelectionAndReusesItsPage) {
  const fixtures::TempFolder folder;
  const std::string path = squares_pdf(folder);
  const auto index = conversion_index(path);
  ASSERT_TRUE(index && index->valid);
  PdfSourceRenderSession session(path, "");
  ASSERT_TRUE(session.failure_reason().empty());

  PdfSourceRenderRequest first = request({1, 1});
  first.output_bbox = PdfSourceObjectBBox{90, 630, 360, 700};
  const PdfSourceRenderResult red = session.render(first, *index);
  ASSERT_EQ(red.status, Status::kSuccess) << red.reason;
  EXPECT_EQ(red.resolved_object_count, 1u) << "a repeated id renders once";
  EXPECT_FALSE(red.page_cache_hit);
  EXPECT_TRUE(red.page_matched);
  // The output box reaches across all three squares, yet the content box covers the red one alone:
  // it follows the selection, not the requested area.
  expect_box(red.content_bbox, {100, 642, 150, 692});
  EXPECT_EQ(red.image.cols, 1080);  // (360 - 90) x 4
  // (700 - 630) x 4.
  EXPECT_EQ(red.image.rows, 280);
  EXPECT_EQ(red.image_bytes, 1080u * 280u * 4u);
  const cv::Vec4b inside = red.image.at<cv::Vec4b>(100, 100);  // (115, 655) pt
  // Channels are in the order blue, green, red, alpha, so opaque red has its 255 in the last two.
  EXPECT_EQ(inside, (cv::Vec4b{0, 0, 255, 255}));

  // No output box is given, so the output takes the bounds of the content, as the last check
  // shows. The page was already loaded for the red square, hence the cache hit.
  const PdfSourceRenderResult blue = session.render(request({3}), *index);
  ASSERT_EQ(blue.status, Status::kSuccess) << blue.reason;
  EXPECT_TRUE(blue.page_cache_hit);
  expect_box(blue.content_bbox, {300, 642, 350, 692});
  expect_box(blue.output_bbox, {300, 642, 350, 692});
}

TEST_F(ReaderTest, SessionRefusesRequestsItCannotDrawFaithfully) {
  const fixtures::TempFolder folder;
  const std::string path = squares_pdf(folder);
  const auto index = conversion_index(path);
  ASSERT_TRUE(index && index->valid);
  PdfSourceRenderSession session(path, "");
  struct Case {
    const char* name;
    PdfSourceRenderRequest request;
    Status status;
    const char* reason;
  };
  // Paint orders 0 and 2 without the green square's 1 between them.
  PdfSourceRenderRequest gap = request({1, 3}, 0);
  PdfSourceRenderRequest zero_scale = request({1});
  zero_scale.scale = 0.0f;
  // Page indexes count from 0, so 1 lies just past the end of this one-page document.
  PdfSourceRenderRequest bad_page = request({1});
  bad_page.page_index = 1;
  // The red square starts at x = 100, so this box would cut half a point off its left side.
  PdfSourceRenderRequest clipped = request({1});
  clipped.output_bbox = PdfSourceObjectBBox{100.5f, 642, 150, 692};
  // 8192 x 4 gives 32768 pixels a side, over the size limit, though the box holds the whole
  // selection.
  PdfSourceRenderRequest huge = request({1});
  huge.output_bbox = PdfSourceObjectBBox{0, 0, 8192, 8192};
  // Id 1 alone leaves no gap, so it is the policy value that is refused. The reason text is the
  // same as for a real gap; only the status tells the two apart.
  PdfSourceRenderRequest bad_policy = request({1}, 2);
  const Case cases[] = {
      {"gap in paint order under policy 0", gap, Status::kSelectionBlocked,
       "non-contiguous-paint-order"},
      {"invalid scale", zero_scale, Status::kInvalidRequest, "invalid-scale"},
      {"page outside the document", bad_page, Status::kInvalidRequest, "invalid-page-index"},
      {"empty selection", request({}), Status::kInvalidRequest, "empty-selection"},
      {"unknown id", request({99}), Status::kInvalidRequest, "unknown-source-id"},
      {"text", request({4}), Status::kSelectionBlocked, "text-source-selected"},
      {"output box narrower than the selection", clipped, Status::kInvalidRequest,
       "output-bbox-clips-selection"},
      {"8192 pt at scale 4", huge, Status::kSelectionBlocked, "output-size-limit"},
      {"unknown policy", bad_policy, Status::kInvalidRequest, "non-contiguous-paint-order"},
  };
  // One session serves all rows, so a refusal must leave it usable; the successful renders after
  // the loop confirm that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfSourceRenderResult result = session.render(c.request, *index);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_TRUE(result.image.empty());
  }
  // Ids 1 and 2 are neighbours in paint order and pass under the strict policy; the gap refused
  // above passes under policy 1.
  EXPECT_EQ(session.render(request({1, 2}, 0), *index).status, Status::kSuccess);
  EXPECT_EQ(session.render(request({1, 3}, 1), *index).status, Status::kSuccess);
  PdfSourceRenderRequest large = request({1});
  // 2048 x 4 gives 8192 pixels a side, which is still accepted.
  large.output_bbox = PdfSourceObjectBBox{0, 0, 2048, 2048};
  EXPECT_TRUE(pdf_source_render_output_bbox_supported(*large.output_bbox, 4.0f));
  EXPECT_FALSE(pdf_source_render_output_bbox_supported(*huge.output_bbox, 4.0f));
}

TEST_F(ReaderTest, SessionReportsTransparentSelectionsAndOtherFiles) {
  const fixtures::TempFolder folder;
  const std::string flags = fixtures::object_flags_pdf();
  const auto index = conversion_index(flags);
  ASSERT_TRUE(index && index->valid);
  PdfSourceRenderSession session(flags, "");
  // The request is in order but leaves nothing to see; a status of its own lets a caller tell this
  // from a refusal.
  const PdfSourceRenderResult clear = session.render(request({7}), *index);
  EXPECT_EQ(clear.status, Status::kNoVisibleOutput) << "the square of fill alpha 0";
  EXPECT_EQ(clear.reason, "empty-alpha");
  EXPECT_TRUE(clear.image.empty());

  PdfSourceRenderSession other(squares_pdf(folder), "");
  // The index describes another file than the one this session opened, so its ids have no meaning
  // there.
  EXPECT_EQ(other.render(request({5}), *index).reason, "source-file-fingerprint-mismatch");
  // A file that cannot be opened is reported through the result of a render, not by the
  // construction.
  PdfSourceRenderSession missing(folder.file("none.pdf"), "");
  const PdfSourceRenderResult unavailable = missing.render(request({5}), *index);
  EXPECT_EQ(unavailable.status, Status::kSessionUnavailable);
  EXPECT_EQ(unavailable.reason, "document-open-failed");
}

// An index of hand-made records: form 1 holds paths 2 and 3; path 4 lies on the page.
PdfPageObjectIndex group_index(std::uint32_t form_flags) {
  // Without a page the index starts with no records, and `add` supplies them by hand.
  PdfPageObjectIndex index(nullptr, nullptr, 0, {});
  const auto add = [&](PdfSourceObjectType type, std::uint32_t parent,
                       std::vector<std::uint32_t> path, std::uint32_t flags) {
    PdfSourceObjectRecord record;
    // Keeps the rule that an id is the position plus one, on which find_record(2) and records[1]
    // below both rely.
    record.source_id = static_cast<std::uint32_t>(index.records.size()) + 1;
    record.parent_id = parent;
    record.index_path = std::move(path);
    record.type = type;
    // Here the form gets a paint order as well, unlike in an index built from a page, where a form
    // has none.
    record.paint_order = record.source_id - 1;
    record.flags = flags;
    index.records.push_back(record);
  };
  add(PdfSourceObjectType::kForm, 0, {0}, form_flags);
  add(PdfSourceObjectType::kPath, 1, {0, 0}, 0);
  add(PdfSourceObjectType::kPath, 1, {0, 1}, 0);
  add(PdfSourceObjectType::kPath, 0, {1}, 0);
  return index;
}

TEST(PdfSourceSelectionChecks, EnclosingFormsDecideWhetherASelectionStandsAlone) {
  // Both bits are needed: the group bit alone stands for the non-isolated case.
  const std::uint32_t isolated = flag_bit(Flag::kTransparencyGroup) | flag_bit(Flag::kIsolatedGroup);
  struct Case {
    const char* name;
    std::uint32_t form_flags;
    std::set<std::uint32_t> ids;
    const char* reason;  // null: accepted
  };
  // An isolated group passes only when the selection takes its whole content: {2} leaves path 3
  // out, {2, 3} does not. The last row sets two blocking flags at once to fix which reason is
  // reported, the soft mask.
  const Case cases[] = {
      {"plain form", 0, {2}, nullptr},
      {"isolated group, one of two paths", isolated, {2}, "isolated-transparency-group-incomplete"},
      {"isolated group, both paths", isolated, {2, 3}, nullptr},
      {"non-isolated group", flag_bit(Flag::kTransparencyGroup), {2},
       "non-isolated-transparency-group"},
      {"form that paints text", flag_bit(Flag::kVisibleText), {2}, "ancestor-form-visible-text"},
      {"soft mask before text", flag_bit(Flag::kVisibleText) | flag_bit(Flag::kSoftMask), {2},
       "ancestor-form-soft-mask"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfPageObjectIndex index = group_index(c.form_flags);
    std::set<std::uint32_t> ancestors;
    const auto reason = PdfSourceSelectionChecks::collect_ancestor_forms(*index.find_record(2), index,
                                                                         c.ids, ancestors);
    // A null pointer must not be made into a std::string, hence the fallback on both sides.
    EXPECT_EQ(std::string(reason.value_or("")), std::string(c.reason ? c.reason : ""));
    if (c.reason == nullptr) {
      EXPECT_EQ(ancestors, (std::set<std::uint32_t>{1}));
    }
  }
  PdfPageObjectIndex broken = group_index(0);
  // Path 4 exists but is no form, so the walk up from path 2 has to end with a reason instead of
  // accepting it as an ancestor.
  broken.records[1].parent_id = 4;  // a path as parent
  std::set<std::uint32_t> ancestors;
  EXPECT_STREQ(PdfSourceSelectionChecks::collect_ancestor_forms(broken.records[1], broken, {2},
                                                               ancestors)
                   .value_or(""),
               "invalid-parent-chain");
}

TEST(PdfSourceSelectionChecks, PixelBoundsWidenOutwardAndRefuseOverflow) {
  // Bounds of 32768 pixels a side can still be calculated; whether a bitmap may be that large is a
  // separate question, answered below.
  const auto huge = calculate_pixel_bounds({0, 0, 8192, 8192}, 4.0);
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->width, 32768);
  EXPECT_FALSE(pdf_source_render_bitmap_size_supported(32768, 32768));
  EXPECT_TRUE(pdf_source_render_bitmap_size_supported(8192, 8192));
  // The edges scale to 0.4, 1.2, 2.2 and 3.0. Left and top round down, right and bottom round up,
  // so a pixel covered only in part is kept.
  const auto widened = calculate_pixel_bounds({0.2f, 0.6f, 1.1f, 1.5f}, 2.0);
  ASSERT_TRUE(widened.has_value());
  EXPECT_EQ(widened->x, 0);
  EXPECT_EQ(widened->y, 1);
  EXPECT_EQ(widened->width, 3);   // ceil(2.2) - 0
  EXPECT_EQ(widened->height, 2);  // ceil(3.0) - 1
  // 4e30 does not fit an int, and converting such a value is undefined in C++, so it has to be
  // refused before the conversion.
  EXPECT_FALSE(calculate_pixel_bounds({0, 0, 1e30f, 1}, 4.0).has_value());
  // Left equals right, so the box has no width and there is nothing to draw.
  EXPECT_FALSE(calculate_pixel_bounds({5, 5, 5, 9}, 4.0).has_value());
}

}  // namespace
}  // namespace morvent::base::pdf_source_render_session
