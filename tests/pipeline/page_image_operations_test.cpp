#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

#include "pipeline/converter.h"
#include "fixtures/layout_page_fixtures.h"
#include "fixtures/raw_pdf.h"
#include "morvent/error_code.h"
#include "pdf/paths/path_builders.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/paths/path_source_reasons.h"
#include "pdf/reader_test_support.h"
#include "api/scratch_folder.h"
#include "utils/image_codecs.h"
#include "utils/vel_cv_utils.h"

namespace page_image_operations {
namespace {

using morvent::base::InternalConvertOptions;
using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;

// A format without a writer that opens the page image operations to the test.
class OperationsConverter : public morvent::common::Converter {
 public:
  OperationsConverter(const std::string& input, const std::string& output,
                      const InternalConvertOptions& options)
      : Converter(input, "", output, ConvertType::kDocx, options) {}

  int save_document() override { return morvent::base::kSuccess; }
  std::vector<Object> operate(Page& page) {
    std::vector<Object> objects;
    process_page_image_operations(page, objects, nullptr, nullptr);
    return objects;
  }
  // Source capture on: the consumption events of every page are kept.
  bool needs_pdf_source_object_index() const override { return true; }
  void capture_page_paths_for_format(
      Page&, int, const std::vector<morvent::base::PathSourceConsumptionEvent>* page_events,
      std::unique_ptr<morvent::base::PathSourceLineageLedger>&&) override {
    if (page_events != nullptr) events.insert(events.end(), page_events->begin(), page_events->end());
  }
  int extract() { return parse_document_original_data(); }
  const std::vector<std::vector<Object>>& layouts() const { return page_layout_objects; }
  std::string work_dir() const { return get_temporary_path(); }

  std::vector<morvent::base::PathSourceConsumptionEvent> events;
};

// Host layout fake: records what it was handed and answers as the test sets.
struct HostLayout {
  bool answer = true;
  const char* json = nullptr;
  std::string path;
  cv::Size image;
};
HostLayout g_host;

bool host_layout_run(const char* path) {
  g_host.path = path;
  g_host.image = morvent::utils::ImageCodecs::read(path, cv::IMREAD_UNCHANGED).size();
  return g_host.answer;
}
const char* host_layout_result() { return g_host.json; }

// A Letter page whose raster is 2 px/pt, ruled as a 2 x 2 grid over (50, 100)-(250, 200) pt,
// plus `extra_rules` short rules at the foot of the page.
Page ruled_letter_page(int extra_rules) {
  using morvent::test::rule;
  Page page;
  page.number = 1;
  page.page_width = 612;
  page.page_height = 792;
  page.image_scale = 0.5f;
  morvent::utils::VelCVUtils::mat_to_image_object(cv::Mat(1584, 1224, CV_8UC3, cv::Scalar::all(255)),
                                                  page.page_image, {0, 0, 612, 792});
  page.paths.line_segments = {rule(50, 100, 250, 100), rule(50, 150, 250, 150),
                              rule(50, 200, 250, 200), rule(50, 100, 50, 200),
                              rule(150, 100, 150, 200), rule(250, 100, 250, 200)};
  for (int i = 0; i < extra_rules; ++i) {
    const float x = 20.0f + 2.5f * static_cast<float>(i);
    page.paths.line_segments.push_back(rule(x, 760, x, 770));
  }
  return page;
}

std::string describe(const std::vector<Object>& objects) {
  std::string text;
  for (const Object& o : objects) {
    text += " [" + std::to_string(static_cast<int>(o.type)) + ": " + std::to_string(o.rect.left) +
            " " + std::to_string(o.rect.top) + " " + std::to_string(o.rect.right) + " " +
            std::to_string(o.rect.bottom) + "]";
  }
  return text;
}

// The layout input of a Letter page is 1536 px high: 792 / 1536 = 0.515625 pt per pixel.
constexpr float kLayoutScale = 792.0f / 1536.0f;
// The grid's ruled table: the rules' boxes, half a point wide each way.
constexpr Rect kRuledTable{49.5f, 99.5f, 250.5f, 200.5f};
// The host's paragraph far below the grid, (100, 1000)-(500, 1100) px, in points.
constexpr Rect kParagraphBelow{100 * kLayoutScale, 1000 * kLayoutScale, 500 * kLayoutScale,
                               1100 * kLayoutScale};
// An AI table over the grid, (90, 190)-(500, 400) px, in points.
constexpr Rect kAiTable{90 * kLayoutScale, 190 * kLayoutScale, 500 * kLayoutScale,
                        400 * kLayoutScale};

constexpr const char* kTableOverGrid =
    R"({"objects":[{"type":"table","confidence":0.9,"rect":{"left":90,"top":190,"right":500,"bottom":400}}]})";
constexpr const char* kParagraphsInGrid =
    R"({"objects":[{"type":"paragraph","confidence":0.9,"rect":{"left":110,"top":200,"right":280,"bottom":280}},)"
    R"({"type":"paragraph","confidence":0.9,"rect":{"left":300,"top":300,"right":470,"bottom":380}},)"
    R"({"type":"paragraph","confidence":0.9,"rect":{"left":100,"top":1000,"right":500,"bottom":1100}}]})";
constexpr const char* kHeaderBodyFooter =
    R"({"objects":[{"type":"header","confidence":0.9,"rect":{"left":100,"top":10,"right":500,"bottom":40}},)"
    R"({"type":"paragraph","confidence":0.9,"rect":{"left":100,"top":1000,"right":500,"bottom":1100}},)"
    R"({"type":"footer","confidence":0.9,"rect":{"left":100,"top":1480,"right":500,"bottom":1520}}]})";

void expect_rect_near(const Rect& actual, const Rect& expected, const std::string& what,
                      float tolerance = 0.01f) {
  EXPECT_NEAR(actual.left, expected.left, tolerance) << what;
  EXPECT_NEAR(actual.top, expected.top, tolerance) << what;
  EXPECT_NEAR(actual.right, expected.right, tolerance) << what;
  EXPECT_NEAR(actual.bottom, expected.bottom, tolerance) << what;
}

class PageImageOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_host = {}; }
  const morvent::testing::ScratchFolder scratch;
};

