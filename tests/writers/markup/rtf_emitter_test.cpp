/*
 * Drives the RTF emitter directly, below the level of pages. The usual sequence is to open a file,
 * change the format structures that the emitter hands out by pointer, call a write method that
 * reads them, and close. Expected strings are exact control words, because their order is part of
 * the output being checked. The last tests cover the text helpers and calls made while no document
 * is open.
 */
#include "writers/markup/rtf_emitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "markup_test_support.h"
#include "writers/markup/rtf_text.h"

namespace librtf {
namespace {

using morvent::markup::testing::read_text;
// What open writes when it gets null for its lists: seven fonts, \f0 to \f6, and fifteen colours.
// body_of removes it by length, so a change to the default header has to be repeated here, or each
// test that strips it fails.
constexpr const char* kDefaultHeader =
    "{\\rtf1\\ansi\\ansicpg65001\\deff0{\\fonttbl"
    "{\\f0\\froman\\fcharset0\\cpg1252 Times New Roman}{\\f1\\fswiss\\fcharset0\\cpg1252 Arial}"
    "{\\f2\\fmodern\\fcharset0\\cpg1252 Courier New}{\\f3\\fscript\\fcharset0\\cpg1252 Cursive}"
    "{\\f4\\fdecor\\fcharset0\\cpg1252 Old English}{\\f5\\ftech\\fcharset0\\cpg1252 Symbol}"
    "{\\f6\\fbidi\\fcharset0\\cpg1252 Miriam}}{\\colortbl"
    "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;"
    "\\red255\\green255\\blue0;\\red255\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red255\\green255\\blue255;\\red128\\green0\\blue0;\\red0\\green128\\blue0;"
    "\\red0\\green0\\blue128;\\red128\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red0\\green128\\blue128;\\red128\\green128\\blue128;}"
    "{\\*\\generator librtf v1.2;}\\uc1\n{\\info{\\author none}{\\company none}}"
    "\\viewkind1\\viewscale100\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440"
    "\\margb1440\\gutter0";

// Opens a document with the default tables, runs `body` on it and returns what follows the
// header in the closed file.
template <typename Body>
std::string body_of(Body body, const char* fonts = nullptr) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("out.rtf");
  Emitter emitter;
  EXPECT_EQ(emitter.open(path, fonts, nullptr, nullptr), kRtfSuccess);
  body(emitter);
  EXPECT_EQ(emitter.close(), kRtfSuccess);
  // A second close must also succeed, so callers may close twice.
  EXPECT_EQ(emitter.close(), kRtfSuccess);
  const std::string text = read_text(path);
  // A custom font list changes the header, so the whole file is returned and the caller checks the
  // start itself.
  if (fonts != nullptr) return text;
  EXPECT_EQ(text.rfind(kDefaultHeader, 0), 0u);
  return text.substr(std::string(kDefaultHeader).size());
}

TEST(RtfEmitterTest, DefaultParagraphIsByteExact) {
  EXPECT_EQ(body_of([](Emitter& e) {
              // Null text writes nothing at all: the expected output holds just the one paragraph
              // with "x".
              EXPECT_EQ(e.start_paragraph(nullptr, false, false, {}), kRtfNothingToDo);
              EXPECT_EQ(e.start_paragraph("x", false, false, {}), kRtfSuccess);
            }),
            "\n\\pard\\plain\\hyphpar\\overflow\\cwrap\n\\ql\\fi0\\li0\\ri0\\sb0\\sa0\\sl0"
            "\\animtext0\\expndtw0\\kerning0\\charscalex100\\f0\\fs24\\cf0\\b0\\caps0\\striked0"
            "\\i0\\outl0\\shad0\\scaps0\\strike0\\ulnone x\n\\par}");
}

TEST(RtfEmitterTest, RightToLeftParagraphIsByteExact) {
  // Right aligned as on the page; the right-to-left characters take the paragraph's font,
  // size and bold through the associated words.
  EXPECT_EQ(body_of([](Emitter& e) {
              // The pointer leads to the emitter's own format, so changes made here apply to the
              // next start_paragraph without being passed along.
              RTF_PARAGRAPH_FORMAT& p = *e.get_paragraphformat();
              p.right_to_left = true;
              // Alignment 2 selects \qr. The font is an index into the font table and the size is
              // in half-points, so 1 and 28 become \f1 and \fs28, repeated as \af1 and \afs28.
              // Italic was left off, hence \ai0.
              p.alignment = 2;
              p.font = 1;
              p.font_size = 28;
              p.bold = true;
              EXPECT_EQ(e.start_paragraph("x", false, false, {}), kRtfSuccess);
            }),
            "\n\\pard\\plain\\hyphpar\\overflow\\cwrap\n\\qr\\rtlpar\\fi0\\li0\\ri0\\sb0\\sa0\\sl0"
            "\\animtext0\\expndtw0\\kerning0\\charscalex100\\f1\\fs28\\cf0\\b\\caps0\\striked0"
            "\\i0\\outl0\\shad0\\scaps0\\strike0\\ulnone\\rtlch\\af1\\afs28\\ab\\ai0 x\n\\par}");
}

TEST(RtfEmitterTest, FontListAndWordsOutsideTheirTables) {
  // In the list "A;;B;" the empty name is skipped, so B becomes \f1, not \f2. Listed fonts are
  // written as \fnil instead of a family.
  const std::string text = body_of(
      [](Emitter& e) {
        // Neither 6 nor 18 has a word in its table, so nothing is written: \fi0 directly follows
        // \cwrap, and no underline word comes after \strike0. The empty text still makes a
        // paragraph, unlike null.
        e.get_paragraphformat()->alignment = 6;
        e.get_paragraphformat()->underline = 18;
        e.start_paragraph("", false, false, {});
      },
      "A;;B;");
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg65001\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0\\cpg1252 A}"
                       "{\\f1\\fnil\\fcharset0\\cpg1252 B}}{\\colortbl\\red0",
                       0),
            0u);
  EXPECT_NE(text.find("\\cwrap\n\\fi0"), std::string::npos);
  EXPECT_NE(text.find("\\strike0 \n\\par}"), std::string::npos);
}

