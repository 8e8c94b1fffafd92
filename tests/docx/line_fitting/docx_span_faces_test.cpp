#include "docx/line_fitting/docx_span_faces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/shaping/face_records.h"
#include "font/caches/thread_font_caches.h"
#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::FontInfo;
using nimbel::common::TextSpan;
using nimbel::font::FontDataBase;
using testing::run_of;

// What a face holds of the characters the runs use: each one's advance and the sizes its
// renderer widths are known at.
std::string metrics_of(const FontInfo& face, const std::u32string& characters) {
  std::string out;
  for (char32_t cp : characters) {
    out += std::to_string(static_cast<uint32_t>(cp)) + ":";
    if (const auto metrics = face.char_metrics.find(cp)) {
      out += std::to_string(metrics->advance_72);
      for (const auto& range : metrics->delta_ranges) {
        out += " [" + std::to_string(range.first_ppem) + "," + std::to_string(range.last_ppem) + "]" +
               std::to_string(range.delta);
      }
    }
    out += ";";
  }
  return out;
}

class ParagraphSpanFacesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FontDataBase::get_instance().clear();
    font::release_thread_font_caches();
  }

  // A fresh catalogue of one face without loaded metrics, and the runs bound to it (a run with
  // size 0 stays unbound).
  static std::vector<TextSpan> bound_runs() {
    FontDataBase::get_instance().set_font_info({font::testing::face_record(font::testing::kLiberationSans)});
    const auto sized = [](const std::u32string& text, float size) { return run_of(text, 0, 5, size); };
    std::vector<TextSpan> runs = {sized(U"ab", 10), sized(U"ab", 10), sized(U"ac", 10),
                                  sized(U"ab", 31), sized(U"ba", 10), sized(U"de", 0)};
    for (TextSpan& run : runs) {
      if (run.style.font_size == 0) continue;
      EXPECT_TRUE(font::FontAdjuster::bind_resolved_font_plan_identity(run, FontDataBase::get_font_info().front()));
    }
    return runs;
  }
};

// Taking an earlier run's face, for fitting or for sampling, must leave the face's metrics as
// looking every run up does: new characters and new sizes are still loaded.
TEST_F(ParagraphSpanFacesTest, LoadsWhatLookingUpEveryRunLoads) {
  const std::u32string characters = U"abcde";
  const DocxSpanFaces faces(ConvertType::kDocx, nullptr);

  std::vector<TextSpan> runs = bound_runs();
  std::vector<std::string> expected_paths;
  for (const TextSpan& run : runs) expected_paths.push_back(faces.span_face_for_sampling(run).path);
  const std::string expected = metrics_of(FontDataBase::get_font_info().front(), characters);
  ASSERT_TRUE(FontDataBase::get_font_info().front().char_metrics.contains(U'c')) << "the runs load their characters";
  font::release_thread_font_caches();

  for (const bool fitting_first : {false, true}) {
    runs = bound_runs();
    const ParagraphSpanFaces paragraph(ConvertType::kDocx, nullptr);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const bool fitting = (i % 2 == 0) == fitting_first;
      const FontInfo& face =
          fitting ? paragraph.span_face_for_fitting(runs[i]) : paragraph.span_face_for_sampling(runs[i]);
      EXPECT_EQ(face.path, expected_paths[i]) << "run " << i << (fitting ? " fitted" : " sampled");
    }
    EXPECT_EQ(metrics_of(FontDataBase::get_font_info().front(), characters), expected);
    font::release_thread_font_caches();
  }
}

// Runs that alternate between the face's id and an id no catalogue face has: each gets the face
// of its own id, the empty face for the unknown one.
TEST_F(ParagraphSpanFacesTest, EachRunGetsTheFaceOfItsOwnId) {
  std::vector<TextSpan> runs = bound_runs();
  const std::string face_path = FontDataBase::get_font_info().front().path;
  ASSERT_FALSE(face_path.empty());
  TextSpan unknown = runs[0];
  unknown.font_plan.physical_id = "3:/no|0";
  const ParagraphSpanFaces paragraph(ConvertType::kDocx, nullptr);
  for (const TextSpan* run : {&runs[0], &unknown, &runs[1], &unknown}) {
    const bool known = run != &unknown;
    EXPECT_EQ(paragraph.span_face_for_fitting(*run).path, known ? face_path : "") << (known ? "known" : "unknown");
    EXPECT_EQ(paragraph.span_face_for_sampling(*run).path, known ? face_path : "") << (known ? "known" : "unknown");
  }
}

}  // namespace
}  // namespace morvent::common