// AI layout through the host service: objects come back in page points, ruled tables go in
// front of them unless an AI table holds them, and a failing or garbled service leaves only
// the ruled tables.
TEST_F(PageImageOperationsTest, HostLayoutWithRuledTables) {
  struct Case {
    const char* name;
    bool host = true;
    bool answer = true;
    const char* json = nullptr;
    int extra_rules = 0;
    bool image_backed_ocr = false;
    std::vector<std::pair<ObjectType, Rect>> expected;
  };
  const Case cases[] = {
      {"ai table wins over the ruled one", true, true, kTableOverGrid, 0, false,
       {{ObjectType::kStandardTable, kAiTable}}},
      {"ruled table replaces the paragraphs it meets", true, true, kParagraphsInGrid, 0, false,
       {{ObjectType::kStandardTable, kRuledTable}, {ObjectType::kParagraph, kParagraphBelow}}},
      {"201 rules: no ruled table", true, true, kParagraphsInGrid, 195, false,
       {{ObjectType::kParagraph, {110 * kLayoutScale, 200 * kLayoutScale, 280 * kLayoutScale, 280 * kLayoutScale}},
        {ObjectType::kParagraph, {300 * kLayoutScale, 300 * kLayoutScale, 470 * kLayoutScale, 380 * kLayoutScale}},
        {ObjectType::kParagraph, kParagraphBelow}}},
      {"host answers false", true, false, kParagraphsInGrid, 0, false,
       {{ObjectType::kStandardTable, kRuledTable}}},
      {"host answers garbage", true, true, "{\"objects\": [", 0, false,
       {{ObjectType::kStandardTable, kRuledTable}}},
      {"host answers null", true, true, nullptr, 0, false,
       {{ObjectType::kStandardTable, kRuledTable}}},
      {"no host and no layout model", false, true, nullptr, 0, false,
       {{ObjectType::kStandardTable, kRuledTable}}},
      {"image-backed OCR page drops header and footer", true, true, kHeaderBodyFooter, 0, true,
       {{ObjectType::kStandardTable, kRuledTable}, {ObjectType::kParagraph, kParagraphBelow}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_host = {c.answer, c.json, {}, {}};
    InternalConvertOptions options{};
    options.ai_layout = true;
    options.extract_images = true;
    options.ocr = c.image_backed_ocr;
    options.page_image_mode = c.image_backed_ocr;
    OperationsConverter converter("", scratch.path(), options);
    if (c.host) converter.set_ai_layout_callback(host_layout_run, host_layout_result);
    Page page = ruled_letter_page(c.extra_rules);
    const std::vector<Object> objects = converter.operate(page);
    SCOPED_TRACE("objects:" + describe(objects));
    ASSERT_EQ(objects.size(), c.expected.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i].type, c.expected[i].first) << i;
      expect_rect_near(objects[i].rect, c.expected[i].second, std::to_string(i));
    }
  }
}

