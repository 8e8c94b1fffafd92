/*
 * Runs the pass that moves an annotation picture into the text line in place of the placeholder
 * glyph it covers. Pages are built by hand from a paragraph and a picture over its first
 * character. On a match the picture leaves the page for the paragraph's own images, and an empty
 * run refers to it by index; otherwise page and runs must stay as they were. The later tests bind
 * their runs to an installed face, because spacers and refitted text are measured in it.
 */
#include "docx/annotation_symbols/inline_annotation_symbols.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "../../font/shaping/face_records.h"
#include "../line_fitting/line_fitting_test_support.h"
#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/caches/thread_font_caches.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core::inline_annotation_symbols {
namespace {

using common::testing::line_of;
using common::testing::run_of;
using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// run_of puts glyphs of size 10 on 92..102; the placeholder is the first, 100..110.
constexpr Rect kPlaceholder{100.0f, 92.0f, 110.0f, 102.0f};

// An annotation picture over `rect` of `cols` x `rows` BGRA pixels, inked (opaque) in `ink`.
ImageObject annotation_image(const Rect& rect, int cols, int rows, const cv::Rect& ink) {
  // The matrix takes rows before columns, the reverse of this function's parameters. It starts
  // fully transparent.
  cv::Mat pixels(rows, cols, CV_8UC4, cv::Scalar(0, 0, 0, 0));
  // An empty rectangle leaves the picture without ink, which one of the cases below uses.
  if (ink.area() > 0) pixels(ink).setTo(cv::Scalar(0, 0, 0, 255));
  ImageObject image;
  image.is_annotation = true;
  EXPECT_TRUE(utils::VelCVUtils::mat_to_image_object(pixels, image, rect));
  return image;
}

// One pixel per point, with ink over the whole placeholder box.
ImageObject inked_check_mark() { return annotation_image(kPlaceholder, 10, 10, cv::Rect(0, 0, 10, 10)); }

// Letters that measure `height` between ascent and descent.
void give_letters_height(TextSpan& run, float height) {
  // A height of 10 gives an ascent of 8 and a descent of -2. The font size is left alone, so a
  // test can make the two disagree.
  for (auto& c : run.chars) {
    c.ascent = 0.8f * height;
    c.descent = -0.2f * height;
  }
}

// A paragraph of one line; the line's box also serves as the box of the object and of its text,
// and is read before the line is moved away.
PageObject paragraph(std::vector<TextSpan> runs) {
  TextLine line = line_of(std::move(runs));
  PageObject object(ObjectType::kParagraph, line.rect, 1.0f, 0);
  object.get_text()->rect = line.rect;
  object.get_text()->lines.push_back(std::move(line));
  return object;
}

Page page_of(std::vector<TextSpan> runs, ImageObject image) {
  Page page;
  page.objects.push_back(paragraph(std::move(runs)));
  page.images.push_back(std::move(image));
  return page;
}

// The first object's runs: "<image N>" for an image run, else its text.
std::vector<std::string> runs_of(const Page& page) {
  std::vector<std::string> runs;
  // Reads only the first line of the first object, which must be a text object.
  for (const TextSpan& run : page.objects.front().get_text()->lines.front().spans) {
    runs.push_back(run.image_index >= 0 && run.text.empty() ? "<image " + std::to_string(run.image_index) + ">"
                                                            : run.text);
  }
  return runs;
}

// Each call gets a new adjuster, so nothing carries over from one page to the next.
void inline_symbols(Page& page) {
  font::FontAdjuster adjuster;
  inline_docx_annotation_symbol_controls(page, adjuster);
}

TEST(InlineAnnotationSymbolsTest, ACheckMarkBeforeYesBecomesAnInlineImageRun) {
  // With glyphs 10 wide from 100, the placeholder covers 100..110, the space 110..120 and the word
  // 120..150.
  Page page = page_of({run_of(U"\uF0FC Yes", 100, 10)}, inked_check_mark());
  inline_symbols(page);
  EXPECT_TRUE(page.images.empty());
  // Index 0 now counts in the paragraph's images, no longer in the page's.
  EXPECT_EQ(runs_of(page), (std::vector<std::string>{"<image 0>", " Yes"}));
  const TextObject& text = *page.objects.front().get_text();
  ASSERT_EQ(text.images.size(), 1u);
  EXPECT_EQ(text.images.front().rect, kPlaceholder);
  EXPECT_EQ(text.images.front().wrap_type, nimbel::common::ImageWrapType::kInline);
  EXPECT_EQ(text.lines.front().spans.front().rect, kPlaceholder);
}

// The figure owns the picture as its payload, so the page's image list stays empty. The box is
// read before the picture is moved.
PageObject figure_of(ImageObject image) {
  PageObject figure(ObjectType::kFigure, image.rect, 1.0f, -1);
  figure.payload = std::make_unique<ImageObject>(std::move(image));
  return figure;
}

TEST(InlineAnnotationSymbolsTest, AFigureTheLayoutMadeOfTheImageMovesIntoTheText) {
  // The laid-out page keeps the picture as a figure beside the text: in the page's objects, in a
  // floating group or in a section's column.
  const std::function<std::vector<PageObject>&(Page&)> places[] = {
      [](Page& page) -> std::vector<PageObject>& { return page.objects; },
      [](Page& page) -> std::vector<PageObject>& { return page.fat_objects.emplace_back().members; },
      [](Page& page) -> std::vector<PageObject>& {
        return page.sections.emplace_back().columns.emplace_back().objects;
      },
  };
  for (std::size_t place = 0; place < std::size(places); ++place) {
    Page page;
    // The second and third functions add a new container at each call, so each is called once and
    // the reference is kept.
    std::vector<PageObject>& objects = places[place](page);
    // The figure goes in first, so its removal has to shift the paragraph to the front, where the
    // checks look for it.
    objects.push_back(figure_of(inked_check_mark()));
    objects.push_back(paragraph({run_of(U"\uF0FC Yes", 100, 10)}));
    inline_symbols(page);
    // Fatal, because the next line takes the front object to be the paragraph.
    ASSERT_EQ(objects.size(), 1u) << "place " << place << ": the figure leaves";
    const TextObject& text = *objects.front().get_text();
    ASSERT_EQ(text.images.size(), 1u) << "place " << place;
    EXPECT_EQ(text.lines.front().spans.front().image_index, 0) << "place " << place;
  }
}

TEST(InlineAnnotationSymbolsTest, ImagesThatMatchNoSinglePlaceholderStay) {
  struct Case {
    const char* name;
    std::function<void(Page&)> change;
  };
  // The size cases have one pixel per point. The large picture is 20 wide over a character of 10;
  // the other covers 98..114 with ink from 99 to 114, which is 15 wide. In the letter case the run
  // starts at 90, so the placeholder still lies on 100..110 under the picture and only the letter
  // before it prevents the match.
  const Case cases[] = {
      {"two candidates in two paragraphs",
       [](Page& page) { page.objects.push_back(paragraph({run_of(U"\uF0FC No", 100, 10)})); }},
      {"nothing after the placeholder on its line",
       [](Page& page) { page.objects.front() = paragraph({run_of(U"\uF0FC  ", 100, 10)}); }},
      {"a letter before the placeholder",
       [](Page& page) { page.objects.front() = paragraph({run_of(U"a\uF0FC Yes", 90, 10)}); }},
      {"image far larger than the character",
       [](Page& page) { page.images.front() = annotation_image({100, 92, 120, 102}, 20, 10, cv::Rect(0, 0, 20, 10)); }},
      {"all transparent", [](Page& page) { page.images.front() = annotation_image(kPlaceholder, 10, 10, cv::Rect()); }},
      {"ink half again as wide as the character",
       [](Page& page) { page.images.front() = annotation_image({98, 92, 114, 102}, 16, 10, cv::Rect(1, 0, 15, 10)); }},
      {"no annotation", [](Page& page) { page.images.front().is_annotation = false; }},
  };
  for (const Case& c : cases) {
    // Each case starts from the page that does convert in the first test, so its single change is
    // what keeps the picture out.
    Page page = page_of({run_of(U"\uF0FC Yes", 100, 10)}, inked_check_mark());
    c.change(page);
    // Taken after the change, since some cases replace the paragraph.
    const std::vector<std::string> before = runs_of(page);
    inline_symbols(page);
    EXPECT_EQ(page.images.size(), 1u) << c.name;
    EXPECT_EQ(runs_of(page), before) << c.name;
  }
}

TEST(InlineAnnotationSymbolsTest, AnImageIsCutToItsInkWhenTheInkFitsTheCharacter) {
  // 14 x 14 pixels over 98..112 x 90..104, inked in pixels 2..12: the placeholder's box.
  Page page = page_of({run_of(U"\uF0FC Yes", 100, 10)}, annotation_image({98, 90, 112, 104}, 14, 14, cv::Rect(2, 2, 10, 10)));
  inline_symbols(page);
  ASSERT_TRUE(page.images.empty());
  const ImageObject& inline_image = page.objects.front().get_text()->images.front();
  // The ink starts 2 pixels in at one pixel per point: 98 + 2 gives 100 and 90 + 2 gives 92.
  EXPECT_EQ(inline_image.rect, kPlaceholder);
  // The pixels are cropped along with the box, so the scale stays at one pixel per point.
  EXPECT_EQ(inline_image.width, 10);
  EXPECT_EQ(inline_image.height, 10);
}

TEST(InlineAnnotationSymbolsTest, TextAfterASymbolTakesTheSizeOfItsLetters) {
  TextSpan run = run_of(U"\uF0FC Yes", 100, 10);
  // The stated size of 24 disagrees with letters that measure 10; the text after the symbol must
  // take the measured size, without horizontal scaling.
  run.style.font_size = 24.0f;
  give_letters_height(run, 10.0f);
  Page page = page_of({run}, inked_check_mark());
  inline_symbols(page);
  const std::vector<TextSpan>& runs = page.objects.front().get_text()->lines.front().spans;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs.back().style.font_size, 10.0f);
  EXPECT_EQ(runs.back().style.horizontal_scale, 100);
}

