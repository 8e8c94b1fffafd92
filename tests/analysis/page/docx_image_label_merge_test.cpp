/*
 * Checks merge_docx_same_line_image_labels_before_layout, which turns captions on one row under a
 * picture into a single tabbed paragraph. captioned_page lays out a picture with three captions, a
 * case may then alter the page, and object_texts shows the objects after the pass as strings, with
 * a tab character for each tab before a run.
 */
#include "analysis/page/docx_image_label_merge.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "one_line_texts.h"

namespace morvent::utils {
namespace {

using morvent::testing::object_texts;
using morvent::testing::one_line_text;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;

constexpr Rect kPicture{100.0f, 100.0f, 300.0f, 200.0f};

// A picture and three captions on one row at `top`.
Page captioned_page(float top) {
  Page page;
  page.left_margin = 72.0f;
  page.objects.emplace_back(ObjectType::kFigure, kPicture, 1.0f, 0);
  page.objects.push_back(one_line_text("Cat", 100.0f, top));
  page.objects.push_back(one_line_text("Dog", 170.0f, top));
  page.objects.push_back(one_line_text("Bird", 240.0f, top));
  return page;
}

TEST(DocxImageLabelMergeTest, CaptionsOnOneRowUnderAPictureBecomeOneParagraph) {
  Page page = captioned_page(205.0f);
  merge_docx_same_line_image_labels_before_layout(page);
  EXPECT_EQ(object_texts(page), (std::vector<std::string>{"<picture>", "Cat\tDog\tBird"}));
  const nimbel::common::TextObject& merged = *page.objects[1].get_text();
  // Stops at the captions' left edges less the left margin.
  EXPECT_EQ(merged.tab_stops, (std::set<float>{98.0f, 168.0f}));
  // The union of the three captions: Bird has 4 glyphs of 5 points and ends at 240 + 20 = 260.
  EXPECT_EQ(merged.rect, (Rect{100.0f, 205.0f, 260.0f, 217.0f}));
}

TEST(DocxImageLabelMergeTest, TextsThatAreNoLabelsStayApart) {
  struct Case {
    const char* name;
    float caption_top;
    std::function<void(Page&)> change;
    std::vector<std::string> texts;
  };
  // Text inside the picture keeps the whole row from merging. The note at top 201 blocks less: it
  // covers 100 to 120, so it stands between the picture and Cat at 100 to 115, while Dog at 170
  // and Bird at 240 have a clear way up and still merge.
  const Case cases[] = {
      {"captions above the picture", 80.0f, [](Page&) {}, {"<picture>", "Cat", "Dog", "Bird"}},
      {"picture holding text", 205.0f,
       [](Page& page) { page.objects.push_back(one_line_text("inside", 150.0f, 140.0f)); },
       {"<picture>", "Cat", "Dog", "Bird", "inside"}},
      {"text between picture and caption", 215.0f,
       [](Page& page) { page.objects.push_back(one_line_text("note", 100.0f, 201.0f)); },
       {"<picture>", "Cat", "Dog\tBird", "note"}},
      {"no picture", 205.0f, [](Page& page) { page.objects.erase(page.objects.begin()); }, {"Cat", "Dog", "Bird"}},
  };
  for (const Case& c : cases) {
    Page page = captioned_page(c.caption_top);
    c.change(page);
    merge_docx_same_line_image_labels_before_layout(page);
    EXPECT_EQ(object_texts(page), c.texts) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