// The host reads a 1536 px PNG named "layout_<ticks>.png" in the work directory, which is gone
// once the page is done.
TEST_F(PageImageOperationsTest, HostSeesTheLayoutInputInTheWorkDirectory) {
  g_host.json = kParagraphsInGrid;
  InternalConvertOptions options{};
  options.ai_layout = true;
  OperationsConverter converter("", scratch.path(), options);
  converter.set_ai_layout_callback(host_layout_run, host_layout_result);
  Page page = ruled_letter_page(0);
  converter.operate(page);
  const std::filesystem::path seen(g_host.path);
  EXPECT_EQ(seen.parent_path(), std::filesystem::path(converter.work_dir()));
  const std::string name = seen.filename().string();
  ASSERT_GT(name.size(), std::string("layout_.png").size()) << name;
  EXPECT_EQ(name.substr(0, 7), "layout_");
  EXPECT_EQ(name.substr(name.size() - 4), ".png");
  const std::string ticks = name.substr(7, name.size() - 11);
  EXPECT_TRUE(std::all_of(ticks.begin(), ticks.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) << name;
  // 612 x 792 pt at 1536 / 792 px/pt.
  EXPECT_EQ(g_host.image, cv::Size(1187, 1536));
  EXPECT_FALSE(std::filesystem::exists(seen));
}

class PageImageLoopTest : public morvent::base::testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    g_host = {};
  }
};

// Without AI layout, a page's layout is the ruled table in front of the paragraphs of its text.
TEST_F(PageImageLoopTest, RuledPageGetsItsTableAndParagraphs) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("ruled.pdf");
  ASSERT_TRUE(morvent::fixtures::write_layout_page(path, morvent::fixtures::LayoutPage::kRuledTable));
  InternalConvertOptions options{};
  options.extract_images = true;
  OperationsConverter converter(path, scratch.path(), options);
  ASSERT_EQ(converter.extract(), 0);
  ASSERT_EQ(converter.layouts().size(), 1u);
  const std::vector<Object>& objects = converter.layouts()[0];
  SCOPED_TRACE("objects:" + describe(objects));
  ASSERT_GE(objects.size(), 2u);
  const auto grid = morvent::fixtures::layout_page_plan(morvent::fixtures::LayoutPage::kRuledTable).grid;
  EXPECT_EQ(objects[0].type, ObjectType::kStandardTable);
  // The rules' boxes stand out of the grid by half their width.
  expect_rect_near(objects[0].rect, {grid.left, grid.top, grid.right, grid.bottom}, "table", 2.0f);
  EXPECT_TRUE(std::all_of(objects.begin() + 1, objects.end(), [](const Object& o) {
    return o.type == ObjectType::kParagraph;
  }));
}

// With AI layout, the host reads the page's analysis raster at 1536 pixels on its longer side
// (A4: 595 x 842 pt); its objects come back in page points behind the page's ruled table.
TEST_F(PageImageLoopTest, HostLayoutReadsTheRenderedPage) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("ruled.pdf");
  ASSERT_TRUE(morvent::fixtures::write_layout_page(path, morvent::fixtures::LayoutPage::kRuledTable));
  g_host.json = R"({"objects":[{"type":"title","confidence":0.9,"rect":{"left":0,"top":1400,"right":1085,"bottom":1536}}]})";
  InternalConvertOptions options{};
  options.ai_layout = true;
  OperationsConverter converter(path, scratch.path(), options);
  converter.set_ai_layout_callback(host_layout_run, host_layout_result);
  ASSERT_EQ(converter.extract(), 0);
  EXPECT_EQ(g_host.image, cv::Size(1085, 1536));
  ASSERT_EQ(converter.layouts().size(), 1u);
  const std::vector<Object>& objects = converter.layouts()[0];
  SCOPED_TRACE("objects:" + describe(objects));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].type, ObjectType::kStandardTable);
  EXPECT_EQ(objects[1].type, ObjectType::kTitle);
  // 842 / 1536 pt per pixel.
  expect_rect_near(objects[1].rect, {0, 1400 * 842.0f / 1536, 1085 * 842.0f / 1536, 842}, "title");
}

// A line of text underlined by a rule drawn in two touching pieces, which path extraction merges
// into one rule: it becomes the text's decoration and is reported once per source piece, as the
// page's lineage ledger holds them (the merged rule has no single source of its own).
TEST_F(PageImageLoopTest, UnderlineRuleIsReportedByItsSources) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("underlined.pdf");
  morvent::fixtures::RawPdf pdf;
  pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
          "/Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.add_stream("BT /F1 12 Tf 20 100 Td (Underlined words on a line) Tj ET "
                 "0.8 w 20 98.5 m 90 98.5 l S 90 98.5 m 150 98.5 l S");
  pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  ASSERT_TRUE(pdf.save(path));
  InternalConvertOptions options{};
  options.extract_images = true;
  OperationsConverter converter(path, scratch.path(), options);
  ASSERT_EQ(converter.extract(), 0);
  std::vector<std::uint32_t> sources;
  for (const morvent::base::PathSourceConsumptionEvent& event : converter.events) {
    EXPECT_EQ(event.reason, morvent::base::PathConsumptionReason::kTextDecoration);
    sources.push_back(event.source_object_id);
  }
  std::sort(sources.begin(), sources.end());
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_NE(sources[0], 0u);
  EXPECT_NE(sources[0], sources[1]);
}

}  // namespace
}  // namespace page_image_operations