TEST(RtfEmitterTest, TextBoxAndSection) {
  const std::string text = body_of([](Emitter& e) {
    // This flag adds the \sect that ends the section before; without it only \sectd is written.
    // Break kind 2 selects \sbkpage.
    e.get_sectionformat()->new_section = true;
    e.get_sectionformat()->break_kind = 2;
    e.write_sectionformat();
    // The rectangle is in points: 10, 20 and 110 become 200, 400 and 2200 twips. The bottom edge
    // is expected at 2160, below the 2000 that 100 points would give. The box is opened and closed
    // within this one call.
    e.start_paragraph("y", true, true, {10, 20, 110, 100});
  });
  EXPECT_EQ(text.rfind("\n\\sect\\sectd\\sbkpage\\pgwsxn12240\\pghsxn15840\\marglsxn1800"
                       "\\margrsxn1800\\margtsxn1440\\margbsxn1440\\guttersxn0\\headery720"
                       "\\footery720{\\shp{\\*\\shpinst\\shpleft200\\shptop400\\shpright2200"
                       "\\shpbottom2160\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt0\\shpz118",
                       0),
            0u);
  EXPECT_NE(text.find("{\\shptxt \n\\pard\\plain"), std::string::npos);
  EXPECT_NE(text.find("\\ulnone y}}}\n\n\\par}"), std::string::npos);
}

