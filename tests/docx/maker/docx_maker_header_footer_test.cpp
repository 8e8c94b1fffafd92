/*
 * Checks what DocxMaker writes for headers, footers and page numbers. Pages and number series are
 * built by hand, and a series member is tied to its text by page index, object index and the
 * header or footer flag. Some tests make the content of one part directly and look at its frames
 * or paragraphs. Others save a document and look at the package or the section views to see which
 * pages share a part. Series, outputs and callbacks have to be set before content is made or
 * saved.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "docx/maker/docx_maker.h"
#include "docx/maker/page_number_text.h"
#include "docx/model/fields.h"
#include "docx_maker_test_support.h"
#include "fixtures/zip_reader.h"
#include "saved_docx_support.h"

namespace morvent::conversion::docx::testing {
namespace {

using common::FooterPageNumCandidate;
using common::PageNumSeries;
using common::PageNumValueFormat;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;
using razizov::model::DrawingPathGroupProperties;
using razizov::model::InlineKind;
using razizov::model::PageNumber;
using razizov::model::PageNumberFormat;
using razizov::model::Paragraph;
using razizov::model::TextFrame;

// Each inline of a paragraph as a short name: the run's text, "PAGE(<shown>)" or "break".
std::vector<std::string> inline_names(const Paragraph& paragraph) {
  // An empty run gives an empty name and is still listed. Kinds without a name of their own, tabs
  // among them, become "other", so there is one entry per inline and the order shows.
  std::vector<std::string> names;
  for (const auto& node : paragraph.inlines) {
    if (node->kind() == InlineKind::kText) {
      names.push_back(static_cast<const razizov::model::Text&>(*node).text);
    } else if (node->kind() == InlineKind::kPageNumber) {
      names.push_back("PAGE(" + static_cast<const PageNumber&>(*node).text + ")");
    } else if (node->kind() == InlineKind::kBreak) {
      names.push_back("break");
    } else {
      names.push_back("other");
    }
  }
  return names;
}

// The frames anchored to the first paragraph of a header or footer part.
std::vector<const TextFrame*> part_frames(const razizov::model::HeaderFooterContent& part) {
  std::vector<const TextFrame*> frames;
  if (part.blocks.empty()) return frames;
  for (const auto& node : static_cast<const Paragraph&>(*part.blocks.front()).inlines) {
    if (node->kind() == InlineKind::kTextFrame) frames.push_back(static_cast<const TextFrame*>(node.get()));
  }
  return frames;
}

const Paragraph& frame_paragraph(const TextFrame& frame) { return static_cast<const Paragraph&>(*frame.blocks.front()); }

FooterPageNumCandidate candidate(int kind, std::string prefix, std::string separator, PageNumValueFormat format,
                                 int value, int total = -1) {
  // Kind 1 prints prefix, number and separator; kind 2 adds the total after the separator. A total
  // of -1 goes with matches that have none. The result is marked as a footer member, so header
  // tests have to change both flags.
  FooterPageNumCandidate c;
  c.match.kind = kind;
  c.match.prefix = std::move(prefix);
  c.match.separator = std::move(separator);
  c.match.format = format;
  c.match.page_number = value;
  c.match.total_pages = total;
  c.in_footer = true;
  return c;
}

// Text and length can differ: 4000 is beyond the Roman range and has no text, but counts 9
// characters, so a width worked out from it still leaves room. 3888 is the longest Roman number
// here: MMM, DCCC, LXXX and VIII make 3 + 4 + 4 + 4 = 15.
TEST(PageNumberTextTest, ValuesInTheirFormats) {
  struct Case {
    int value;
    PageNumValueFormat format;
    const char* text;
    int chars;
  };
  const Case cases[] = {
      {0, PageNumValueFormat::kArabic, "", 0},
      {120, PageNumValueFormat::kArabic, "120", 3},
      {4, PageNumValueFormat::kLowerRoman, "iv", 2},
      {1994, PageNumValueFormat::kUpperRoman, "MCMXCIV", 7},
      {3888, PageNumValueFormat::kUpperRoman, "MMMDCCCLXXXVIII", 15},
      {4000, PageNumValueFormat::kLowerRoman, "", 9},  // counted as 3999, MMMCMXCIX
      {-2, PageNumValueFormat::kLowerRoman, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_page_number_value(c.value, c.format), c.text) << c.value;
    EXPECT_EQ(pagenum_value_char_count(c.value, c.format), c.chars) << c.value;
  }
}

// A kind 2 match makes four inlines, with the total as plain text, so only the page number is a
// field. An empty prefix or separator makes no run. For 4000 the field is still written with its
// format, though it shows no text.
TEST(DocxMakerHeaderFooterTest, PageFieldsBetweenTheDetectedTexts) {
  struct Case {
    const char* name;
    FooterPageNumCandidate candidate;
    std::vector<std::string> inlines;
    std::optional<PageNumberFormat> format;
  };
  const Case cases[] = {
      {"Page 3 of 12", candidate(2, "Page ", " of ", PageNumValueFormat::kArabic, 3, 12),
       {"Page ", "PAGE(3)", " of ", "12"}, PageNumberFormat::kDecimal},
      {"lower-roman iv", candidate(1, "", "", PageNumValueFormat::kLowerRoman, 4), {"PAGE(iv)"},
       PageNumberFormat::kLowerRoman},
      {"lower-roman 4000", candidate(1, "", "", PageNumValueFormat::kLowerRoman, 4000), {"PAGE()"},
       PageNumberFormat::kLowerRoman},
      {"number then text", candidate(1, "- ", " -", PageNumValueFormat::kUpperRoman, 9), {"- ", "PAGE(IX)", " -"},
       PageNumberFormat::kUpperRoman},
  };
  for (const Case& c : cases) {
    DocxMaker maker;
    Paragraph paragraph;
    // The text object holds the case name, which is not always what the candidate describes. The
    // expected inlines follow the candidate, so the strings come from the match and not from this
    // text.
    const TextObject text = one_line_text_of({c.name});
    ASSERT_TRUE(maker.emit_page_number_field(paragraph, text, c.candidate)) << c.name;
    EXPECT_EQ(inline_names(paragraph), c.inlines) << c.name;
    for (const auto& node : paragraph.inlines) {
      if (node->kind() == InlineKind::kPageNumber) {
        EXPECT_EQ(static_cast<const PageNumber&>(*node).format, c.format) << c.name;
      }
    }
  }
}

// A refusal must leave the paragraph untouched, or a half-written prefix would stand before
// whatever is put there next.
TEST(DocxMakerHeaderFooterTest, AMatchOfAnotherKindWritesNothing) {
  DocxMaker maker;
  Paragraph paragraph;
  EXPECT_FALSE(maker.emit_page_number_field(paragraph, one_line_text_of({"7"}), candidate(0, "", "", PageNumValueFormat::kArabic, 7)));
  EXPECT_TRUE(paragraph.inlines.empty());
}

// Counts matches that do not overlap, as the search resumes after the whole match. The searched
// string must not be empty, because the search would then stay at one place for ever.
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

PageObject band_text(const std::string& text, nimbel::common::Rect rect) {
  PageObject object = text_object(text, rect);
  object.type = nimbel::common::ObjectType::kHeader;
  return object;
}

// The width has to suit the widest number of the series, not the 7 on this page, since the same
// field can show another page's number.
TEST(DocxMakerHeaderFooterTest, ARunningHeaderNumberIsWidenedForItsFieldAndCentred) {
  // "- 7 -" on a frame 10 pt wide; series font size 10, largest value 120: 3 + 1 digits and
  // 2 + 2 characters of prefix and separator make 8 characters, 8 x 6 + 8 = 56 pt = 711200 EMU.
  PageNumSeries series;
  series.kind = 1;
  series.prefix = "- ";
  series.separator = " -";
  series.font_size = 10.0f;
  FooterPageNumCandidate member = candidate(1, "- ", " -", PageNumValueFormat::kArabic, 7);
  member.in_footer = false;
  member.in_header = true;
  // Ties the member to "- 7 -", the second header object. "Title" at index 0 has no member and is
  // treated as ordinary text.
  member.object_index = 1;
  series.members.push_back(member);
  series.members.push_back(member);
  // This member belongs to another page and has no text here. It only raises the largest value to
  // 120; the field on this page must still show 7.
  series.members.back().match.page_number = 120;
  series.members.back().page_index = 5;

  Page page = page_of(1);
  page.header_objects.push_back(band_text("Title", {100, 20, 200, 30}));
  page.header_objects.push_back(band_text("- 7 -", {300, 20, 310, 30}));
  DocxMaker maker;
  maker.set_page_number_series({series});
  razizov::model::Header header;
  maker.make_header_content(&header, page);

  const auto frames = part_frames(header);
  ASSERT_EQ(frames.size(), 2u);
  // Not a series member: 10 pt more on the right; one line: 15 pt more below.
  EXPECT_EQ(frames[0]->frame.left, 100 * 12700);
  EXPECT_EQ(frames[0]->frame.right, 210 * 12700);
  EXPECT_EQ(frames[0]->frame.bottom, 45 * 12700);
  EXPECT_EQ(inline_names(frame_paragraph(*frames[0])), (std::vector<std::string>{"Title"}));
  // The member: centred on the old centre, 305 pt.
  EXPECT_EQ(frames[1]->frame.right - frames[1]->frame.left, 711200);
  EXPECT_EQ(frames[1]->frame.left, 305 * 12700 - 711200 / 2);
  EXPECT_EQ(frame_paragraph(*frames[1]).style.jc, 1);
  EXPECT_EQ(inline_names(frame_paragraph(*frames[1])), (std::vector<std::string>{"- ", "PAGE(7)", " -"}));
}

// A band of one-line texts with measured line heights flows: one paragraph per row, spaced
// from the header distance, the first text at the indent and a running page number after a
// tab stop aligned as the series prints it. A band that cannot flow keeps its frames.
TEST(DocxMakerHeaderFooterTest, OneLineBandTextFlowsInRowsOfTabbedTexts) {
  // Gives a text an exact line height of 10 points, the measured height a band needs to flow. The
  // object is taken by value and returned, ready to be pushed.
  const auto measured = [](PageObject object) {
    object.get_text()->line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
    object.get_text()->line_spacing = 10.0f;
    return object;
  };
  PageNumSeries series;
  series.kind = 1;
  FooterPageNumCandidate member = candidate(1, "", "", PageNumValueFormat::kArabic, 7);
  member.in_footer = false;
  member.in_header = true;
  member.object_index = 1;
  // Alignment 2 gives a right-aligned tab stop at the text's right edge, 510, so longer numbers
  // grow to the left.
  member.alignment = 2;
  series.members.push_back(member);
  Page page = page_of(1);
  page.header_distance = 20.0f;
  page.header_objects.push_back(measured(band_text("Guide", {72, 30, 200, 40})));
  // Half a point lower than "Guide", yet it has to land in the same row.
  page.header_objects.push_back(measured(band_text("7", {500, 30.5f, 510, 40})));
  page.header_objects.push_back(measured(band_text("Chapter", {300, 44, 400, 52})));
  DocxMaker maker;
  maker.set_page_number_series({series});
  razizov::model::Header header;
  maker.make_header_content(&header, page);
  ASSERT_EQ(header.blocks.size(), 2u);
  EXPECT_TRUE(part_frames(header).empty());
  const auto& first = static_cast<const Paragraph&>(*header.blocks[0]);
  EXPECT_EQ(inline_names(first), (std::vector<std::string>{"Guide", "other", "PAGE(7)"}));
  EXPECT_EQ(first.style.spacingBefore, 200) << "30 pt, 10 pt below the header distance";
  EXPECT_EQ(first.style.line, 200);
  EXPECT_EQ(first.style.indentLeft, 0);
  EXPECT_EQ(first.style.indentRight, -720) << "the text may reach the page edge";
  ASSERT_EQ(first.style.tabStops.size(), 1u);
  // Positions are in twentieths of a point from the 72 point margin: 10200 - 1440 = 8760.
  EXPECT_EQ(first.style.tabStops[0].position, 510 * 20 - 1440);
  EXPECT_EQ(first.style.tabStops[0].alignment, "right");
  const auto& second = static_cast<const Paragraph&>(*header.blocks[1]);
  EXPECT_EQ(inline_names(second), (std::vector<std::string>{"other", "Chapter"}));
  // The second row starts at 44 points, 880 twentieths. The first ends at 30 + 10 = 40 points,
  // 800, so only the gap of 80 is left as spacing.
  EXPECT_EQ(second.style.spacingBefore, 880 - 800);
  ASSERT_EQ(second.style.tabStops.size(), 1u);
  EXPECT_EQ(second.style.tabStops[0].position, 300 * 20 - 1440);

  // One text without a measured height is enough to stop the whole band from flowing, so the three
  // that flowed before get frames as well: 3 + 1 = 4.
  page.header_objects.push_back(band_text("Unmeasured", {72, 45, 200, 50}));
  razizov::model::Header framed;
  maker.make_header_content(&framed, page);
  EXPECT_EQ(part_frames(framed).size(), 4u);
}

// The expected width counts three digits although the value has one, so a short number gets more
// room than it needs. The helper already marks a footer member, so no flags change here.
TEST(DocxMakerHeaderFooterTest, AFooterNumberIsWidenedLikeAHeaderOne) {
  // "3" on a frame 10 pt wide; size 10, largest value 3: 3 digits, 3 x 6 + 8 = 26 pt.
  PageNumSeries series;
  series.kind = 1;
  series.font_size = 10.0f;
  series.members.push_back(candidate(1, "", "", PageNumValueFormat::kArabic, 3));
  Page page = page_of(1);
  page.footer_objects.push_back(band_text("3", {300, 800, 310, 810}));
  DocxMaker maker;
  maker.set_page_number_series({series});
  razizov::model::Footer footer;
  maker.make_footer_content(&footer, page);
  const auto frames = part_frames(footer);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->frame.right - frames[0]->frame.left, 26 * 12700);
  EXPECT_EQ(frame_paragraph(*frames[0]).style.jc, 1);
  EXPECT_EQ(inline_names(frame_paragraph(*frames[0])), (std::vector<std::string>{"PAGE(3)"}));
}

TEST(DocxMakerHeaderFooterTest, FooterLinesKeepTheirBreaksAndEmptySpans) {
  TextObject text = one_line_text_of({"one"});
  // Each new line is a copy of the first, changed afterwards. Copying the front and not the back
  // keeps the extra empty span of line two out of line three.
  text.lines.push_back(text.lines.front());
  text.lines.back().spans.front().text = "two";
  text.lines.back().spans.emplace_back().style.bold = true;  // an empty span
  text.lines.push_back(text.lines.front());
  text.lines.back().spans.front().text = "three";
  text.lines.back().line_end_flag = 1;
  // The flagged line end and its zero-width space become one break. The space itself must not
  // appear as a run of text.
  text.lines.back().spans.emplace_back().text = "\xE2\x80\x8B";  // the break's zero-width space
  DocxMaker maker;
  Paragraph footer_paragraph;
  // The pointer is null and lends only its type, which chooses footer behaviour. The body call
  // below leaves it out, and the same text must then not end in a break.
  maker.set_paragraph_text(footer_paragraph, text, true, static_cast<razizov::model::Footer*>(nullptr));
  EXPECT_EQ(inline_names(footer_paragraph), (std::vector<std::string>{"one", "two", "", "three", "break"}));
  const auto& empty_run = static_cast<const razizov::model::Text&>(*footer_paragraph.inlines[2]);
  EXPECT_TRUE(empty_run.style.bold);

  Paragraph body_paragraph;
  maker.set_paragraph_text(body_paragraph, text, true);
  const auto body = inline_names(body_paragraph);
  EXPECT_NE(body.back(), "break");
}

TEST(DocxMakerHeaderFooterTest, AFooterCandidateOfThePageBecomesTheFieldInTheSavedPackage) {
  PageNumSeries series;
  series.kind = 2;
  for (int page = 0; page < 2; ++page) {
    // Indexes count from 0 and printed numbers from 1. Both members have the same total, so the
    // two footers differ in nothing but the number inside the field.
    FooterPageNumCandidate member = candidate(2, "Page ", " of ", PageNumValueFormat::kArabic, page + 1, 2);
    member.page_index = page;
    series.members.push_back(member);
  }
  std::vector<Page> pages;
  for (int number = 1; number <= 2; ++number) {
    pages.push_back(page_of(number));
    PageObject footer = band_text("Page " + std::to_string(number) + " of 2", {250, 800, 330, 812});
    footer.type = nimbel::common::ObjectType::kFooter;
    pages.back().footer_objects.push_back(std::move(footer));
  }
  const razizov::testing::ScratchDir dir;
  DocxMaker maker;
  maker.set_pages(pages);
  maker.set_page_number_series({series});
  ASSERT_TRUE(maker.save(dir.file("numbers.docx"), "en-US"));
  EXPECT_OOXML_VALID(dir.file("numbers.docx"));
  std::string footers;
  int footer_parts = 0;
  for (const auto& [name, bytes] : morvent::fixtures::zip_entries(dir.file("numbers.docx"))) {
    if (name.find("word/footer") != 0) continue;
    footers += bytes;
    ++footer_parts;
  }
  // The pages print different numbers but write the same field: they share the part.
  EXPECT_EQ(footer_parts, 1);
  EXPECT_NE(footers.find("PAGE"), std::string::npos);
  EXPECT_NE(footers.find(">Page </w:t>"), std::string::npos);
  EXPECT_NE(footers.find("> of </w:t>"), std::string::npos);
}

// Pages 1 and 3 carry the same header, page 2 another; the footers differ only in the middle of
// an image's pixels, where a sampled hash does not look.
TEST(DocxMakerHeaderFooterTest, PartsAreSharedOnlyByPagesOfTheSameContent) {
  // 400 x 1 x 3 = 1200 bytes, so byte 600 is the start of the second half. Only the third page
  // sets it to 1; its other 1199 bytes equal those of the first two.
  const auto picture = [](std::uint8_t middle) {
    PageObject object(nimbel::common::ObjectType::kFigure, {100, 790, 200, 830}, 1.0f, 0);
    auto* image = object.get_image();
    image->rect = object.rect;
    image->width = 400;
    image->height = 1;
    image->channels = 3;
    image->pixels.assign(1200, 0);
    image->pixels[600] = middle;
    return object;
  };
  std::vector<Page> pages;
  const char* headers[] = {"Odd", "Even", "Odd"};
  for (int i = 0; i < 3; ++i) {
    pages.push_back(page_of(i + 1));
    pages.back().header_objects.push_back(band_text(headers[i], {72, 20, 200, 32}));
    pages.back().footer_objects.push_back(picture(i == 2 ? 1 : 0));
  }
  const razizov::testing::ScratchDir dir;
  DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(dir.file("bands.docx"), "en-US"));
  EXPECT_OOXML_VALID(dir.file("bands.docx"));
  std::vector<razizov::model::SectionHFView> sections;
  for (const auto& view : maker.document().sectionHeaderFooters.views()) {
    if (!view.isLast) sections.push_back(view);
  }
  ASSERT_EQ(sections.size(), 3u);
  // Pointers are compared, so equal means the very same part. Pages 1 and 3 share theirs with page
  // 2 in between, so sharing is not limited to neighbours.
  EXPECT_EQ(sections[0].header, sections[2].header);
  EXPECT_NE(sections[0].header, sections[1].header);
  EXPECT_EQ(sections[0].footer, sections[1].footer);
  EXPECT_NE(sections[0].footer, sections[2].footer);
}

// A rule under the running head that every page draws is written once, in the header part the
// pages share, and the pages stay one section although their measured header distances differ
// by a fraction of a point.
TEST(DocxMakerHeaderFooterTest, ARepeatedRuleUnderTheRunningHeadGoesIntoTheSharedHeader) {
  DrawingPathGroupProperties rule;
  rule.frame = {72 * 12700, 44 * 12700, 500 * 12700, 45 * 12700};
  rule.shapes.emplace_back().frame = rule.frame;
  std::vector<Page> pages;
  std::vector<DocxPageOutputs> outputs(3);
  for (int i = 0; i < 3; ++i) {
    pages.push_back(page_of(i + 1));
    // Gives 20.00, 20.02 and 20.04 points. The largest difference is 0.8 twentieths of a point and
    // must not start a new section.
    pages.back().header_distance = 20.0f + 0.02f * static_cast<float>(i);
    pages.back().header_objects.push_back(band_text("Guide", {72, 30, 200, 40}));
    auto& column = pages.back().sections.emplace_back().columns.emplace_back();
    column.objects.push_back(text_object("Body", {72, 60, 500, 80}));
    outputs[static_cast<std::size_t>(i)].drawing_path_groups = {rule};
  }
  const razizov::testing::ScratchDir dir;
  DocxMaker maker;
  maker.set_page_outputs(outputs);
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(dir.file("rule.docx"), "en-US"));
  EXPECT_OOXML_VALID(dir.file("rule.docx"));
  // Not const, because operator[] adds an empty string for a name that is not there. A missing
  // body would pass the first check below, but not the count of two section properties.
  std::map<std::string, std::string> parts = morvent::fixtures::zip_entries(dir.file("rule.docx"));
  const std::string& body = parts["word/document.xml"];
  EXPECT_EQ(body.find("wpg:wgp"), std::string::npos);
  EXPECT_EQ(occurrences(body, "<w:sectPr"), 2u) << "the opening section and the final one";
  const std::string& header = parts["word/header1.xml"];
  EXPECT_EQ(occurrences(header, "<wpg:wgp"), 1u);
  EXPECT_EQ(occurrences(header, ">Guide<"), 1u);
  EXPECT_FALSE(parts.contains("word/header2.xml"));
}

// Band text that flows is placed from the section's margins and header distance, so pages that
// differ in them do not share a part; a distance half a point off still does.
TEST(DocxMakerHeaderFooterTest, PagesShareAPartOnlyWhereTheirBandsArePlacedAlike) {
  std::vector<Page> pages;
  // Each later page changes one value against page 1, while text and box stay the same. Placed
  // from page 1's values, "Guide" would be 18 points off on page 2 and 10 on page 4, but only 0.2
  // on page 3.
  const float left_margins[] = {72, 90, 72, 72};
  const float header_distances[] = {20, 20, 20.2f, 30};
  for (int i = 0; i < 4; ++i) {
    pages.push_back(page_of(i + 1));
    pages.back().left_margin = left_margins[i];
    pages.back().header_distance = header_distances[i];
    pages.back().header_objects.push_back(band_text("Guide", {72, 36, 200, 46}));
  }
  const razizov::testing::ScratchDir dir;
  DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(dir.file("placed.docx"), "en-US"));
  EXPECT_OOXML_VALID(dir.file("placed.docx"));
  std::vector<const razizov::model::Header*> headers;
  for (const auto& view : maker.document().sectionHeaderFooters.views()) {
    if (!view.isLast) headers.push_back(view.header);
  }
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_NE(headers[0], headers[1]) << "another left margin";
  EXPECT_EQ(headers[0], headers[2]) << "a fifth of a point further down";
  EXPECT_NE(headers[0], headers[3]) << "ten points further down";
}

// A header picture goes behind the text and a footer picture in front of it; a picture whose
// output is suppressed is left out.
TEST(DocxMakerHeaderFooterTest, BandPicturesAreAnchoredToThePartsFirstParagraph) {
  // 4 x 4 x 3 = 48 bytes. The pictures differ only in their token, so nothing else can decide
  // which one is left out.
  const auto picture = [](std::uint64_t token) {
    PageObject object(nimbel::common::ObjectType::kFigure, {100, 20, 140, 40}, 1.0f, 0);
    auto* image = object.get_image();
    image->rect = object.rect;
    image->width = image->height = 4;
    image->channels = 3;
    image->pixels.assign(48, 128);
    image->source_output_token = token;
    return object;
  };
  // Does not fit in 32 bits. If the token were cut to 32 bits on its way, the callback would get 7
  // and answer false, and the picture would be written.
  constexpr std::uint64_t kSuppressed = (1ull << 32) + 7;
  Page page = page_of(1);
  page.header_objects = {picture(0), picture(kSuppressed)};
  page.footer_objects = {picture(0)};
  DocxMaker maker;
  maker.set_source_output_suppression_callback([](std::uint64_t token) { return token == kSuppressed; });
  razizov::model::Header header;
  razizov::model::Footer footer;
  maker.make_header_content(&header, page);
  maker.make_footer_content(&footer, page);
  for (const auto& [part, in_front] : {std::pair<const razizov::model::HeaderFooterContent*, bool>{&header, false},
                                       {&footer, true}}) {
    const auto& anchor = static_cast<const Paragraph&>(*part->blocks.front());
    // The header was given two pictures and the footer one. A single inline in each shows that the
    // suppressed picture left nothing behind, not even an empty run.
    ASSERT_EQ(anchor.inlines.size(), 1u);
    ASSERT_EQ(anchor.inlines[0]->kind(), InlineKind::kImage);
    const auto& image = static_cast<const razizov::model::Image&>(*anchor.inlines[0]);
    EXPECT_EQ(image.inFrontOfText, in_front);
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
