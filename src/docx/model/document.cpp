/*
 * Builds and edits the body of a document and its settings. Block calls work out an index, by
 * position or by the address of a known paragraph, and pass a new node to insert_block, which
 * stores it and returns a reference for further editing. Setting calls write the public fields
 * directly, while style and header/footer calls are forwarded to the member that keeps them. The
 * Paragraph overloads at the end insert a section break through the same path and can bind a
 * header and footer to it.
 */
#include "docx/model/document.h"

#include <utility>

#include "docx/model/word_language.h"

namespace razizov::model {

namespace {

// A4 is 210 by 297 mm; at 1440 twips to the inch, 210 / 25.4 * 1440 is about 11906 and 297 gives
// about 16838.
constexpr int kA4ShortSide = 11906;  // twips
constexpr int kA4LongSide = 16838;   // twips

void set_initial_style_defaults(DocumentStyleDefaults& defaults) {
  RunStyle& run = defaults.runDefaults;
  run.asciiTheme = "minorHAnsi";
  run.eastAsiaTheme = "minorHAnsi";
  run.hAnsiTheme = "minorHAnsi";
  run.cstheme = "minorBidi";
  run.sizePt = 11.0;
  run.lang = "en-US";
  run.langEastAsia = "en-US";
  run.langBidi = "ar-SA";
  ParagraphStyle& paragraph = defaults.paragraphDefaults;
  paragraph.autoSpaceDE = false;
  paragraph.autoSpaceDN = false;
  paragraph.widowControl = false;
  paragraph.overflowPunct = true;
  // With the "auto" rule Word counts line in 240ths of a line, so 240 is single spacing.
  paragraph.line = 240;
  paragraph.lineRule = "auto";
  paragraph.spacingBefore = 0;
  paragraph.spacingAfter = 0;
  paragraph.indentLeft = 0;
  paragraph.indentRight = 0;
  paragraph.jc = 0;
}

}  // namespace

Doc::Doc() { set_initial_style_defaults(styleDefaults); }

template <typename Node>
Node& Doc::insert_block(std::size_t index, std::unique_ptr<Node> node) {
  // Taken before the move, which leaves node null. The object itself stays on the heap, so the
  // reference survives later growth of blocks. The index must not exceed blocks.size().
  Node& ref = *node;
  blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
  return ref;
}

// Compares addresses of top-level blocks. The not-found value, blocks.size(), is also the append
// position, so an insert next to a paragraph that is not in the body goes to its end.
std::size_t Doc::index_of(const BlockNode& block) const {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].get() == &block) return i;
  }
  return blocks.size();
}

std::size_t Doc::index_after(const BlockNode& block) const {
  const std::size_t index = index_of(block);
  // An absent block must not be stepped past: size() + 1 would give an iterator beyond the end.
  return index == blocks.size() ? index : index + 1;
}

Paragraph& Doc::appendParagraph() {
  return insert_block(blocks.size(), std::make_unique<Paragraph>());
}

Table& Doc::appendTable(int rows, int columns) {
  return insert_block(blocks.size(), std::make_unique<Table>(rows, columns));
}

Paragraph& Doc::appendParagraph(const std::string& text) {
  Paragraph& paragraph = appendParagraph();
  paragraph.appendText(text);
  return paragraph;
}

Paragraph& Doc::appendPageBreak() {
  Paragraph& paragraph = appendParagraph();
  paragraph.appendPageBreak();
  return paragraph;
}

// Each call inserts at index 0, so paragraphs prepended one after another end up in reverse order
// of the calls.
Paragraph& Doc::prependParagraph() { return insert_block(0, std::make_unique<Paragraph>()); }

Paragraph& Doc::prependParagraph(const std::string& text) {
  Paragraph& paragraph = prependParagraph();
  paragraph.appendText(text);
  return paragraph;
}

Paragraph& Doc::insertParagraphBefore(const Paragraph& paragraph) {
  return insert_block(index_of(paragraph), std::make_unique<Paragraph>());
}

Paragraph& Doc::insertParagraphAfter(const Paragraph& paragraph) {
  return insert_block(index_after(paragraph), std::make_unique<Paragraph>());
}

SectionBreak& Doc::appendSectionBreak() {
  return insert_block(blocks.size(), std::make_unique<SectionBreak>(pageSetup));
}

SectionBreak& Doc::insertSectionBreakBefore(const Paragraph& paragraph) {
  return insert_block(index_of(paragraph), std::make_unique<SectionBreak>(pageSetup));
}

SectionBreak& Doc::insertSectionBreakAfter(const Paragraph& paragraph) {
  return insert_block(index_after(paragraph), std::make_unique<SectionBreak>(pageSetup));
}