// Each switched-on decoration writes its words after the alignment word, in a fixed order.
TEST(RtfEmitterTest, ParagraphDecorations) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, which lets each case carry its
    // own setup.
    void (*set)(RTF_PARAGRAPH_FORMAT&);
    const char* words;  // between "\\ql" and "\\fi0"
  };
  const Case cases[] = {
      {"right tab with dots",
       [](RTF_PARAGRAPH_FORMAT& p) {
         p.tab_stop_on = true;
         p.tab_position = 9000;
         // Kind 2 gives \tqr and leader 1 gives \tldot. Both must come before \tx, since in RTF
         // they describe the tab position that follows them.
         p.tab_kind = 2;
         p.tab_leader = 1;
       },
       "\\tqr\\tldot\\tx9000"},
      {"left tab, unknown leader",
       [](RTF_PARAGRAPH_FORMAT& p) {
         p.tab_stop_on = true;
         p.tab_position = 720;
         // Leader 7 has no word and the default kind needs none, so only the position remains.
         p.tab_leader = 7;
       },
       "\\tx720"},
      {"default bullet", [](RTF_PARAGRAPH_FORMAT& p) { p.numbering_on = true; },
       "{\\*\\pn\\pnlvl11\\pnsp360\\pntxtb \x95}"},
      {"box border",
       [](RTF_PARAGRAPH_FORMAT& p) {
         // Side 5 selects \box and style 3 \brdrdb. Spacing is written before colour, although the
         // structure lists colour first.
         p.border = {.on = true, .side = 5, .style = 3, .width = 15, .colour = 2, .spacing = 40};
       },
       "\\box\\brdrdb\\brdrw15\\brsp40\\brdrcf2"},
      {"border without side or style",
       [](RTF_PARAGRAPH_FORMAT& p) { p.border = {.on = true, .side = 6, .style = 18, .width = 5}; },
       "\\brdrw5\\brsp0\\brdrcf0"},
      {"shading",
       [](RTF_PARAGRAPH_FORMAT& p) {
         // The intensity is in hundredths of a percent, so 2500 is 25 percent. Pattern 5 selects
         // \bgcross, and both colours are indexes into the colour table.
         p.shading = {.on = true, .intensity = 2500, .pattern = 5, .pattern_colour = 1,
                      .background_colour = 3};
       },
       "\\shading2500\\bgcross\\cfpat1\\cbpat3"},
      {"all four",
       [](RTF_PARAGRAPH_FORMAT& p) {
         p.tab_stop_on = true;
         p.tab_position = 100;
         p.tab_kind = 3;
         p.numbering_on = true;
         // Replaces the default bullet, byte 0x95, that the earlier case expects.
         p.bullet = '*';
         p.border = {.on = true, .side = 1};
         p.shading = {.on = true};
       },
       "\\tqdec\\tx100{\\*\\pn\\pnlvl11\\pnsp360\\pntxtb *}\\brdrt\\brdrs\\brdrw0\\brsp0\\brdrcf0"
       "\\shading0\\cfpat0\\cbpat0"},
  };
  for (const Case& c : cases) {
    // Each case opens a fresh emitter, so no decoration carries over from the case before.
    const std::string text = body_of([&c](Emitter& e) {
      c.set(*e.get_paragraphformat());
      e.start_paragraph("x", false, false, {});
    });
    // Including the words on both sides makes an extra or misplaced word fail too.
    EXPECT_NE(text.find(std::string("\\cwrap\n\\ql") + c.words + "\\fi0"), std::string::npos)
        << c.name << ": " << text;
  }
}

TEST(RtfEmitterTest, SectionPageNumberAndColumns) {
  const std::string text = body_of([](Emitter& e) {
    // A reference to the emitter's own format: the second write keeps the two columns set for the
    // first and differs only in the fields changed in between.
    RTF_SECTION_FORMAT& s = *e.get_sectionformat();
    s.page_number_on = true;
    s.break_kind = 1;
    s.columns_on = true;
    s.column_count = 2;
    e.write_sectionformat();
    s.line_between_columns = true;
    s.page_number_on = false;
    s.break_kind = 0;
    e.write_sectionformat();
  });
  // Break kind 1 gives \sbkcol, and 0 gives \sbknone in the second section. No \sect appears,
  // because new_section was not set.
  EXPECT_EQ(text.rfind("\n\\sectd\\pgnx720\\pgny720\\sbkcol\\cols2\\colsx720\\pgwsxn12240", 0), 0u)
      << text;
  EXPECT_NE(text.find("\n\\sectd\\sbknone\\cols2\\colsx720\\linebetcol\\pgwsxn12240"),
            std::string::npos);
}

