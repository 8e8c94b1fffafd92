/*
 * Checks how page content and manifest records become predictions of anchored Word objects, and
 * which reasons a prediction carries when it is not exact. Small builders make the records, text
 * objects and pages, and predict runs them as page 1 with a counter that the call both reads and
 * advances. Results are compared by position, so the order of the input decides which index a test
 * looks at. The size is asserted before any indexing, because a failed ASSERT leaves the test
 * before a missing element is read. The last test covers the overlap query on visible text and
 * uses none of the builders.
 */
#include "docx/evidence/word_anchor_predictions.h"

#include <gtest/gtest.h>

#include <memory>

#include "docx/evidence/page_text_support.h"

namespace morvent::conversion::docx::word_anchor_predictions {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using Predictions = std::vector<WordAnchorBarrierPredictionRecord>;

// 251658240 in decimal. Expected heights are written relative to it, except the vertical frame's
// fixed 251675648, which is kBase + 17408.
constexpr std::int32_t kBase = 0x0F000000;
// The high half equals the page number 1 that body_picture and predict use. Adding 1, 2 or 3
// changes only the low half, so the page stays the same.
constexpr std::uint64_t kToken = (1ull << 32) | 1;

// Tests take this record and change one field or the token, so an expected reason can be traced to
// that change.
SourceOutputManifestRecord body_picture(std::uint64_t token, bool emitted = true) {
  SourceOutputManifestRecord record;
  record.output_token = token;
  record.page_number = 1;
  record.kind = SourceOutputKind::kRasterImage;
  record.placement = SourceOutputPlacement::kBody;
  record.container = SourceOutputContainer::kPageImage;
  record.rect = {0, 0, 10, 10};
  record.anchored = true;
  record.emitted = emitted;
  return record;
}

// Rotation is set on the object, horizontal on its only line. In these tests a rotated object
// yields a main frame and a line that is not horizontal a vertical frame, while the defaults yield
// no frame.
TextObject text_of(std::vector<TextSpan> spans, float rotation = 0.0f, bool horizontal = true) {
  TextObject text;
  text.rect = {10, 10, 100, 30};
  text.rotation = rotation;
  nimbel::common::TextLine line;
  line.horizontal = horizontal;
  line.spans = std::move(spans);
  text.lines.push_back(line);
  return text;
}

PageObject text_object(TextObject text) {
  // Reads text.rect before the next line moves text into the payload, so the order of the two
  // lines matters.
  PageObject object(ObjectType::kParagraph, text.rect, 1.0f, 0);
  object.payload = std::make_unique<TextObject>(std::move(text));
  return object;
}

// With one section and one column, output keys start with "section-0/column-0/object-" and end in
// the position within objects.
nimbel::common::Page page_with_body(std::vector<PageObject> objects) {
  nimbel::common::Page page;
  page.sections.emplace_back();
  page.sections[0].columns.emplace_back();
  page.sections[0].columns[0].objects = std::move(objects);
  return page;
}

TextInlineOverlay overlay(std::int32_t kind, Rect rect, std::string text = {}) {
  TextInlineOverlay o;
  o.kind = kind;
  o.rect = rect;
  o.text = std::move(text);
  o.style.font_size = 10;
  return o;
}

Predictions predict(const nimbel::common::Page& page, const std::vector<SourceOutputManifestRecord>& manifest,
                    std::int32_t& counter) {
  return make_predicted_word_anchor_barriers(page, manifest, {}, 1, counter);
}

TEST(WordAnchorPredictionsTest, TokensThatNameMoreThanOneBodyOutputAreInexact) {
  SourceOutputManifestRecord header = body_picture(kToken + 1);
  header.placement = SourceOutputPlacement::kHeader;
  SourceOutputManifestRecord group = body_picture(kToken + 1);
  group.kind = SourceOutputKind::kDrawingPathGroup;
  SourceOutputManifestRecord in_line = body_picture(kToken + 2);
  in_line.anchor_form = kInLineWithText;
  // Positions matter: records 0, 1, 2, 4 and 6 yield the five predictions. The header (3), the
  // picture that is not emitted (5) and the in-line picture (7) yield none.
  const std::vector<SourceOutputManifestRecord> manifest = {
      body_picture(kToken), body_picture(kToken), body_picture(kToken + 1), header, group,
      body_picture(kToken + 3, false), body_picture(kToken + 3), in_line};
  std::int32_t counter = kBase;
  const Predictions predictions = predict({}, manifest, counter);
  ASSERT_EQ(predictions.size(), 5u);
  EXPECT_EQ(predictions[0].reasons, (std::vector<std::string>{"duplicate-body-output-token"}));
  EXPECT_EQ(predictions[1].reasons, (std::vector<std::string>{"duplicate-body-output-token"}));
  EXPECT_FALSE(predictions[1].identity_exact);
  // This picture shares its token with the header picture of the same kind, and that is the one
  // reason given, although the body group carries the token too.
  EXPECT_EQ(predictions[2].reasons, (std::vector<std::string>{"shared-header-footer-output"}));
  EXPECT_EQ(predictions[3].barrier.kind, WordAnchorBarrierKind::kDrawingPathGroup);
  EXPECT_EQ(predictions[3].reasons, (std::vector<std::string>{"duplicate-body-output-token"}));
  // The key holds the manifest position, 6, not the prediction's index, 4. Record 5 has the same
  // token and is not emitted, yet it still makes the token a duplicate.
  EXPECT_EQ(predictions[4].output_key, "manifest-6");
  EXPECT_EQ(predictions[4].reasons, (std::vector<std::string>{"duplicate-body-output-token"}));
  EXPECT_TRUE(word_layer_fact_has_exact_anchor_order(predictions[4].barrier.layer));
}

TEST(WordAnchorPredictionsTest, UnpinnedTextFramesTakeTheCounter) {
  std::vector<PageObject> objects;
  for (int i = 0; i < 3; ++i) objects.push_back(text_object(text_of({TextSpan{}}, 0.5f)));
  // The vertical frame goes between the rotated ones to show that it takes no step of the counter:
  // the frames around it get neighbouring heights.
  objects.insert(objects.begin() + 1, text_object(text_of({TextSpan{}}, 0.0f, false)));
  std::int32_t counter = kBase;
  const Predictions predictions = predict(page_with_body(std::move(objects)), {}, counter);
  ASSERT_EQ(predictions.size(), 4u);
  EXPECT_EQ(predictions[0].barrier.layer.relative_height, kBase + 10240000);
  EXPECT_EQ(predictions[1].barrier.kind, WordAnchorBarrierKind::kVerticalTextFrame);
  EXPECT_EQ(predictions[1].barrier.layer.relative_height, 251675648);
  EXPECT_EQ(predictions[2].barrier.layer.relative_height, kBase + 10240000 + 1024);
  EXPECT_EQ(predictions[3].barrier.layer.relative_height, kBase + 10240000 + 2048);
  // Three rotated frames advance the counter by 1024 each, and each height is 10240000 plus the
  // counter before its step.
  EXPECT_EQ(counter, kBase + 3 * 1024);
  EXPECT_EQ(predictions[0].output_key, "section-0/column-0/object-0/main-frame");
  EXPECT_EQ(predictions[0].reasons, (std::vector<std::string>{"text-frame-geometry-requires-docx-layout"}));
  EXPECT_FALSE(predictions[0].geometry_exact);
}

TEST(WordAnchorPredictionsTest, OverlayIndexesCountEveryOverlayOfPlainSpans) {
  TextSpan link;
  link.style.hyperlink = true;
  link.overlays = {overlay(0, {0, 0, 5, 5}), overlay(0, {0, 0, 5, 5})};
  TextSpan plain;
  plain.overlays = {overlay(2, {0, 0, 5, 5}), overlay(1, {0, 0, 5, 5}), overlay(1, {20, 10, 30, 10.5f}, "x")};
  std::int32_t counter = kBase;
  const Predictions predictions = predict(page_with_body({text_object(text_of({link, plain}))}), {}, counter);
  ASSERT_EQ(predictions.size(), 1u);
  // Both overlays of the hyperlink span are left out of the count; with them the index would be 4.
  // The first two overlays of the plain span yield no prediction but still count, so the third has
  // index 2.
  EXPECT_EQ(predictions[0].output_key, "section-0/column-0/object-0/overlay-2");
  // The source rectangle is only 0.5 high (10 to 10.5), so the predicted height of 11.5 at font
  // size 10 cannot be the rectangle's own.
  EXPECT_DOUBLE_EQ(predictions[0].barrier.rect->bottom - predictions[0].barrier.rect->top, 11.5);
  EXPECT_TRUE(predictions[0].geometry_exact);
}

TEST(WordAnchorPredictionsTest, TurnedTextOfAFatObjectHasNoExactGeometry) {
  // The object's own rotation is close to zero, while its line is clearly turned by 0.3. The frame
  // is still predicted, but without exact geometry.
  TextObject text = text_of({TextSpan{}}, 0.0005f);
  text.lines[0].rotation = 0.3f;
  nimbel::common::Page page;
  nimbel::common::FatObject fat;
  fat.group_value = 2;
  fat.rect = {0, 0, 200, 200};
  fat.members.push_back(text_object(text));
  page.fat_objects.push_back(std::move(fat));
  // Called directly, without a counter, so the relative height stays unknown.
  const Predictions predictions = make_anchored_text_output_barriers(page);
  ASSERT_EQ(predictions.size(), 1u);
  EXPECT_EQ(predictions[0].output_key, "fat-0/object-0/main-frame");
  EXPECT_FALSE(predictions[0].geometry_exact);
  EXPECT_EQ(predictions[0].reasons, (std::vector<std::string>{"fat-text-frame-transform-requires-docx-layout"}));
  EXPECT_FALSE(predictions[0].barrier.layer.relative_height_known);
}

TEST(PageTextSupportTest, InkCharactersSupportWhereTheirBoxesAre) {
  TextSpan spaces;
  spaces.rect = {0, 0, 50, 10};
  nimbel::common::Char space;
  space.code_point = ' ';
  space.box = {0, 0, 5, 10};
  spaces.chars = {space, space};
  nimbel::common::Page page;
  page.spans.push_back(spaces);
  EXPECT_FALSE(page_visible_text_support_overlaps_rect(page, {0, 0, 50, 10}));
  EXPECT_TRUE(page_visible_text_support_overlaps_rect(page, {10, 0, 10, 10}));  // no width: not valid

  // A copy, so the span already stored in the page keeps its two spaces.
  TextSpan word = spaces;
  word.chars[1].code_point = 'a';
  word.chars[1].box = {20, 0, 25, 10};
  EXPECT_TRUE(text_span_support_overlaps_rect(word, {21, 1, 22, 2}));
  EXPECT_FALSE(text_span_support_overlaps_rect(word, {30, 1, 40, 2}));  // the span box does not count
}

}  // namespace
}  // namespace morvent::conversion::docx::word_anchor_predictions
