/*
 * Tests the document model in memory, without writing a file: page setup, default languages,
 * bookmarks, the header and footer registry, block editing and paragraph setters. Blocks and
 * inlines are held through pointers, and the tests rely on this when they keep references across
 * later appends and compare addresses. Many expectations pin the units stored for the part, where
 * fractions are cut off, not rounded. Bookmark tests describe the tree of inlines as a short
 * string through shape_of.
 */
#include "docx/model/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace razizov::model {
namespace {

// Names of the paragraph's inlines: a run by its text, a bookmark as name(children).
std::string shape_of(const InlineList& list) {
  std::string out;
  for (const auto& node : list) {
    // The separator is added before the kind is known, so an inline of another kind shows up as an
    // empty place between commas and is not lost from the shape.
    if (!out.empty()) out += ", ";
    if (node->kind() == InlineKind::kText) {
      out += static_cast<const Text&>(*node).text;
    } else if (node->kind() == InlineKind::kBookmark) {
      const auto& bookmark = static_cast<const Bookmark&>(*node);
      out += bookmark.name + "(" + shape_of(bookmark.children) + ")";
    }
  }
  return out;
}

// Gives four runs at indexes 0 to 3, the positions that the bookmark tests pass as ranges. The
// paragraph belongs to doc, so the reference must not outlive it.
Paragraph& abcd(Doc& doc) {
  Paragraph& p = doc.appendParagraph();
  for (const char* text : {"a", "b", "c", "d"}) p.appendText(text);
  return p;
}

// Rounding would give 567. The gutter is kept twice, on the document and in its page setup, and
// the setter must change both.
TEST(DocModel, SetGutterTruncatesCentimetresToTwips) {
  Doc doc;
  doc.setGutter(GutterPosition::kLeft, 1.0);  // 1 / 2.54 * 1440 = 566.93
  EXPECT_EQ(doc.gutter, 566);
  EXPECT_EQ(doc.pageSetup.gutter, 566);
  EXPECT_EQ(doc.gutterPosition, GutterPosition::kLeft);
}

TEST(DocModel, OrientationSwapsTheA4Sides) {
  Doc doc;
  doc.setPageOrientation(PageOrientation::kLandscape);
  EXPECT_EQ(doc.pageSetup.pageWidth, 16838);
  EXPECT_EQ(doc.pageSetup.pageHeight, 11906);
  // Going back to portrait must restore the sides and not merely relabel them, so this step
  // catches a setter that changes only the orientation flag.
  doc.setPageOrientation(PageOrientation::kPortrait);
  EXPECT_EQ(doc.pageSetup.pageWidth, 11906);
  EXPECT_EQ(doc.pageSetup.pageHeight, 16838);
  EXPECT_EQ(doc.pageSetup.orientation, PageOrientation::kPortrait);
}

// The tag goes into one of three slots and the other two keep their defaults, en-US, en-US and
// ar-SA. So zh-CN fills the East Asian slot, he-IL the bidi slot and fr-FR the main one. Matching
// is case-sensitive: ZH-cn is not taken for Chinese and lands in the main slot, as does an empty
// tag.
TEST(DocModel, DefaultLanguageSetsTheThreeRunLanguages) {
  struct Case {
    std::string tag, main, east_asian, bidi;
  };
  const Case cases[] = {
      {"zh-CN", "en-US", "zh-CN", "ar-SA"}, {"ja-JP", "en-US", "ja-JP", "ar-SA"},
      {"he-IL", "en-US", "en-US", "he-IL"}, {"ar-EG", "en-US", "en-US", "ar-EG"},
      {"ur-PK", "en-US", "en-US", "ur-PK"}, {"fr-FR", "fr-FR", "en-US", "ar-SA"},
      {"fil", "fil", "en-US", "ar-SA"},     {"en-GB", "en-GB", "en-US", "ar-SA"},
      {"ZH-cn", "ZH-cn", "en-US", "ar-SA"}, {"", "", "en-US", "ar-SA"},
      // Thai and Hindi are complex scripts: their tag in the Latin slot would break Latin words.
      {"th-TH", "en-US", "en-US", "th-TH"}, {"hi-IN", "en-US", "en-US", "hi-IN"},
      {"ru-RU", "ru-RU", "en-US", "ar-SA"},
  };
  for (const Case& c : cases) {
    Doc doc;
    doc.setDefaultLanguage(c.tag);
    const RunStyle& run = doc.styleDefaults.runDefaults;
    EXPECT_EQ(run.lang, c.main) << c.tag;
    EXPECT_EQ(run.langEastAsia, c.east_asian) << c.tag;
    EXPECT_EQ(run.langBidi, c.bidi) << c.tag;
    // The document keeps the tag as given, whichever slot it went to.
    EXPECT_EQ(doc.defaultLanguage, c.tag);
  }
}

// The range is half-open, so 1 to 3 wraps b and c. Both ends are limited to the four inlines, and
// a last before first is raised to first: 3 to 1 gives an empty bookmark at index 3, and 10 to 12
// gives one at the end.
TEST(DocModel, WrapInBookmarkClampsItsRange) {
  struct Case {
    std::size_t first, last;
    std::string expected;
  };
  const Case cases[] = {
      {1, 3, "a, x(b, c), d"},
      {3, 1, "a, b, c, x(), d"},
      {10, 12, "a, b, c, d, x()"},
      {0, 99, "x(a, b, c, d)"},
  };
  for (const Case& c : cases) {
    Doc doc;
    Paragraph& p = abcd(doc);
    doc.wrapInBookmark(p, c.first, c.last, "x");
    EXPECT_EQ(shape_of(p.inlines), c.expected) << c.first << ".." << c.last;
  }
}

TEST(DocModel, RemovingBookmarksPromotesTheirChildren) {
  Doc doc;
  Paragraph& p = abcd(doc);
  doc.wrapInBookmark(p, 2, 3, "x");  // a, b, x(c), d
  // Indexes count top-level inlines only: after the first wrap, x(c) is a single entry at index 2,
  // so 1 to 3 takes b and the whole inner bookmark.
  doc.wrapInBookmark(p, 1, 3, "x");  // a, x(b, x(c)), d
  // Only three top-level entries are left by now, so the range 3 to 4 shrinks to an empty bookmark
  // after d.
  doc.wrapInBookmark(p, 3, 4, "X");  // case differs: kept
  ASSERT_EQ(shape_of(p.inlines), "a, x(b, x(c)), d, X()");
  EXPECT_EQ(doc.bookmarkNames(), (std::vector<std::string>{"x", "x", "X"}));
  // The count includes the nested bookmark. Children move up to the place of their bookmark, so
  // the text order does not change.
  EXPECT_EQ(doc.removeBookmarksByName("x"), 2);
  EXPECT_EQ(shape_of(p.inlines), "a, b, c, d, X()");
  EXPECT_EQ(doc.removeBookmarksByName("x"), 0);
  EXPECT_TRUE(doc.hasBookmark("X"));
  EXPECT_FALSE(doc.hasBookmark("x"));
}

// Names come from the body first, then from each registered section. One header shared by three
// sections is visited three times, so its bookmark is listed three times.
TEST(DocModel, BookmarksInsideHyperlinksAndRegisteredHeadersAreFound) {
  Doc doc;
  Paragraph& p = doc.appendParagraph();
  Hyperlink& link = p.appendHyperlink("t", "https://example.com");
  link.emplaceChild<Bookmark>("in-link");
  Header shared;
  doc.appendBookmark(shared.appendParagraph(), "in-header");
  Footer footer;
  for (int i = 0; i < 3; ++i) {
    doc.registerSectionForHeaderFooterReuse(&doc.appendSectionBreak(), &shared, &footer);
  }
  EXPECT_EQ(doc.bookmarkNames(), (std::vector<std::string>{"in-link", "in-header", "in-header",
                                                           "in-header"}));
}

TEST(DocModel, RegistryKeepsTheFirstPairOfASection) {
  Doc doc;
  SectionBreak& section = doc.appendSectionBreak();
  Header header;
  Footer footer;
  // With the footer missing, the given header is not used: the document supplies a complete pair
  // of its own, and both pointers are set.
  const auto owned = doc.registerSectionForHeaderFooterReuse(&section, &header, nullptr);
  EXPECT_NE(owned.first, &header);
  ASSERT_NE(owned.first, nullptr);
  ASSERT_NE(owned.second, nullptr);
  // A second call for the same section changes nothing and returns the first pair, even though
  // both parts are given this time.
  const auto again = doc.registerSectionForHeaderFooterReuse(&section, &header, &footer);
  EXPECT_EQ(again, owned);
  // With both parts given, the registry takes the caller's own header, and the plain call below
  // returns the same pair.
  const auto last = doc.registerLastSectionForHeaderFooterReuse(&header, &footer);
  EXPECT_EQ(last.first, &header);
  EXPECT_EQ(doc.registerLastSectionForHeaderFooter(), last);
  const auto views = doc.sectionHeaderFooterViews();
  // One view per section, not per call: the repeated registrations add none. The last section has
  // no SectionBreak, hence its null pointer.
  ASSERT_EQ(views.size(), 2u);
  EXPECT_FALSE(views[0].isLast);
  EXPECT_EQ(views[0].section, &section);
  EXPECT_TRUE(views[1].isLast);
  EXPECT_EQ(views[1].section, nullptr);
}

// The stranger has the same text as the first block, so only a comparison by address can tell them
// apart.
TEST(DocModel, BlocksAreFoundByAddress) {
  Doc doc;
  Paragraph& first = doc.appendParagraph("1");
  Doc other;
  Paragraph& stranger = other.appendParagraph("1");
  EXPECT_FALSE(doc.removeParagraph(stranger));
  EXPECT_EQ(doc.blocks.size(), 1u);
  doc.insertParagraphAfter(stranger).appendText("end");  // not a block here: appended
  doc.insertParagraphBefore(first).appendText("0");
  // Blocks are now "0", first, the new section break and "end", since the break goes right behind
  // its paragraph.
  SectionBreak& section = first.insertSectionBreak(doc, SectionType::kOddPage);
  EXPECT_EQ(section.pageSetup.sectionType, SectionType::kOddPage);
  ASSERT_EQ(doc.blocks.size(), 4u);
  EXPECT_EQ(doc.blocks[2].get(), &section);
  EXPECT_EQ(static_cast<Paragraph&>(*doc.blocks[3]).getText(), "end");
  EXPECT_TRUE(doc.removeParagraph(first));
  EXPECT_EQ(doc.blocks.size(), 3u);
}

// Each break takes a copy of the page setup when it is appended, so a later change of orientation
// reaches only the breaks that follow.
TEST(DocModel, SectionBreaksCopyThePageSetupOfTheirTime) {
  Doc doc;
  SectionBreak& before = doc.appendSectionBreak();
  doc.setPageOrientation(PageOrientation::kLandscape);
  EXPECT_EQ(before.pageSetup.pageWidth, 11906);
  EXPECT_EQ(doc.appendSectionBreak().pageSetup.pageWidth, 16838);
}

// A leader without any tab stop is ignored, while a position creates a left-aligned stop. Lines
// before a paragraph are stored in hundredths, 0.5 as 50, and clear the automatic spacing.
TEST(ParagraphModel, PropertySettersStoreThePartsUnits) {
  Paragraph p;
  p.setTabLeader(nimbel::common::CatalogueTabType::kNone);
  EXPECT_TRUE(p.style.tabStops.empty());
  p.setTabPosition(567);
  ASSERT_EQ(p.style.tabStops.size(), 1u);
  EXPECT_EQ(p.style.tabStops[0].position, 567);
  EXPECT_EQ(p.style.tabStops[0].leader, nimbel::common::CatalogueTabType::kNone);
  EXPECT_EQ(p.style.tabStops[0].alignment, "left");
  p.setLineSpacingLines(1.15);
  EXPECT_EQ(p.style.line, 276);
  EXPECT_EQ(p.style.lineRule, "auto");
  p.setBeforeSpacingAuto();
  p.setBeforeSpacingLines(0.5);
  EXPECT_EQ(p.style.beforeLines, 50);
  EXPECT_FALSE(p.style.beforeAutospacing.has_value());
  // Cut off towards zero: -199.9 becomes -199, where rounding down would give -200.
  p.setLeftIndentChars(-1.999);
  EXPECT_EQ(p.style.indentLeftChars, -199);
  EXPECT_FALSE(p.style.topBorder.enabled);
}

// An empty East Asian font name means the Latin one; a given name changes only the eastAsia slot.
TEST(ParagraphModel, RunFontsFallBackToTheLatinFont) {
  Paragraph p;
  const RunStyle& arial = p.appendRun("x", 10.5, "Arial", "").style;
  EXPECT_EQ(arial.eastAsia, "Arial");
  EXPECT_EQ(arial.cs, "Arial");
  const RunStyle& mixed = p.appendRun("y", 10.5, "Arial", "Calibri").style;
  EXPECT_EQ(mixed.eastAsia, "Calibri");
  EXPECT_EQ(mixed.hAnsi, "Arial");
  EXPECT_EQ(mixed.sizePt, 10.5);
}

// The setters go down into links and bookmarks and change the text runs there as well.
TEST(ParagraphModel, RunSettersReachLinksAndBookmarksOnly) {
  Paragraph p;
  Text& plain = p.appendText("A");
  p.appendTab();
  Hyperlink& link = p.appendHyperlink("B", "https://example.com");
  Bookmark& mark = p.emplaceInline<Bookmark>("m");
  // The vector holds pointers, so this reference to the text stays good if the vector grows later.
  Text& marked = static_cast<Text&>(*mark.children.emplace_back(std::make_unique<Text>("C\tD")));
  plain.style.underlineVal = "double";
  plain.style.highlightColor = "red";
  // Value 5 turns on bold and strike, leaves italic off and clears the underline and highlight set
  // just above.
  p.setFontStyle(5);
  p.setFontSize(14);
  auto& linked = static_cast<Text&>(*link.children[0]);
  for (const Text* run : {&plain, &linked, &marked}) {
    EXPECT_TRUE(run->style.bold);
    EXPECT_TRUE(run->style.strike);
    EXPECT_FALSE(run->style.italic);
    EXPECT_EQ(run->style.sizePt, 14);
  }
  EXPECT_FALSE(plain.style.underlineVal.has_value());
  EXPECT_FALSE(plain.style.highlightColor.has_value());
  // The separate tab inline adds nothing to the text, but a tab character inside a run is kept.
  EXPECT_EQ(p.getText(), "ABC\tD");
  EXPECT_EQ(p.firstRun(), &plain);
}

}  // namespace
}  // namespace razizov::model
