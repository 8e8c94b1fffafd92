/*
 * Declares the paragraph block: a list of inline nodes plus paragraph properties and an optional
 * numbering reference. The append methods add content in document order and hand back a reference
 * to the new node, so a caller can go on filling it in. Paragraph-level setters work on `style`,
 * while the font setters reach into the runs that are already nodes of the paragraph. Section
 * breaks are blocks of their own and go through the document instead. The data members are public,
 * so other code can read or change them without the methods.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "docx/model/image.h"
#include "docx/model/links.h"
#include "docx/model/math_fraction.h"
#include "docx/model/node.h"
#include "docx/model/paragraph_style.h"
#include "docx/model/section_page_setup.h"
#include "docx/model/simple_inlines.h"
#include "docx/model/text.h"

namespace razizov::model {

// Forward declarations are enough for the references, pointers and by-value parameters declared
// below. Code that calls a method taking one of these structs by value, or that instantiates
// emplaceInline with one of these classes, has to include the full definition.
class Doc;
class DrawingGroup;
class DrawingPathGroup;
class Footer;
class Header;
class SectionBreak;
class Shape;
class TextFrame;
class VmlPathShape;
struct DrawingGroupProperties;
struct DrawingPathGroupProperties;
struct RectEmu;
struct ShapeStyle;
struct VmlPathShapeProperties;

// Kept in an optional by Paragraph, so an unset reference differs from one whose numId is 0.
// `ilvl` is the list level, and 0 is the outermost.
struct NumberingRef {
  std::int32_t numId = 0;
  std::int32_t ilvl = 0;
};

// Visits the Text nodes of `children` in document order, descending into hyperlinks and
// bookmarks; text boxes and drawings are not entered.
void visit_text_nodes(const InlineList& children, const std::function<void(Text&)>& visitor);

class Paragraph final : public BlockNode {
 public:
  BlockKind kind() const override { return BlockKind::kParagraph; }

  // Builds the node on the heap and gives it to `inlines`. The returned reference stays valid
  // while later nodes are added, and ends when the entry is removed or the paragraph is destroyed.
  template <typename Node, typename... Args>
  Node& emplaceInline(Args&&... args) {
    auto node = std::make_unique<Node>(std::forward<Args>(args)...);
    // Taken before the move, because `node` is null once the list has taken the pointer.
    Node& ref = *node;
    inlines.push_back(std::move(node));
    return ref;
  }

  // Content.
  Text& appendRun();
  Text& appendText(const std::string& text);
  Text& appendRun(const std::string& text, double sizePt);
  Text& appendRun(const std::string& text, double sizePt, const std::string& font,
                  const std::string& eastAsiaFont);
  MathFraction& appendMathFraction(std::string numerator, std::string denominator,
                                   std::string openDelimiter, std::string closeDelimiter,
                                   RunStyle style);
  SoftHyphen& appendSoftHyphen();
  Tab& appendTab();
  Break& appendLineBreak();
  Break& appendPageBreak();
  Break& appendColumnBreak();
  Hyperlink& appendHyperlink(std::string text, std::string url);
  Hyperlink& appendBookmarkHyperlink(std::string text, std::string bookmarkName);
  // Start and end are separate nodes that WordprocessingML pairs by id: use the same id for both
  // and append the covered content between the two calls.
  BookmarkStart& appendBookmarkStart(std::string name, int id);
  BookmarkEnd& appendBookmarkEnd(int id);
  // A picture of the encoded file. Wrap "embedded" places it inline, any other wrap anchors it
  // at the frame.
  Image& appendImage(Image::FileData file, RectEmu frame, int zIndex, std::string wrap, bool inFrontOfText);

  // Floating boxes and drawings (paragraph_drawings.cpp).
  Shape& appendShape(std::string geometry, const RectEmu& frame, int zOrder,
                     std::string fillColor, std::string lineColor);
  Shape& appendShape(std::string geometry, const RectEmu& frame, int zOrder,
                     std::string fillColor, std::string lineColor, const ShapeStyle& style);
  TextFrame& appendTextFrame(const RectEmu& frame, bool zeroOffsets, std::string fillColor,
                             std::string lineColor, bool vertical);
  DrawingPathGroup& appendDrawingPathGroup(DrawingPathGroupProperties properties);
  VmlPathShape& appendVmlPathShape(VmlPathShapeProperties properties);
  DrawingGroup& appendDrawingGroup(DrawingGroupProperties properties);

  // Paragraph properties.
  void setLineSpacingSingle();
  // ParagraphStyle::line depends on its rule: 360 is one and a half lines under "auto" but 18
  // points under any other rule.
  void setLineSpacing(int line, std::string rule);
  void setLineSpacingLines(double lines);
  void setLineSpacingExactly(int twips);
  void setBeforeSpacingAuto();
  void setAfterSpacingAuto();
  void setBeforeSpacingTwip(int twips);
  void setAfterSpacingTwip(int twips);
  // ParagraphStyle::beforeLines counts hundredths of a line, so one and a half lines is 150 there.
  void setBeforeSpacingLines(double lines);
  void setAfterSpacingLines(double lines);
  void setLeftIndentChars(double chars);
  void setRightIndentChars(double chars);
  // ParagraphStyle::indentFirstLineChars counts hundredths of a character, so an indent of two
  // characters is 200 there.
  void setFirstLineChars(double chars);
  void setHangingChars(double chars);
  void appendTabStop(int position, nimbel::common::CatalogueTabType leader,
                     std::string alignment);
  void setTabPosition(int position);
  void setTabLeader(nimbel::common::CatalogueTabType leader);
  void setTabVal(std::string alignment);
  void setTopBorder(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setBottomBorder(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setLeftBorder(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setRightBorder(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setBorders(nimbel::common::CellBorderStyle style, double width, const std::string& color);

  // Run properties of every Text reached by visit_text_nodes.
  void setFontSize(double sizePt);
  void setFont(const std::string& font, const std::string& eastAsiaFont);
  // Bits: 1 bold, 2 italic, 4 strike, 8 underline, 16 highlight.
  void setFontStyle(unsigned flags);
  void setCharacterSpacing(int twips);

  std::string getText() const;
  Text* firstRun();
  const Text* firstRun() const;

  // Section breaks after this paragraph (the document root holds them).
  SectionBreak& insertSectionBreak(Doc& doc);
  // A break is a block node and cannot be stored in `inlines`, which is why the Doc has to be
  // passed in.
  SectionBreak& insertSectionBreak(Doc& doc, SectionType type);
  SectionBreak& insertSectionBreak(Doc& doc, Header* header, Footer* footer);
  SectionBreak& insertSectionBreak(Doc& doc, SectionType type, Header* header, Footer* footer);

  ParagraphStyle style;
  std::optional<NumberingRef> numbering;
  // Owns the nodes; their order is the document order.
  InlineList inlines;

 private:
  TabStop& lastTabStop();
};

}  // namespace razizov::model