TEST(RtfEmitterTest, TableCellsAndPicture) {
  const std::string text = body_of([](Emitter& e) {
    // Without column widths there is no table, even though a row height and a text are given.
    EXPECT_EQ(e.write_rtf_table_box({}, {12}, {{{"x"}}}, {}), kRtfNothingToDo);
    e.get_tablecellformat()->bottom.on = true;
    // Style 18 has no word, so the width directly follows \clbrdrt. The bottom border was only
    // switched on and shows the defaults, \brdrs and width 5.
    e.get_tablecellformat()->top = {.on = true, .style = 18, .width = 5};
    e.get_tablecellformat()->shading = {true, 0, 0, 0, 3};
    // Widths of 100 and 50 points put the first edges at 2000 and 3000 twips. The first row has a
    // third cell beyond the two columns, expected to end at 4000, and the second row has only one.
    // Heights 12 and 30 become \trrh240 and \trrh600.
    EXPECT_EQ(e.write_rtf_table_box({100, 50}, {12, 30}, {{{"a"}, {"{b}"}, {"\xC3\xA9"}}, {{"c"}}},
                                    {0, 0, 200, 50}),
              kRtfSuccess);
    // The bytes are written as two upper-case hex digits each, keeping the leading zero: 0x0A is
    // "0A".
    EXPECT_EQ(e.load_image({0x0A, 0xFF}, 100, 50, 1, 2, 3, 4), kRtfSuccess);
  });
  EXPECT_NE(text.find("\\trrh240\\"), std::string::npos);
  EXPECT_NE(text.find("\\trrh600\\"), std::string::npos);
  const std::string cell_words =
      "\n\\tcelld\\clvertalc\\cltxlrtb\\clbrdrb\\brdrs\\brdrw5\\brsp0\\brdrcf0"
      "\\clbrdrt\\brdrw5\\brsp0\\brdrcf0\\clshdng0\\clcfpat0\\clcbpat3\\cellx";
  // The same cell words are expected before each of the three cells, as the cell format stays in
  // force until it is changed.
  EXPECT_NE(text.find(cell_words + "2000\\intbl a\n\\cell "), std::string::npos);
  EXPECT_NE(text.find(cell_words + "3000\\intbl \\{b\\}\n\\cell "), std::string::npos);
  EXPECT_NE(text.find(cell_words + "4000\\intbl \\u233?\n\\cell "), std::string::npos);
  EXPECT_NE(text.find("\n\\trgaph115\\row\\pard}}}\n"), std::string::npos);
  EXPECT_NE(text.find("{\\pict\\pngblip\\picw2000\\pich1000\\picwgoal20\\pichgoal10\n0AFF}}}}}\n"),
            std::string::npos);
}

TEST(RtfEmitterTest, TextForms) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"ascii", "a b", "a b"},
      {"latin", "\xC3\xA9", "\\u233?"},
      {"astral", "\xF0\x9F\x98\x80", "\\u55357?\\u56832?"},
      {"invalid byte", "a\xFF" "b", "a\\u65533?b"},
      {"truncated", "\xE2\x82", "\\u65533?\\u65533?"},
      {"braces", "{x}\\", "\\{x\\}\\\\"},
      {"line feed", "a\nb", "a\\par b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_rtf_unicode(escape_rtf(c.text)), c.expected) << c.name;
  }
  EXPECT_EQ(bin_to_hex({0x0A, 0xFF}), "0AFF");
}

TEST(RtfEmitterTest, NoDocumentOpen) {
  Emitter emitter;
  // With no file open a paragraph counts as a failure, while a table row or picture reports that
  // there is nothing to do. Closing still succeeds, so it may be called in any state.
  EXPECT_EQ(emitter.start_paragraph("x", false, false, {}), kRtfParagraphFailed);
  EXPECT_EQ(emitter.start_tablerow(), kRtfNothingToDo);
  EXPECT_EQ(emitter.load_image({}, 1, 1, 0, 0, 1, 1), kRtfNothingToDo);
  EXPECT_EQ(emitter.close(), kRtfSuccess);
  EXPECT_EQ(emitter.open("/nonexistent-folder/out.rtf", nullptr, nullptr, nullptr),
            kRtfCreateFailed);
}

}  // namespace
}  // namespace librtf