// Runs bound to an installed face, for the passes that measure in it.
class InlineAnnotationSymbolsWithFaceTest : public ::testing::Test {
 protected:
  // The database is one instance for the whole process, so this face is visible beyond the fixture
  // until it is cleared.
  void SetUp() override {
    nimbel::font::FontDataBase::get_instance().set_font_info({font::testing::face_record(font::testing::kLiberationSans)});
  }
  void TearDown() override {
    nimbel::font::FontDataBase::get_instance().clear();
    // The thread's font caches outlive the test, so they are released along with the face they may
    // have been filled from.
    font::release_thread_font_caches();
  }
  // Refers into the database, so it is valid only between SetUp and TearDown.
  static const nimbel::common::FontInfo& face() { return nimbel::font::FontDataBase::get_font_info().front(); }
  // The run finalised in the face; a placeholder (which the face cannot draw) is bound as an X.
  static TextSpan bound(TextSpan run) {
    // The family is set before the plan is made. The text is derived from the characters, so it is
    // rebuilt after the swap to X and again once the placeholder is back.
    run.style.font_family = face().family;
    const bool placeholder = run.chars.front().code_point == 0xF0FC;
    if (placeholder) run.chars.front().code_point = 'X';
    utils::set_span_text(run);
    EXPECT_TRUE(font::FontAdjuster::finalize_resolved_font_plan(run, face()));
    if (placeholder) run.chars.front().code_point = 0xF0FC;
    utils::set_span_text(run);
    return run;
  }
  // The placeholder, then "Yes" starting `gap` points after it.
  static TextSpan symbol_then_yes(float gap) {
    TextSpan run = run_of(U"\uF0FCYes", 100, 10);
    // Starts at 1, so the placeholder keeps 100..110 and only the letters move: a gap of 3 puts
    // the Y at 113. The run's right edge moves with them, all before the plan is made.
    for (std::size_t i = 1; i < run.chars.size(); ++i) {
      run.chars[i].origin.x += gap;
      run.chars[i].box.left += gap;
      run.chars[i].box.right += gap;
    }
    run.rect.right += gap;
    return bound(run);
  }
};

