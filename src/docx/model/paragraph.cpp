#include "docx/model/paragraph.h"

#include <cmath>

namespace razizov::model {

void visit_text_nodes(const InlineList& children, const std::function<void(Text&)>& visitor) {
  for (const auto& child : children) {
    if (!child) continue;
    switch (child->kind()) {
      case InlineKind::kBookmark:
        visit_text_nodes(static_cast<Bookmark&>(*child).children, visitor);
        break;
      case InlineKind::kHyperlink:
        visit_text_nodes(static_cast<Hyperlink&>(*child).children, visitor);
        break;
      case InlineKind::kText:
        visitor(static_cast<Text&>(*child));
        break;
      default:
        break;
    }
  }
}

Text& Paragraph::appendRun() { return emplaceInline<Text>(); }

Text& Paragraph::appendText(const std::string& text) { return emplaceInline<Text>(text); }

Text& Paragraph::appendRun(const std::string& text, double sizePt) {
  RunStyle run_style;
  run_style.sizePt = sizePt;
  return emplaceInline<Text>(text, std::move(run_style));
}

Text& Paragraph::appendRun(const std::string& text, double sizePt, const std::string& font,
                           const std::string& eastAsiaFont) {
  RunStyle run_style;
  run_style.sizePt = sizePt;
  run_style.ascii = font;
  run_style.eastAsia = eastAsiaFont.empty() ? font : eastAsiaFont;
  run_style.hAnsi = font;
  run_style.cs = font;
  return emplaceInline<Text>(text, std::move(run_style));
}

MathFraction& Paragraph::appendMathFraction(std::string numerator, std::string denominator,
                                            std::string openDelimiter,
                                            std::string closeDelimiter, RunStyle style) {
  return emplaceInline<MathFraction>(std::move(numerator), std::move(denominator),
                                     std::move(openDelimiter), std::move(closeDelimiter),
                                     std::move(style));
}

SoftHyphen& Paragraph::appendSoftHyphen() { return emplaceInline<SoftHyphen>(); }
Tab& Paragraph::appendTab() { return emplaceInline<Tab>(); }
Break& Paragraph::appendLineBreak() { return emplaceInline<Break>(Break::kLine); }
Break& Paragraph::appendPageBreak() { return emplaceInline<Break>(Break::kPage); }
Break& Paragraph::appendColumnBreak() { return emplaceInline<Break>(Break::kColumn); }

Hyperlink& Paragraph::appendHyperlink(std::string text, std::string url) {
  Hyperlink& link = emplaceInline<Hyperlink>(Hyperlink::kExternal, std::move(url));
  link.emplaceChild<Text>(std::move(text));
  return link;
}

Hyperlink& Paragraph::appendBookmarkHyperlink(std::string text, std::string bookmarkName) {
  Hyperlink& link = emplaceInline<Hyperlink>(Hyperlink::kInternal, std::move(bookmarkName));
  link.emplaceChild<Text>(std::move(text));
  return link;
}

BookmarkStart& Paragraph::appendBookmarkStart(std::string name, int id) {
  return emplaceInline<BookmarkStart>(std::move(name), id);
}

BookmarkEnd& Paragraph::appendBookmarkEnd(int id) { return emplaceInline<BookmarkEnd>(id); }

void Paragraph::setLineSpacingSingle() { setLineSpacing(240, "auto"); }

void Paragraph::setLineSpacing(int line, std::string rule) {
  style.line = line;
  style.lineRule = std::move(rule);
}

void Paragraph::setLineSpacingLines(double lines) {
  setLineSpacing(static_cast<int>(std::llround(lines * 240.0)), "auto");
}

void Paragraph::setLineSpacingExactly(int twips) { setLineSpacing(twips, "exact"); }

void Paragraph::setBeforeSpacingAuto() { style.beforeAutospacing = true; }
void Paragraph::setAfterSpacingAuto() { style.afterAutospacing = true; }

void Paragraph::setBeforeSpacingTwip(int twips) {
  style.spacingBefore = twips;
  style.beforeAutospacing.reset();
}

void Paragraph::setAfterSpacingTwip(int twips) {
  style.spacingAfter = twips;
  style.afterAutospacing.reset();
}

namespace {

// Hundredths of a line or of a character, truncated toward zero.
std::int32_t hundredths(double value) { return static_cast<std::int32_t>(value * 100.0); }

}  // namespace

void Paragraph::setBeforeSpacingLines(double lines) {
  style.beforeLines = hundredths(lines);
  style.beforeAutospacing.reset();
}

void Paragraph::setAfterSpacingLines(double lines) {
  style.afterLines = hundredths(lines);
  style.afterAutospacing.reset();
}

void Paragraph::setLeftIndentChars(double chars) { style.indentLeftChars = hundredths(chars); }
void Paragraph::setRightIndentChars(double chars) { style.indentRightChars = hundredths(chars); }
void Paragraph::setFirstLineChars(double chars) { style.indentFirstLineChars = hundredths(chars); }
void Paragraph::setHangingChars(double chars) { style.indentHangingChars = hundredths(chars); }

void Paragraph::appendTabStop(int position, nimbel::common::CatalogueTabType leader,
                              std::string alignment) {
  style.tabStops.push_back(TabStop{position, leader, std::move(alignment)});
}

TabStop& Paragraph::lastTabStop() {
  if (style.tabStops.empty()) style.tabStops.push_back(TabStop{});
  return style.tabStops.back();
}

void Paragraph::setTabPosition(int position) { lastTabStop().position = position; }

void Paragraph::setTabLeader(nimbel::common::CatalogueTabType leader) {
  if (static_cast<int>(leader) == 0) return;
  lastTabStop().leader = leader;
}

void Paragraph::setTabVal(std::string alignment) { lastTabStop().alignment = std::move(alignment); }

namespace {

void enable_border(DocxBorder& border, nimbel::common::CellBorderStyle style, double width,
                   std::string color) {
  border.style = style;
  border.width = width;
  border.color = std::move(color);
  border.enabled = true;
}

}  // namespace

void Paragraph::setTopBorder(nimbel::common::CellBorderStyle s, double w, std::string c) {
  enable_border(style.topBorder, s, w, std::move(c));
}
void Paragraph::setBottomBorder(nimbel::common::CellBorderStyle s, double w, std::string c) {
  enable_border(style.bottomBorder, s, w, std::move(c));
}
void Paragraph::setLeftBorder(nimbel::common::CellBorderStyle s, double w, std::string c) {
  enable_border(style.leftBorder, s, w, std::move(c));
}
void Paragraph::setRightBorder(nimbel::common::CellBorderStyle s, double w, std::string c) {
  enable_border(style.rightBorder, s, w, std::move(c));
}

void Paragraph::setBorders(nimbel::common::CellBorderStyle s, double w, const std::string& c) {
  setTopBorder(s, w, c);
  setBottomBorder(s, w, c);
  setLeftBorder(s, w, c);
  setRightBorder(s, w, c);
}

void Paragraph::setFontSize(double sizePt) {
  visit_text_nodes(inlines, [sizePt](Text& run) { run.style.sizePt = sizePt; });
}

void Paragraph::setFont(const std::string& font, const std::string& eastAsiaFont) {
  const std::string& east_asia = eastAsiaFont.empty() ? font : eastAsiaFont;
  visit_text_nodes(inlines, [&](Text& run) {
    run.style.ascii = font;
    run.style.hAnsi = font;
    run.style.cs = font;
    run.style.eastAsia = east_asia;
  });
}

void Paragraph::setFontStyle(unsigned flags) {
  visit_text_nodes(inlines, [flags](Text& run) {
    RunStyle& s = run.style;
    s.bold = (flags & 1u) != 0;
    s.italic = (flags & 2u) != 0;
    s.strike = (flags & 4u) != 0;
    s.underline = (flags & 8u) != 0;
    s.highlight = (flags & 16u) != 0;
    if (!s.underline) {
      s.underlineVal.reset();
      s.underlineColor.reset();
    }
    if (!s.highlight) s.highlightColor.reset();
  });
}

void Paragraph::setCharacterSpacing(int twips) {
  visit_text_nodes(inlines, [twips](Text& run) { run.style.characterSpacing = twips; });
}

std::string Paragraph::getText() const {
  std::string result;
  visit_text_nodes(inlines, [&result](Text& run) { result += run.text; });
  return result;
}

Text* Paragraph::firstRun() {
  Text* first = nullptr;
  visit_text_nodes(inlines, [&first](Text& run) {
    if (!first) first = &run;
  });
  return first;
}

const Text* Paragraph::firstRun() const { return const_cast<Paragraph*>(this)->firstRun(); }

}  // namespace razizov::model
