/*
 * Walks a page and appends its content to the Markdown document as blocks, which are rendered
 * later. The order of the calls is the order of the output: running head, columns, set-apart
 * frames, running foot, page marker. Each object goes to the writer for its kind. Body text,
 * titles and list items are added as runs that carry strike-through, while margin texts and
 * captions become inline HTML, where the XML printer does the escaping.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/text/object_text.h"
#include "model/page.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"
#include "writers/markup/markdown_converter.h"
#include "writers/markup/markdown_document.h"
#include "writers/markup/markdown_escape.h"

namespace morvent::conversion::markdown {

namespace {

using nimbel::common::ObjectType;

constexpr const char* kLeftAligned = "text-align:left;";
// Markdown has six levels of headings; a deeper title is written at the sixth.
constexpr int kDeepestHeading = 6;

bool is_body_text(ObjectType type) {
  return type == ObjectType::kParagraph || type == ObjectType::kFormula ||
         type == ObjectType::kPageNumber || type == ObjectType::kCode ||
         type == ObjectType::kAlgorithm;
}

bool is_caption(ObjectType type) {
  return type == ObjectType::kFigureTitle || type == ObjectType::kFigureCaption ||
         type == ObjectType::kTableTitle || type == ObjectType::kTableCaption;
}

// A paragraph's lines as one run of text, joined where the page wrapped them.
std::string paragraph_text(const nimbel::common::TextObject& text) {
  return utils::object_reading_text(text, " ", true);
}

// A list counts as bulleted by its type or by the number format of its first level; deeper levels
// are not looked at.
bool is_bullet_list(const nimbel::common::ListObject& list) {
  const bool bullet_level = !list.numbering.levels.empty() &&
                            list.numbering.levels.front().num_fmt ==
                                nimbel::common::LevelNumFmt::kBullet;
  return list.type == ObjectType::kUnorderedList || bullet_level;
}

// The text's runs, the struck-through ones between "~~" marks with the blanks around them left
// outside (a mark next to a blank would not close).
void append_runs(velmarkdown::Paragraph& paragraph, const nimbel::common::TextObject& text) {
  constexpr const char* kBlanks = " \t";
  std::string run;
  bool struck = false;
  // Writes the run collected so far. For a struck "b " it adds "", "~~b~~" and " "; a run of
  // blanks has nothing to strike and goes out without marks.
  const auto flush = [&] {
    const std::size_t first = run.find_first_not_of(kBlanks);
    if (struck && first != std::string::npos) {
      const std::size_t end = run.find_last_not_of(kBlanks) + 1;
      paragraph.AppendText(run.substr(0, first), false, false, false);
      paragraph.AppendText(run.substr(first, end - first), false, false, true);
      paragraph.AppendText(run.substr(end), false, false, false);
    } else {
      paragraph.AppendText(run, false, false, false);
    }
    run.clear();
  };
  const std::vector<std::vector<std::string>> texts = utils::running_span_texts(text);
  // Spans and texts are paired by index, up to the shorter list at both depths.
  for (std::size_t l = 0; l < text.lines.size() && l < texts.size(); ++l) {
    const std::vector<nimbel::common::TextSpan>& spans = text.lines[l].spans;
    for (std::size_t i = 0; i < spans.size() && i < texts[l].size(); ++i) {
      // The flag changes only after the flush, because flush reads it for the run already
      // collected. It is not reset between lines, so a strike that goes on over a line wrap stays
      // in one pair of marks.
      if (spans[i].style.strike_through != struck) {
        flush();
        struck = spans[i].style.strike_through;
      }
      run += texts[l][i];
    }
  }
  // The last run has no change of style after it to trigger a flush.
  flush();
}

// The text of a running head or foot, as it is shown.
std::string margin_text(const nimbel::common::TextObject& text) {
  const std::string content = paragraph_text(text);
  return content.empty() ? Markdown::UnicodeToUTF8(text.get_wtext(false)) : content;
}

// One left-aligned inline-HTML block holding the texts that are not empty, each a text node.
void append_margin_block(velmarkdown::Markdown& document, const std::vector<std::string>& texts) {
  const auto block = document.AppendParagraph_html();
  block->SetParagraphStyle(kLeftAligned);
  for (const std::string& text : texts) {
    // Backslash escapes would show literally inside the HTML element, so the text is only filtered
    // and put on one line.
    if (!text.empty()) block->AppendTextNode(velmarkdown::MarkdownEscape::single_line(text), "");
  }
}

// The page's running head or foot (the texts of its band) as one block, none without text.
void append_margin_band(velmarkdown::Markdown& document, const std::vector<nimbel::common::PageObject>& band) {
  std::vector<std::string> texts;
  for (const nimbel::common::PageObject& object : band) {
    if (const auto* text = object.get_text()) texts.push_back(margin_text(*text));
  }
  if (std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return !text.empty(); })) {
    append_margin_block(document, texts);
  }
}

}  // namespace

void Markdown::WritePage(nimbel::common::Page& page) {
  append_margin_band(*document_, page.header_objects);
  for (const nimbel::common::Section& section : page.sections) {
    for (const nimbel::common::Column& column : section.columns) {
      for (const nimbel::common::PageObject& object : column.objects) WritePageObject(object, page);
    }
  }
  // Text set apart from the flow (turned text, annotations, text frames) follows it.
  for (const nimbel::common::FatObject& frame : page.fat_objects) {
    for (const nimbel::common::PageObject& object : frame.members) WritePageObject(object, page);
  }
  append_margin_band(*document_, page.footer_objects);
  WritePageEnd(page.number);
}

// The first kind that matches decides; an object of none of these kinds adds nothing.
void Markdown::WritePageObject(const nimbel::common::PageObject& object, const nimbel::common::Page& page) {
  if (const auto* text = object.get_text()) {
    WriteTextObjectToMd(*text);
  } else if (const auto* table = object.get_table()) {
    WriteTableObjectToMd(*table);
  } else if (const auto* list = object.get_list()) {
    WriteListObjectToMd(*list);
  } else if (const auto* catalogue = object.get_catalogue()) {
    WriteCatalogueObjectToTxt(*catalogue);
  } else if (const auto* image = object.get_image()) {
    WriteImageObjectToMd(*image, page);
  }
}

void Markdown::WriteTextObjectToMd(const nimbel::common::TextObject& text) {
  if (text.lines.empty()) return;
  const std::string content = paragraph_text(text);
  if (is_body_text(text.type)) {
    append_runs(*document_->AppendParagraph(""), text);
    // The hard break that ends a paragraph's text does not close the paragraph in Markdown; the
    // blank line does, so the next text is not joined to it.
    document_->AppendLineBreak();
  } else if (text.type == ObjectType::kTitle) {
    // Levels outside 1 to 6 are pulled in, for example 0 to 1 and 9 to 6, since Title ignores a
    // level out of range.
    const int level = std::clamp(text.heading_level, 1, kDeepestHeading);
    append_runs(*document_->AppendTitle(level)->GetTitleParagraph(), text);
  } else if (text.type == ObjectType::kHeader || text.type == ObjectType::kFooter) {
    append_margin_block(*document_, {margin_text(text)});
  } else if (is_caption(text.type)) {
    const auto block = document_->AppendParagraph_html();
    block->SetParagraphStyle(kLeftAligned);
    block->AppendTextNode(velmarkdown::MarkdownEscape::single_line(content), "");
  }
}

void Markdown::WriteImageObjectToMd(const nimbel::common::ImageObject& image,
                                    const nimbel::common::Page& page) {
  const float width = image.rect.right - image.rect.left;
  const float height = image.rect.bottom - image.rect.top;
  // Page 3, counter 5 and three channels give "image_3_5.jpg"; four channels take PNG, as JPEG has
  // no alpha. The number is used up even when no image gets written.
  const std::string path = file_manager.get_image_directory() + "/image_" +
                           std::to_string(page.number) + "_" + std::to_string(image_counter_++) +
                           (image.channels < 4 ? ".jpg" : ".png");
  if (!image.has_data()) return;
  // The file has to exist before AppendImage, because the registry gives no "src" for a local path
  // it cannot find.
  if (!utils::VelCVUtils::save_image_by_object(image, path)) {
    log_format(kLogError, "Markdown image of page {} cannot be written", page.number);
    return;
  }
  document_->AppendImage(path, "", static_cast<int>(height), static_cast<int>(width), "left");
}

void Markdown::WriteListObjectToMd(const nimbel::common::ListObject& list) {
  if (is_bullet_list(list)) {
    const auto bullets = document_->AppendUnorderList();
    // A new bullet list already holds one node, so the first item fills it and later ones are
    // added beside it.
    for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
      const auto node = i == 0 ? bullets->GetFirstNode() : bullets->AppendBrotherNode();
      append_runs(*node, list.item_objects[i]);
    }
    return;
  }
  const auto numbers = document_->AppendOrderList();
  for (const nimbel::common::TextObject& item : list.item_objects) {
    append_runs(*numbers->AppendPart(), item);
  }
}

void Markdown::WriteCatalogueObjectToTxt(const nimbel::common::CatalogueObject& catalogue) {
  for (const auto& entry : catalogue.entries) {
    // The target starts with "#", which `link` accepts as an anchor: the title "Part 1" becomes
    // "#Part%201". The entry goes in raw, as a second escaping would turn the link into plain
    // text.
    document_->AppendRawString(velmarkdown::MarkdownEscape::link(
        paragraph_text(entry.text), '#' + UnicodeToUTF8(entry.title)));
  }
}

void Markdown::WritePageEnd(int page_number) {
  const auto block = document_->AppendParagraph_html();
  block->SetParagraphStyle("text-align:center;");
  block->AppendTextNode("[page" + std::to_string(page_number) + "]", "");
  document_->AppendSplitLine();
}

}  // namespace morvent::conversion::markdown
