/*
 * Builds small pages in memory, runs prepare_document_for_save on them and checks what it leaves
 * in the document and in page_records. The tests on stacking share add_contradicting_page, which
 * calls own_outputs first so that each output has a token in its page's ownership state. The two
 * environment switches are tested in child processes through prepare_and_report, which sends one
 * summary line back on standard error for the parent to match. The remaining tests call the
 * converter in the test process and look at wrap types, predicted anchors, the manifest and the
 * page number series.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../api/scratch_folder.h"
#include "docx_path_test_support.h"
#include "maker/docx_maker_test_support.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"

namespace morvent::conversion::docx::testing::docx_document_preparation_cases {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;

// A token holds the page number in its upper 32 bits and a number within the page in the lower
// ones, so these two are outputs 1 and 2 of page 1.
constexpr std::uint64_t kImageToken = (1ull << 32) | 1;
constexpr std::uint64_t kGroupToken = (1ull << 32) | 2;
// The audit record add_contradicting_page leads to when nothing is demoted. The drawing is the
// later output: 0x0F000000 + 10 * 1024 = 251668480, against 0x0F000000 + 5 * 1024 = 251663360 for
// the image. The image lies wholly inside the drawing, hence an overlap of 1000 permille, and the
// drawing covers 200 by 200 points, hence the area of 40000.
constexpr const char* kViolation =
    "layer-order-violation page=1 later_kind=2 later_container=3 later_z=251668480 later_plane=0 "
    "earlier_kind=0 earlier_container=1 earlier_z=251663360 earlier_plane=2 overlap_permille=1000 "
    "later_area=40000";

// A page's ownership state that owns the given body outputs.
void own_outputs(PathHookConverter& converter, int page_number, const std::vector<std::uint64_t>& tokens) {
  // Page numbers start at 1 and page_records at 0, so page_number must be at least 1.
  const auto position = static_cast<std::size_t>(page_number - 1);
  // Grows only: records of other pages are kept, and skipped pages get default ones. The reference
  // below is taken after this, since resizing may move the records.
  if (converter.page_records.size() <= position) converter.page_records.resize(position + 1);
  auto& state = converter.page_records[position].source;
  state.page_index = static_cast<int>(position);
  state.page_number = page_number;
  // Replaces the whole ownership state, so a second call for the same page drops the tokens of the
  // first.
  state.ownership = valid_ownership_state(page_number);
  for (std::uint64_t token : tokens) {
    SourceOutputOwnershipRecord record;
    record.token = token;
    state.ownership.records.push_back(record);
  }
}

// A rotated text object, written as a text frame numbered from the z counter.
nimbel::common::PageObject counter_text_frame() {
  nimbel::common::PageObject object = text_object("rotated", {300, 400, 400, 420});
  object.get_text()->rotation = 90.0f;
  return object;
}

// One page: an image in front of the text painted at order 5, and a drawing behind the text
// painted over it at order 10, so Word would stack them against the source.
void add_contradicting_page(PathHookConverter& converter) {
  // The converter must have no pages yet, because the code below fills page_records[0] and the
  // tests read pages[0].
  nimbel::common::Page page = page_of(1);
  ImageObject image;
  // One pixel of three channels, so the buffer holds exactly width * height * channels = 3 bytes.
  image.pixels = {0, 0, 0};
  image.width = image.height = 1;
  image.channels = 3;
  image.rect = {100, 100, 200, 200};
  image.wrap_type = ImageWrapType::kInFrontOfText;
  image.source_output_token = kImageToken;
  // Both heights are built as base + paint order * 1024, which makes the image (5) and the drawing
  // (10) comparable.
  image.overlay_z_order = 0x0F000000 + 5 * 1024;
  page.images.push_back(image);
  converter.document.pages.push_back(std::move(page));
  razizov::model::DrawingPathGroupProperties group;
  group.shapes.emplace_back();
  // The frame is in EMU, 12700 to the point, while the image's rect is in points. It spans 50 to
  // 250 points both ways and so encloses the image at 100 to 200.
  group.frame = {50 * 12700, 50 * 12700, 250 * 12700, 250 * 12700};
  group.behindDoc = true;
  group.relativeHeight = 0x0F000000 + 10 * 1024;
  // Creates the page record, so it must come before the two lines that index page_records[0].
  own_outputs(converter, 1, {kImageToken, kGroupToken});
  converter.page_records[0].outputs.drawing_path_groups = {group};
  // Parallel to drawing_path_groups: the token at an index names the group at the same index.
  converter.page_records[0].outputs.drawing_path_group_tokens = {kGroupToken};
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Runs in a fresh process (a threadsafe death test): sets the environment (null unsets),
// prepares the contradicting page with debug logging into a file (both output streams), then
// reports on the test's standard error the image's wrap type and how often the arbitration and the audit logged.
[[noreturn]] void prepare_and_report(const std::vector<std::pair<const char*, const char*>>& values) {
  // Keeps a handle on the real standard error before it is redirected, as the parent process
  // matches the report there.
  const int report = ::dup(STDERR_FILENO);
  // A writable array, because mkstemp puts the chosen name in place of the X characters; the same
  // array is later used to open and to remove the file.
  char log_path[] = "/tmp/docx_preparation_log_XXXXXX";
  const int log_fd = ::mkstemp(log_path);
  // Sends out what is already buffered, which would otherwise end up in the log file after the
  // redirection.
  std::fflush(stdout);
  ::dup2(log_fd, STDOUT_FILENO);
  ::dup2(log_fd, STDERR_FILENO);
  // Must finish before the first converter is prepared, since that is when the switches are read.
  for (const auto& [key, value] : values) {
    if (value == nullptr) {
      ::unsetenv(key);
    } else {
      ::setenv(key, value, 1);
    }
  }
  set_log_level(kLogDebug);
  {
    // The inner block ends the lifetime of the folder and both converters before _exit, which runs
    // no destructors.
    const morvent::testing::ScratchFolder scratch;
    PathHookConverter converter(scratch.path());
    add_contradicting_page(converter);
    converter.prepare_document_for_save();
    // The switches are read once per process: a later change is not seen.
    ::setenv("VORERO_DOCX_LAYER_ARBITRATE", values.front().second == nullptr ? "0" : "1", 1);
    // A second converter with the same page. If the switch were read again, the case "0" would
    // give WRAP=1,0 instead of WRAP=1,1, and the unset case WRAP=0,1 instead of WRAP=0,0.
    PathHookConverter again(scratch.path());
    add_contradicting_page(again);
    again.prepare_document_for_save();
    const int first = static_cast<int>(converter.document.pages[0].images[0].wrap_type);
    const int second = static_cast<int>(again.document.pages[0].images[0].wrap_type);
    // The log is read only after the loggers are shut down and stdout is flushed; read earlier, it
    // could lack records and the counts would be too low.
    shutdown_logger();
    spdlog::shutdown();  // joins the logging thread, so every record is in the file
    std::fflush(stdout);
    std::ifstream in(log_path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    const std::string line = "WRAP=" + std::to_string(first) + "," + std::to_string(second) +
                             " ARBITRATION=" + std::to_string(count_of(log, "layer-plane-arbitration page=1 demoted=1 anchors=2")) +
                             " AUDIT=" + std::to_string(count_of(log, kViolation)) + "\n";
    // Exit code 2 makes the parent's ExitedWithCode(0) fail, so a lost report is not mistaken for
    // a wrong one.
    if (::write(report, line.data(), line.size()) < 0) ::_exit(2);
  }
  ::unlink(log_path);
  ::_exit(0);
}

TEST(DocxDocumentPreparationTest, ArbitrationKeyTurnsDemotionOffOnlyForALeadingZero) {
  // The threadsafe style runs the test binary anew for every EXPECT_EXIT. A plain fork would
  // inherit switches that the parent had already read, and the case's own values would have no
  // effect.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    const char* value;
    const char* report;
  };
  // WRAP is 0 for an image moved behind the text and 1 for one left in front. ARBITRATION is 2
  // when demotion is on, one record from each converter. Only the first character of the value
  // counts, so "0ff" turns demotion off, while an empty value leaves it on.
  const Case cases[] = {{"unset", nullptr, "WRAP=0,0 ARBITRATION=2 AUDIT=0"},
                        {"empty", "", "WRAP=0,0 ARBITRATION=2 AUDIT=0"},
                        {"1", "1", "WRAP=0,0 ARBITRATION=2 AUDIT=0"},
                        {"yes", "yes", "WRAP=0,0 ARBITRATION=2 AUDIT=0"},
                        {"0", "0", "WRAP=1,1 ARBITRATION=0 AUDIT=0"},
                        {"0ff", "0ff", "WRAP=1,1 ARBITRATION=0 AUDIT=0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arbitration key must come first, because prepare_and_report changes its value between
    // the two converters according to values.front().
    EXPECT_EXIT(prepare_and_report({{"VORERO_DOCX_LAYER_ARBITRATE", c.value}, {"VORERO_DOCX_LAYER_AUDIT", nullptr}}),
                ::testing::ExitedWithCode(0), c.report);
  }
}

// Unlike the arbitration key, this one is judged by its presence alone: an empty value and "0"
// both turn the audit on.
TEST(DocxDocumentPreparationTest, AuditKeyLogsRemainingViolationsWhenSetAtAll) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    const char* value;
    const char* report;
  };
  // With arbitration off the violation remains on both pages for the audit to report.
  const Case cases[] = {{"unset", nullptr, "WRAP=1,1 ARBITRATION=0 AUDIT=0"},
                        {"empty", "", "WRAP=1,1 ARBITRATION=0 AUDIT=2"},
                        {"0", "0", "WRAP=1,1 ARBITRATION=0 AUDIT=2"},
                        {"1", "1", "WRAP=1,1 ARBITRATION=0 AUDIT=2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(prepare_and_report({{"VORERO_DOCX_LAYER_ARBITRATE", "0"}, {"VORERO_DOCX_LAYER_AUDIT", c.value}}),
                ::testing::ExitedWithCode(0), c.report);
  }
}

TEST(DocxDocumentPreparationTest, PreparingTwiceChangesNothing) {
  const morvent::testing::ScratchFolder scratch;
  PathHookConverter converter(scratch.path());
  add_contradicting_page(converter);
  ASSERT_EQ(converter.prepare_document_for_save(), base::kSuccess);
  ASSERT_NE(converter.page_number_series, nullptr);
  // Kept to compare identity: the same address after the second call means the series context was
  // not replaced.
  const auto* context = converter.page_number_series.get();
  // Put the contradiction back: a second preparation must leave it alone.
  converter.document.pages[0].images[0].wrap_type = ImageWrapType::kInFrontOfText;
  // A mark in state that preparation could rebuild; it has to survive the second call.
  converter.suppressed_source_output_tokens.insert(kGroupToken);
  EXPECT_EQ(converter.prepare_document_for_save(), base::kSuccess);
  EXPECT_EQ(converter.page_number_series.get(), context);
  EXPECT_EQ(converter.document.pages[0].images[0].wrap_type, ImageWrapType::kInFrontOfText);
  EXPECT_TRUE(converter.suppressed_source_output_tokens.contains(kGroupToken));
}

TEST(DocxDocumentPreparationTest, AnImageCoveringEarlierTextGoesInFrontAndIsPinned) {
  const morvent::testing::ScratchFolder scratch;
  PathHookConverter converter(scratch.path());
  add_contradicting_page(converter);
  ImageObject& image = converter.document.pages[0].images[0];
  // Starts from the opposite plane, so that ending in front can only come from the preparation.
  image.wrap_type = ImageWrapType::kBehindText;
  image.source_order_valid = true;
  image.min_source_order = 5;
  image.max_source_order = 5;
  nimbel::common::Page probe = page_of(1);
  // Records text of paint order 3 inside the image's rect. The image has order 5, so it covers
  // that text in the source. The probe page itself is never added to the document.
  converter.capture_page_source_objects_for_format(probe, 0, text_index({{3, {120, 120, 180, 140}}}));
  ASSERT_EQ(converter.prepare_document_for_save(), base::kSuccess);
  // Painted after the text under it: in front, and kept there although the drawing over it
  // would otherwise demote it.
  EXPECT_EQ(converter.document.pages[0].images[0].wrap_type, ImageWrapType::kInFrontOfText);
}

TEST(DocxDocumentPreparationTest, EveryPageRecordsItsManifestAnchorsInventoryAndTables) {
  const morvent::testing::ScratchFolder scratch;
  PathHookConverter converter(scratch.path());
  add_contradicting_page(converter);
  nimbel::common::PageObject table(nimbel::common::ObjectType::kStandardTable, {60, 500, 500, 600}, 1.0f, 0);
  // The payload is held by a unique_ptr, so the table is moved into the page and cannot be copied
  // there.
  auto payload = std::make_unique<nimbel::common::TableObject>();
  payload->rows = payload->cols = 2;
  payload->rect = {60, 500, 500, 600};
  table.payload = std::move(payload);
  converter.document.pages[0].objects.push_back(std::move(table));
  ASSERT_EQ(converter.prepare_document_for_save(), base::kSuccess);
  const SourcePageOutputOwnershipState& ownership = converter.page_records[0].source.ownership;
  // One record for each tokened output, the image first and the drawing group second; the table
  // has no token and adds none.
  ASSERT_EQ(ownership.manifest_records.size(), 2u);
  EXPECT_EQ(ownership.manifest_records[0].output_token, kImageToken);
  EXPECT_EQ(ownership.manifest_records[0].container, SourceOutputContainer::kPageImage);
  EXPECT_EQ(ownership.manifest_records[0].rect.left, 100.0);
  EXPECT_EQ(ownership.manifest_records[1].output_token, kGroupToken);
  EXPECT_EQ(ownership.manifest_records[1].kind, SourceOutputKind::kDrawingPathGroup);
  // The predictions are those after the arbitration moved the image behind the text.
  ASSERT_EQ(ownership.predicted_anchor_barriers.size(), 2u);
  EXPECT_EQ(ownership.predicted_anchor_barriers[0].barrier.layer.plane, WordLayerPlane::kBehindText);
  EXPECT_TRUE(ownership.body_inventory.complete);
  // The page has no sections: its layout objects are the body the maker writes.
  ASSERT_EQ(ownership.document_content_barriers.size(), 1u);
  EXPECT_EQ(ownership.document_content_barriers[0].rect.top, 500.0);

  // A group without its token leaves the manifest, and so the inventory, incomplete.
  PathHookConverter missing(scratch.path());
  add_contradicting_page(missing);
  // Leaves the group in place without its token, so the two parallel lists no longer have the same
  // length.
  missing.page_records[0].outputs.drawing_path_group_tokens.clear();
  missing.prepare_document_for_save();
  EXPECT_FALSE(missing.page_records[0].source.ownership.body_inventory.complete);
}

// The relativeHeight predicted for the counter-numbered text frame of each page.
std::vector<std::int32_t> counter_frame_heights(const PathHookConverter& converter) {
  // Heights come in page order, and in prediction order within a page, so the result can be
  // compared directly with an expected list.
  std::vector<std::int32_t> heights;
  for (const auto& record : converter.page_records) {
    for (const auto& prediction : record.source.ownership.predicted_anchor_barriers) {
      // Skips the anchors of the image and the drawing on the contradicting page, whose heights
      // are fixed by the fixture and not by the counter.
      if (prediction.barrier.kind == WordAnchorBarrierKind::kTextFrame) {
        heights.push_back(prediction.barrier.layer.relative_height);
      }
    }
  }
  return heights;
}

TEST(DocxDocumentPreparationTest, TheZCounterRunsOnAcrossPagesAndRestartsPerPageInOnePagePerOutput) {
  // Counter-numbered frames start 10240000 / 1024 = 10000 steps above the base, far above the
  // fixture's 5 and 10. Each further frame takes one step, so three pages give 261898240,
  // 261899264 and 261900288.
  constexpr std::int32_t kFirstFrame = 0x0F000000 + 10240000;
  struct Case {
    const char* name;
    bool per_page;
    // Predicting page 1 twice must still use up one step only, or the frames of pages 2 and 3
    // would be numbered too high.
    bool contradicting_first_page;  // arbitration predicts page 1 again
    std::vector<std::int32_t> heights;
  };
  const Case cases[] = {
      {"one document", false, false, {kFirstFrame, kFirstFrame + 1024, kFirstFrame + 2048}},
      {"one document, page 1 arbitrated", false, true, {kFirstFrame, kFirstFrame + 1024, kFirstFrame + 2048}},
      {"one output per page", true, false, {kFirstFrame, kFirstFrame, kFirstFrame}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const morvent::testing::ScratchFolder scratch;
    PathHookConverter converter(scratch.path());
    converter.options.per_page_output = c.per_page;
    if (c.contradicting_first_page) {
      add_contradicting_page(converter);
    } else {
      converter.document.pages.push_back(page_of(1));
      // No tokens, but the call still gives the page a record with a valid ownership state.
      own_outputs(converter, 1, {});
    }
    for (int number = 2; number <= 3; ++number) {
      converter.document.pages.push_back(page_of(number));
      own_outputs(converter, number, {});
    }
    for (auto& page : converter.document.pages) page.objects.push_back(counter_text_frame());
    ASSERT_EQ(converter.prepare_document_for_save(), base::kSuccess);
    EXPECT_EQ(counter_frame_heights(converter), c.heights);
    // Confirms that the arbitration really changed page 1; without that the case would repeat the
    // first one.
    if (c.contradicting_first_page) {
      EXPECT_EQ(converter.document.pages[0].images[0].wrap_type, ImageWrapType::kBehindText);
    }
  }
}

TEST(DocxDocumentPreparationTest, ImageBackedOcrPagesGetNoPageNumberSeries) {
  struct Case {
    const char* name;
    bool ocr;
    bool page_image_mode;
    bool series;
  };
  const Case cases[] = {{"no OCR", false, false, true},
                        {"OCR on text pages", true, false, true},
                        {"image-backed pages without OCR", false, true, true},
                        {"OCR on image-backed pages", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const morvent::testing::ScratchFolder scratch;
    PathHookConverter converter(scratch.path());
    converter.options.ocr = c.ocr;
    converter.options.page_image_mode = c.page_image_mode;
    // Four pages with the numbers 1 to 4 at the same place in the footer, enough for a series to
    // be found wherever detection runs.
    for (int number = 1; number <= 4; ++number) {
      nimbel::common::Page page = page_of(number);
      page.footer_objects.push_back(text_object(std::to_string(number), {290, 800, 305, 812}));
      converter.document.pages.push_back(std::move(page));
    }
    ASSERT_EQ(converter.prepare_document_for_save(), base::kSuccess);
    // The context exists in all four cases; only its list of series is empty when detection is
    // left out.
    ASSERT_NE(converter.page_number_series, nullptr);
    EXPECT_EQ(!converter.page_number_series->series.empty(), c.series);
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::testing::docx_document_preparation_cases
