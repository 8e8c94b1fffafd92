/*
 * Checks how a table of contents is written to a Word document, by saving pages and querying the
 * resulting XML. Small builders make entries with an anchor, a level, a page label and text spans;
 * the tests then adjust them, save, and read back paragraphs, tab stops, links and styles. An
 * entry can carry both a plain title and measured text, and much of what is tested is which of the
 * two ends up in the link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "model/span_text.h"
#include "model/string_utils.h"
#include "saved_docx_support.h"

namespace morvent::conversion::docx::testing::docx_maker_catalogue {
namespace {

using nimbel::common::CatalogueObject;

const std::string kBody = "word/document.xml";
const std::string kStyles = "word/styles.xml";

// The title is the same for every entry, so reading "Title" in the output shows that the plain
// title was written and not the spans. Without spans the entry keeps no text lines at all.
CatalogueObject::CatalogueBody entry_of(const std::string& anchor, int level, int64_t page,
                                        const std::wstring& label, std::vector<std::string> spans) {
  CatalogueObject::CatalogueBody entry;
  entry.anchor = anchor;
  entry.level = level;
  entry.page_number = page;
  entry.page_text = label;
  entry.leader_kind = 0;
  entry.title = L"Title";
  if (!spans.empty()) entry.text = one_line_text_of(spans);
  return entry;
}

CatalogueObject contents_of(std::vector<CatalogueObject::CatalogueBody> entries) {
  CatalogueObject contents;
  contents.rect = {72.0f, 72.0f, 500.0f, 300.0f};
  contents.entries = std::move(entries);
  return contents;
}

// The text of a paragraph's runs, hyperlinks included.
std::string paragraph_text(const pugi::xml_node& p) {
  std::string text;
  for (const pugi::xpath_node& t : p.select_nodes(".//w:t")) text += t.node().child_value();
  return text;
}

// The six entries cover a label without a page number, a page number without a label, a line with
// neither, levels 0 and 10 just outside the styled range, and an entry without lines. The checks
// below rely on their order.
TEST(DocxMakerCatalogue, EntryParagraphs) {
  CatalogueObject contents = contents_of({
      entry_of("_Toc1", 1, -1, L"iv", {"Preface", "iv"}),
      entry_of("_Toc2", 2, 12, L"", {"Scope", "12"}),
      entry_of("", 1, -1, L"", {"A line without page"}),
      entry_of("_Toc3", 0, 3, L"3", {"Level zero", "3"}),
      entry_of("_Toc4", 10, 4, L"4", {"Level ten", "4"}),
      entry_of("_Toc5", 1, 5, L"5", {}),
  });
  contents.entries[1].leader_kind = 2;
  contents.entries[1].text.tab_stops = {400.0f, 120.0f};
  contents.entries[1].text.line_spacing = 14.0f;  // exact
  const SavedDocx docx(pages_of(page_with(1, {object_of(contents)})));
  // Leaves out paragraphs that carry section properties, as those are not entries.
  const pugi::xpath_node_set paragraphs = docx.select(kBody, "//w:body/w:p[not(w:pPr/w:sectPr)]");
  std::vector<pugi::xml_node> written;
  for (const pugi::xpath_node& p : paragraphs) {
    // A link counts even when it is empty. The entries at levels 0 and 10 have no text and are
    // kept in the list by this alone.
    if (p.node().child("w:hyperlink") || !paragraph_text(p.node()).empty()) written.push_back(p.node());
  }
  ASSERT_EQ(written.size(), 6u);

  const auto style_of = [](const pugi::xml_node& p) {
    return std::string(p.select_node("w:pPr/w:pStyle/@w:val").attribute().value());
  };
  const auto tab_of = [](const pugi::xml_node& p, const char* attribute) {
    return std::string(p.select_node("w:pPr/w:tabs/w:tab").node().attribute(attribute).value());
  };
  // Looks only at runs directly under the paragraph, so it reads the page number that follows the
  // link and not the title inside it.
  const auto page_of_entry = [](const pugi::xml_node& p) {
    return std::string(p.select_node("w:r[last()]/w:t").node().child_value());
  };
  EXPECT_EQ(style_of(written[0]), "TOC1");
  EXPECT_EQ(page_of_entry(written[0]), "iv");
  EXPECT_EQ(tab_of(written[0], "w:leader"), "") << "an entry without a known leader gets none";
  EXPECT_EQ(tab_of(written[0], "w:pos"), "8296");
  EXPECT_EQ(std::string(written[0].child("w:hyperlink").attribute("w:anchor").value()), "_Toc1");
  // The entry has spans but no parts, so its link shows the plain title and not "Preface".
  EXPECT_EQ(paragraph_text(written[0].child("w:hyperlink")), "Title");

  EXPECT_EQ(style_of(written[1]), "TOC2");
  EXPECT_EQ(page_of_entry(written[1]), "12");
  EXPECT_EQ(tab_of(written[1], "w:leader"), "dot");
  // The first stop, 400 points, gives 400 * 20 = 8000 twips; likewise the exact line spacing of 14
  // points gives 280.
  EXPECT_EQ(tab_of(written[1], "w:pos"), "8000");
  EXPECT_EQ(std::string(written[1].select_node("w:pPr/w:spacing/@w:line").attribute().value()), "280");
  EXPECT_FALSE(written[0].select_node("w:pPr/w:spacing/@w:line"));  // never measured

  // With no anchor there is nothing to link to, and the text comes from the entry's line instead
  // of its title.
  EXPECT_FALSE(written[2].child("w:hyperlink"));
  EXPECT_EQ(paragraph_text(written[2]), "A line without page");

  for (const pugi::xml_node& outside : {written[3], written[4]}) {
    EXPECT_EQ(style_of(outside), "");
    EXPECT_EQ(paragraph_text(outside), "");
  }
  EXPECT_EQ(paragraph_text(written[5]), "5");  // no lines: the page number only
  // Several entries share level 1, yet its style must be defined just once.
  EXPECT_EQ(docx.select(kStyles, "//w:style[@w:styleId='TOC1']").size(), 1u);
  EXPECT_EQ(docx.select(kStyles, "//w:style[@w:styleId='TOC2']").size(), 1u);
  EXPECT_EQ(docx.select(kBody, "//w:sdt").size(), 0u);
}

// Both pages describe level 2, with 100 twips and Arial on the first and 300 twips and Courier New
// on the second. The values of the first page must win, and the style must not appear twice.
TEST(DocxMakerCatalogue, LevelStyleDefinedTwiceKeepsTheFirst) {
  std::vector<nimbel::common::Page> pages;
  for (const auto& [after, font] : {std::pair{100, "Arial"}, std::pair{300, "Courier New"}}) {
    CatalogueObject contents = contents_of({entry_of("_Toc1", 2, 1, L"1", {"Scope", "1"})});
    CatalogueObject::DocxLevelStyle& level = contents.level_styles_docx.emplace_back();
    level.level = 2;
    level.space_after_twips = after;
    level.line_spacing = 240;
    // This rule value is written as "auto", the mode in which a line value of 240 means single
    // spacing.
    level.line_rule = 2;
    level.font = font;
    level.bold = true;
    level.valid = true;
    pages.push_back(page_with(static_cast<int>(pages.size()) + 1, {object_of(contents)}));
  }
  const SavedDocx docx(std::move(pages));
  const std::string toc2 = "//w:style[@w:styleId='TOC2']";
  ASSERT_EQ(docx.select(kStyles, toc2).size(), 1u);
  EXPECT_EQ(docx.values(kStyles, toc2 + "/w:pPr/w:spacing/@w:after"), std::vector<std::string>{"100"});
  EXPECT_EQ(docx.values(kStyles, toc2 + "/w:pPr/w:spacing/@w:lineRule"), std::vector<std::string>{"auto"});
  EXPECT_EQ(docx.values(kStyles, toc2 + "/w:rPr/w:rFonts/@w:eastAsia"), std::vector<std::string>{"Arial"});
  EXPECT_EQ(docx.select(kStyles, toc2 + "/w:rPr/w:b").size(), 1u);
}

// The marked contents with an entry are wrapped in a content control with the contents gallery.
// The other object is flagged too but has no entries, and the single gallery value shows that it
// adds no control.
TEST(DocxMakerCatalogue, MarkedContentsBecomeAContentControl) {
  CatalogueObject marked = contents_of({entry_of("_Toc1", 1, 1, L"1", {"Scope", "1"})});
  marked.catalogue_flag_b = true;
  CatalogueObject empty = contents_of({});
  empty.catalogue_flag_a = true;
  const SavedDocx docx(pages_of(page_with(1, {object_of(empty), object_of(marked)})));
  EXPECT_EQ(docx.values(kBody, "//w:sdt/w:sdtPr/w:docPartObj/w:docPartGallery/@w:val"),
            std::vector<std::string>{"Table of Contents"});
  EXPECT_EQ(docx.select(kBody, "//w:sdt/w:sdtContent/w:p/w:hyperlink[@w:anchor='_Toc1']").size(), 1u);
}

TEST(DocxMakerCatalogue, TitlePartsTakeTheStylesOfTheirSpans) {
  CatalogueObject contents = contents_of({entry_of("_Toc1", 1, 5, L"5", {"1.", " ", "Introduction", "5"})});
  CatalogueObject::CatalogueBody& entry = contents.entries.front();
  entry.parts = {L"1.", L" Introduction"};
  // The part "1." takes span 0 and turns bold. The part " Introduction" takes span 2 and turns
  // italic, as the blank span 1 holds none of its visible characters. The page number after the
  // link takes the style of the last span.
  std::vector<nimbel::common::TextSpan>& spans = entry.text.lines.front().spans;
  spans[0].style.bold = true;
  spans[2].style.italic = true;
  spans[3].style.bold = true;
  const SavedDocx docx(pages_of(page_with(1, {object_of(contents)})));
  const pugi::xml_node link = docx.select(kBody, "//w:hyperlink").first().node();
  std::vector<std::string> runs;
  // Picks only runs with text, so the run holding the tab is not listed.
  for (const pugi::xpath_node& run : link.select_nodes("w:r[w:t]")) {
    const pugi::xml_node r = run.node();
    runs.push_back(std::string(r.child("w:t").child_value()) + (r.select_node("w:rPr/w:b") ? " b" : "") +
                   (r.select_node("w:rPr/w:i") ? " i" : ""));
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"1. b", " Introduction i"}));
  EXPECT_TRUE(docx.select(kBody, "//w:p[w:hyperlink]/w:r[last()]/w:rPr/w:b").first());
}

// A line of spans 10 high on the contents' top row, glyphs 5 wide: (text, left) per span.
nimbel::common::TextLine glyph_line(const std::vector<std::pair<std::u32string, float>>& pieces, float top = 72.0f) {
  // The line's box grows to cover each span. The span's text is filled in from its glyphs, so the
  // two agree.
  nimbel::common::TextLine line;
  for (const auto& [text, left] : pieces) {
    nimbel::common::TextSpan span = morvent::testing::text_span(text, left, top, 10, 5);
    utils::set_span_text(span);
    line.rect.union_rect(span.rect, false);
    line.spans.push_back(std::move(span));
  }
  return line;
}

// "10.1 Intro" whose full stop's box hugs its ink (1.3 high), 2.3 points before the next digit.
nimbel::common::TextLine dotted_number_line() {
  nimbel::common::TextLine line = glyph_line({{U"10.1 ", 72}, {U"Intro", 100}, {U"4", 500}});
  // Index 2 is the full stop of "10.1 ". Its box starts at 82 and now ends at 84.7, while the next
  // digit starts at 87, which leaves the 2.3 points that must not be taken for a gap after the
  // section number.
  nimbel::common::Rect& stop = line.spans.front().chars[2].box;
  stop = {stop.left, 80.7f, stop.left + 2.7f, 82.0f};
  return line;
}

// The hyperlink's text with each tab as a tab character.
std::string title_with_tabs(const pugi::xml_node& link) {
  pugi::xpath_node_set parts = link.select_nodes(".//w:t | .//w:tab");
  // Puts the nodes in document order, since a node set from a query is not sure to be sorted and
  // the tabs must fall between the right words.
  parts.sort();
  std::string text;
  for (const auto& part : parts) {
    text += std::string(part.node().name()) == "w:tab" ? std::string("\t") : std::string(part.node().child_value());
  }
  return text;
}

TEST(DocxMakerCatalogue, ASetApartSectionNumberIsFollowedByATabToItsTitle) {
  // "6.1 " ends at 72 + 4 * 5 = 92 and "Fonts" starts at 120, so a tab bridges the gap. Its stop
  // is the title's offset plus the left indent, 120 - 72 + 10 = 58 points or 1160 twips. "Chapter"
  // stands just as far apart in its case but is no section number and gets no tab. The tab that
  // ends each title leads to the page number.
  const struct Case {
    const char* name;
    nimbel::common::TextLine line;
    std::string title;
    std::vector<std::string> stops;  // position and alignment of each tab stop
  } cases[] = {
      {"wide gap", glyph_line({{U"6.1 ", 72}, {U"Fonts", 120}, {U"4", 500}}), "6.1\tFonts\t",
       {"1160 left", "8000 right"}},
      {"dotted number, ink-high full stop", dotted_number_line(), "10.1 Intro\t", {"8000 right"}},
      {"one space", glyph_line({{U"1.1 Scope", 72}, {U"4", 500}}), "1.1 Scope\t", {"8000 right"}},
      {"no section number", glyph_line({{U"Chapter ", 72}, {U"Fonts", 120}, {U"4", 500}}), "Chapter Fonts\t",
       {"8000 right"}},
  };
  for (const Case& c : cases) {
    CatalogueObject::CatalogueBody entry = entry_of("_Toc1", 1, 4, L"4", {});
    entry.text.lines = {c.line};
    entry.text.rect = c.line.rect;
    entry.text.left_indent = 10.0f;
    entry.text.tab_stops = {400.0f};
    entry.title.clear();
    // The last span is the page number and belongs to neither the parts nor the title. Writing the
    // bound as i + 1 avoids an unsigned wrap on an empty line.
    for (std::size_t i = 0; i + 1 < c.line.spans.size(); ++i) {
      entry.parts.push_back(utils::StringUtils::get_span_wstring(c.line.spans[i]));
      entry.title += entry.parts.back();
    }
    const SavedDocx docx(pages_of(page_with(1, {object_of(contents_of({entry}))})));
    EXPECT_EQ(title_with_tabs(docx.select(kBody, "//w:hyperlink").first().node()), c.title) << c.name;
    std::vector<std::string> stops;
    for (const pugi::xpath_node& tab : docx.select(kBody, "//w:p/w:pPr/w:tabs/w:tab")) {
      stops.push_back(std::string(tab.node().attribute("w:pos").value()) + " " + tab.node().attribute("w:val").value());
    }
    EXPECT_EQ(stops, c.stops) << c.name;
  }
}

// An entry whose label stood too close to give a tab stop of its own stops where its label
// starts, as the stops of the other entries do.
TEST(DocxMakerCatalogue, AnEntryWithoutATabStopStopsAtItsLabel) {
  CatalogueObject::CatalogueBody entry = entry_of("_Toc1", 1, 65, L"65", {});
  entry.text.lines = {glyph_line({{U"Chapter 5 ", 72}, {U"Scripts", 122}, {U"65", 500}})};
  entry.text.rect = entry.text.lines.front().rect;
  entry.text.left_indent = 10.0f;
  const SavedDocx docx(pages_of(page_with(1, {object_of(contents_of({entry}))})));
  // The label starts at 500 in a text box that starts at 72 with an indent of 10, so the stop is
  // 500 - 72 + 10 = 438 points, or 8760 twips.
  EXPECT_EQ(docx.values(kBody, "//w:p/w:pPr/w:tabs/w:tab/@w:pos"), std::vector<std::string>{"8760"});
}

TEST(DocxMakerCatalogue, AWrappedTitleKeepsBothLinesAndEndsInItsPageNumber) {
  CatalogueObject::CatalogueBody entry = entry_of("_Toc1", 1, 92, L"92", {});
  // The page number stands on the second line only, and it must still end up as the run after the
  // link. "9.1 " ends at 92, right where the next span starts, so no tab follows the section
  // number.
  entry.text.lines = {glyph_line({{U"9.1 ", 72}, {U"Preformatted(text,", 92}}),
                      glyph_line({{U"maxLength=None)", 84}, {U"92", 500}}, 84.0f)};
  entry.text.rect = {72.0f, 72.0f, 510.0f, 94.0f};
  entry.title = L"9.1 Preformatted(text, maxLength=None)";
  const SavedDocx docx(pages_of(page_with(1, {object_of(contents_of({entry}))})));
  EXPECT_EQ(title_with_tabs(docx.select(kBody, "//w:hyperlink").first().node()),
            "9.1 Preformatted(text, maxLength=None)\t");
  EXPECT_EQ(docx.values(kBody, "//w:p[w:hyperlink]/w:r[last()]/w:t"), std::vector<std::string>{"92"});
}

// A span with an image index stands for a picture inside the title. With one such span the link
// starts with the drawing and goes on with the text of the spans, so "Overview" appears and not
// the plain title.
TEST(DocxMakerCatalogue, TitleWithAPictureNumberGetsAnInlineImage) {
  const auto contents_with_placeholders = [](std::vector<std::string> spans, int placeholders) {
    CatalogueObject contents = contents_of({entry_of("_Toc1", 1, 7, L"7", std::move(spans))});
    nimbel::common::TextObject& text = contents.entries.front().text;
    nimbel::common::ImageObject& picture = text.images.emplace_back();
    picture.rect = {72.0f, 72.0f, 82.0f, 84.0f};
    picture.width = 2;
    picture.height = 2;
    picture.channels = 3;
    // Two by two pixels with three channels need exactly 12 bytes.
    picture.pixels.assign(12, 200);
    for (int i = 0; i < placeholders; ++i) text.lines.front().spans[static_cast<std::size_t>(i)].image_index = 0;
    return contents;
  };
  const SavedDocx pictured(pages_of(page_with(1, {object_of(contents_with_placeholders({"", "Overview", "7"}, 1))})));
  const pugi::xml_node link = pictured.select(kBody, "//w:hyperlink").first().node();
  ASSERT_TRUE(link.first_child());
  EXPECT_TRUE(link.first_child().select_node(".//w:drawing/wp:inline"));
  EXPECT_EQ(paragraph_text(link), "Overview");
  // The size comes from the picture's box and not from its pixels: 10 points wide is 10 * 12700 =
  // 127000 EMU.
  EXPECT_EQ(pictured.values(kBody, "//wp:inline/wp:extent/@cx"), std::vector<std::string>{"127000"});

  // Two placeholders naming one picture: the plain title is written instead.
  const SavedDocx doubled(pages_of(page_with(1, {object_of(contents_with_placeholders({"", "", "7"}, 2))})));
  EXPECT_EQ(doubled.select(kBody, "//w:drawing").size(), 0u);
  EXPECT_EQ(paragraph_text(doubled.select(kBody, "//w:hyperlink").first().node()), "Title");
}

}  // namespace
}  // namespace morvent::conversion::docx::testing::docx_maker_catalogue