bool Doc::removeParagraph(const Paragraph& paragraph) {
  const std::size_t index = index_of(paragraph);
  if (index == blocks.size()) return false;
  // Destroys the paragraph, so the caller's reference is dead once this returns true.
  blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

// Keeps the tag as given and derives three language slots of the run defaults from it; the other
// defaults set by the constructor are unchanged.
void Doc::setDefaultLanguage(const std::string& tag) {
  defaultLanguage = tag;
  WordLanguage slots = document_word_language(tag);
  RunStyle& run = styleDefaults.runDefaults;
  run.lang = std::move(slots.lang);
  run.langEastAsia = std::move(slots.eastAsia);
  run.langBidi = slots.bidi.value_or("ar-SA");  // Word's default complex-script language
}

// Puts the A4 size in place of whatever page size was set before, so a custom size has to be set
// after this call.
void Doc::setPageOrientation(PageOrientation orientation) {
  pageOrientation = orientation;
  pageSetup.orientation = orientation;
  const bool portrait = orientation == PageOrientation::kPortrait;
  pageSetup.pageWidth = portrait ? kA4ShortSide : kA4LongSide;
  pageSetup.pageHeight = portrait ? kA4LongSide : kA4ShortSide;
}

void Doc::setGutter(GutterPosition position, double centimetres) {
  // The cast cuts off the fraction: 2.54 cm gives 1440 twips, and 1 cm gives 566 from 566.9.
  const int width = static_cast<int>(centimetres / 2.54 * 1440.0);
  gutterPosition = position;
  // The width is held both here and in pageSetup, and the two must change together; the position
  // is held only on the document.
  gutter = width;
  pageSetup.gutter = width;
}

void Doc::addVars(const std::map<std::string, std::string>& variables) {
  // A name already present takes the new value; names not in the argument are kept.
  for (const auto& [name, value] : variables) docVars[name] = value;
}

void Doc::upsertParagraphStyle(std::string styleId, std::string name, std::string basedOn,
                               ParagraphStyle paragraphStyle, RunStyle runStyle) {
  styles.upsertParagraphStyle(std::move(styleId), std::move(name), std::move(basedOn),
                              std::move(paragraphStyle), std::move(runStyle));
}

// Creates the header on first use, so even a call meant just to look leaves an empty header
// behind. Use documentHeader() to test for one.
Header& Doc::header() {
  if (!header_) header_ = std::make_unique<Header>();
  return *header_;
}

Footer& Doc::footer() {
  if (!footer_) footer_ = std::make_unique<Footer>();
  return *footer_;
}

HeaderFooterPair Doc::registerSectionForHeaderFooter(const SectionBreak* section) {
  return sectionHeaderFooters.registerSectionForHeaderFooter(section);
}

HeaderFooterPair Doc::registerSectionForHeaderFooterReuse(const SectionBreak* section,
                                                          Header* header, Footer* footer) {
  return sectionHeaderFooters.registerSectionForHeaderFooterReuse(section, header, footer);
}

HeaderFooterPair Doc::registerLastSectionForHeaderFooter() {
  return sectionHeaderFooters.registerLastSectionForHeaderFooter();
}

HeaderFooterPair Doc::registerLastSectionForHeaderFooterReuse(Header* header, Footer* footer) {
  return sectionHeaderFooters.registerLastSectionForHeaderFooterReuse(header, footer);
}

std::vector<SectionHFView> Doc::sectionHeaderFooterViews() const {
  return sectionHeaderFooters.views();
}

// The break goes directly after this paragraph, which should be a top-level block of doc; the type
// is set on the break's own page setup after insertion.
SectionBreak& Paragraph::insertSectionBreak(Doc& doc, SectionType type) {
  SectionBreak& section = doc.insertSectionBreakAfter(*this);
  section.pageSetup.sectionType = type;
  return section;
}

SectionBreak& Paragraph::insertSectionBreak(Doc& doc, SectionType type, Header* header,
                                            Footer* footer) {
  SectionBreak& section = insertSectionBreak(doc, type);
  // The break's address is the key, and it stays the same while the block lives. If header or
  // footer is null, the registry creates both; the returned pair is dropped here but can be read
  // from sectionHeaderFooterViews().
  doc.registerSectionForHeaderFooterReuse(&section, header, footer);
  return section;
}

SectionBreak& Paragraph::insertSectionBreak(Doc& doc) {
  return insertSectionBreak(doc, SectionType::kNextPage);
}

SectionBreak& Paragraph::insertSectionBreak(Doc& doc, Header* header, Footer* footer) {
  return insertSectionBreak(doc, SectionType::kNextPage, header, footer);
}

}  // namespace razizov::model
