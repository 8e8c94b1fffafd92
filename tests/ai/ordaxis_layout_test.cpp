#include <gtest/gtest.h>


#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ai/ordaxis_library.h"
#include "ai/ordaxis_model.h"
#include "fixtures/text_page_image.h"
#include "model/own_module_folder.h"
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"
#include "morvent/zorv_ordaxis.h"
#include "utils/vel_cv_utils.h"
#include "utils/image_codecs.h"

namespace morvent::model {
namespace {

using nimbel::common::ObjectType;

std::vector<unsigned char> two_column_png() {
  std::vector<unsigned char> png;
  morvent::utils::ImageCodecs::encode(".png", fixtures::two_column_page_image(), png);
  return png;
}

// The labels of the page's regions, the result released.
std::multiset<std::string> layout_labels(std::vector<unsigned char>& png) {
  ox_detection* detections = nullptr;
  int count = 0;
  EXPECT_EQ(Zorv_LayoutAnalysis0(png.data(), int(png.size()), &detections, &count), 0);
  std::multiset<std::string> labels;
  for (int i = 0; i < count; ++i) labels.insert(detections[i].label);
  Zorv_LayoutAnalysisRelease(detections);
  return labels;
}

class OrdaxisLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string models = utils::own_module_folder() + "/ordaxis_models";
    ASSERT_EQ(common::LibraryManager::SetOrdaxisModel(models.c_str(), -1), 0);
  }
  void TearDown() override { OrdaxisModel::get_instance().release_model(); }
};

TEST_F(OrdaxisLayoutTest, TwoColumnPageGivesItsKindsOfRegion) {
  std::vector<unsigned char> png = two_column_png();
  const std::multiset<std::string> labels = layout_labels(png);
  for (const char* kind : {"title", "paragraph", "figure", "standard_table"}) {
    EXPECT_EQ(labels.count(kind) > 0, true) << kind;
  }
  EXPECT_EQ(labels.count("title"), 1u);

  // The page-model form gives the same regions as layout objects.
  nimbel::common::ImageObject page;
  ASSERT_TRUE(utils::VelCVUtils::mat_to_image_object(fixtures::two_column_page_image(), page, {}));
  const std::vector<nimbel::common::Object> objects = OrdaxisModel::get_instance().layout_analysis(page);
  ASSERT_EQ(objects.size(), labels.size());
  const nimbel::common::Object& title = objects.front();
  EXPECT_EQ(title.type, ObjectType::kTitle);
  EXPECT_NEAR(title.rect.top, 100, 40);
  EXPECT_EQ(title.num, 0);
  EXPECT_TRUE(OrdaxisModel::get_instance().layout_analysis(nimbel::common::ImageObject{}).empty());
}

TEST_F(OrdaxisLayoutTest, ExportedCallsReleaseEverythingTheyReturn) {
  const OrdaxisApi* api = ordaxis_api();
  ASSERT_NE(api, nullptr);
  std::vector<unsigned char> png = fixtures::text_page_png({"Balance of the ledger"}, 32);
  ASSERT_EQ(OrdaxisModel::get_instance().layout_pool_size(), 1u);  // the pool is built on first use
  const long long before = api->live_objects();
  layout_labels(png);
  EXPECT_EQ(api->live_objects(), before);
  ox_detection* detections = nullptr;
  int count = 0;
  ASSERT_EQ(ordaxis::ZorvOrdaxis::LayoutAnalysis(png.data(), int(png.size()), &detections, &count), 0);
  ordaxis::ZorvOrdaxis::LayoutAnalysisRelease(detections);
  EXPECT_EQ(api->live_objects(), before);
  // Unusable input: a code, cleared outputs and nothing to release.
  detections = reinterpret_cast<ox_detection*>(1);
  EXPECT_EQ(Zorv_LayoutAnalysis0(png.data(), 0, &detections, &count), 86);
  EXPECT_EQ(detections, nullptr);
  EXPECT_EQ(Zorv_LayoutAnalysis("/nonexistent/page.png", &detections, &count), 87);
  EXPECT_EQ(Zorv_LayoutAnalysis(nullptr, &detections, &count), 2);
  EXPECT_EQ(api->live_objects(), before);
}

TEST_F(OrdaxisLayoutTest, TableRecognitionReportsNoModel) {
  std::vector<unsigned char> png = fixtures::text_page_png({"A | B", "1 | 2"}, 32);
  ox_table* tables = reinterpret_cast<ox_table*>(1);
  int count = 3;
  EXPECT_EQ(Zorv_TableRec0(png.data(), int(png.size()), &tables, &count), 41);
  EXPECT_EQ(tables, nullptr);
  EXPECT_EQ(count, 0);
  nimbel::common::TableObject table;
  nimbel::common::ImageObject crop;
  ASSERT_TRUE(utils::VelCVUtils::mat_to_image_object(fixtures::text_page_image({"1 2"}, 32), crop,
                                                      {10.7f, 20.2f, 110.9f, 60.5f}));
  EXPECT_EQ(OrdaxisModel::get_instance().table_rec(crop, table), -1);
  EXPECT_EQ(table.rect.left, 10.7f) << "the table takes the image's rect";
  EXPECT_EQ(OrdaxisModel::get_instance().table_rec(nimbel::common::ImageObject{}, table), -40);
}

TEST_F(OrdaxisLayoutTest, CallsWithoutLoadedModelsGiveModelNotLoaded) {
  OrdaxisModel::get_instance().release_model();
  std::vector<unsigned char> png = fixtures::text_page_png({"Unloaded"}, 32);
  ox_detection* detections = nullptr;
  int count = 0;
  EXPECT_EQ(Zorv_LayoutAnalysis0(png.data(), int(png.size()), &detections, &count), 41);
  ox_image image{};
  std::vector<nimbel::common::Object> objects;
  EXPECT_EQ(OrdaxisModel::get_instance().layout_analysis(&image, objects), -1);
}

TEST_F(OrdaxisLayoutTest, ConcurrentCallsOnASmallerPoolGiveTheSingleThreadResult) {
  OrdaxisModel::get_instance().set_model_count(2, 1);
  ASSERT_EQ(OrdaxisModel::get_instance().load_model(-1), 0);
  ASSERT_EQ(OrdaxisModel::get_instance().layout_pool_size(), 2u);
  std::vector<unsigned char> png = two_column_png();
  const std::multiset<std::string> single = layout_labels(png);
  std::vector<std::multiset<std::string>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results) threads.emplace_back([&png, &result] { result = layout_labels(png); });
  for (std::thread& thread : threads) thread.join();
  for (const auto& result : results) EXPECT_EQ(result, single);
  OrdaxisModel::get_instance().set_model_count(1, 1);
}

}  // namespace
}  // namespace morvent::model