TEST_F(InlineAnnotationSymbolsWithFaceTest, AGapAfterTheSymbolIsKeptByASpacer) {
  Page page = page_of({symbol_then_yes(3.0f)}, inked_check_mark());
  inline_symbols(page);
  // The source run has no space character; the gap exists only in the positions, and the pass
  // turns it into a run of its own.
  ASSERT_EQ(runs_of(page), (std::vector<std::string>{"<image 0>", " ", "Yes"}));
  const TextSpan& spacer = page.objects.front().get_text()->lines.front().spans[1];
  EXPECT_EQ(spacer.rect.left, 110.0f);
  EXPECT_EQ(spacer.rect.right, 113.0f);
  // A Liberation Sans space is 569/2048 em: 2.778 pt at 10 pt; the spacing makes up 3 pt.
  EXPECT_NEAR(spacer.style.char_spacing, 3.0f - 2.778f, 0.01f);
  // Both runs made from the split one need a finished plan of their own.
  EXPECT_TRUE(spacer.font_plan.finalised);
  EXPECT_TRUE(page.objects.front().get_text()->lines.front().spans[2].font_plan.finalised);
}

TEST_F(InlineAnnotationSymbolsWithFaceTest, AGapOfHalfAPointOrLessGetsNoSpacer) {
  // Exactly half a point, 110 to 110.5, is the largest gap that gets no spacer.
  Page page = page_of({symbol_then_yes(0.5f)}, inked_check_mark());
  inline_symbols(page);
  EXPECT_EQ(runs_of(page), (std::vector<std::string>{"<image 0>", "Yes"}));
}

TEST_F(InlineAnnotationSymbolsWithFaceTest, MisSizedTextAfterTheSymbolFollowsALikeRunOfItsLine) {
  TextSpan matched = run_of(U"\uF0FC Yes", 100, 10);
  // Both runs have letters that measure 10, but this one claims size 24 and the other size 10. The
  // equal letters make them alike, so the text after the symbol takes size 10 from its neighbour.
  give_letters_height(matched, 10.0f);
  matched.style.font_size = 24.0f;
  TextSpan like = run_of(U"No", 200, 6);
  give_letters_height(like, 10.0f);
  like.style.font_size = 10.0f;
  // Heights and sizes are set before binding, so the plans are made from the final values.
  Page page = page_of({bound(matched), bound(like)}, inked_check_mark());
  inline_symbols(page);
  ASSERT_EQ(runs_of(page), (std::vector<std::string>{"<image 0>", " Yes", "No"}));
  const TextSpan& suffix = page.objects.front().get_text()->lines.front().spans[1];
  EXPECT_EQ(suffix.style.font_size, 10.0f);
  EXPECT_TRUE(suffix.font_plan.finalised);
  // Fitted to its own box, 30 pt wide, in the face of the run it follows.
  EXPECT_EQ(suffix.font_plan.physical_id, page.objects.front().get_text()->lines.front().spans[2].font_plan.physical_id);
}

}  // namespace
}  // namespace morvent::core::inline_annotation_symbols
