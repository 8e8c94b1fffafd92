#pragma once

#include <memory>
#include <string>
#include <vector>

#include "writers/markup/markdown_html_paragraph.h"
#include "writers/markup/markdown_image.h"
#include "writers/markup/markdown_table.h"
#include "writers/markup/markdown_text_blocks.h"

namespace velmarkdown {

// A Markdown document: blocks in order and the image files they refer to. Saved as a Markdown
// file, or, when it refers to images, as a zip package holding the Markdown text and the images
// under "images/".
class Markdown {
 public:
  std::shared_ptr<Title> AppendTitle(int level);
  std::shared_ptr<Paragraph> AppendParagraph(const std::string& text);
  std::shared_ptr<Orderlist> AppendOrderList();
  std::shared_ptr<Unorderlist> AppendUnorderList();
  // An empty paragraph: a line of two spaces.
  void AppendLineBreak();
  std::shared_ptr<Image> AppendImage(const std::string& path, const std::string& alt, int height,
                                     int width, const std::string& align);
  std::shared_ptr<Table> AppendTable(int rows, int cols);
  // An empty line, then a horizontal rule.
  void AppendSplitLine();
  // A paragraph of Markdown text taken as it is.
  void AppendRawString(const std::string& markdown);
  std::shared_ptr<Paragraph_html> AppendParagraph_html();

  // The image registry the document's blocks and table cells share.
  std::shared_ptr<ImageInfo> GetImageInfo() const { return images_; }

  // The blocks' texts, concatenated.
  std::string Render() const;
  // Writes the package parent/stem.zip for `path` (parent/stem.ext) with the Markdown entry
  // named after `path`'s file name, then the registered images. 0, or 8 when the package
  // cannot be created and 9 when an entry or image cannot be written (the partial package is
  // removed).
  int SavePackage(const std::string& path) const;
  // The package when the document refers to images; otherwise the Markdown text alone, written
  // to `path` (8 when it cannot be created, 9 when it cannot be written).
  int Save(const std::string& path) const;

 private:
  int SaveText(const std::string& path) const;

  template <typename Block>
  std::shared_ptr<Block> append(std::shared_ptr<Block> block) {
    blocks_.push_back(block);
    return block;
  }

  std::vector<std::shared_ptr<Basic>> blocks_;
  std::shared_ptr<ImageInfo> images_ = std::make_shared<ImageInfo>();
};

}  // namespace velmarkdown
