#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace velmarkdown {

// One block of a Markdown document; its text ends in its own line break.
class Basic {
 public:
  virtual ~Basic() = default;
  virtual std::string GetString() = 0;
};

// A paragraph: its text with the emphasis marks applied. Text given with flags is document
// text and is escaped before it is marked; `Raw` text is Markdown already.
class Paragraph : public Basic {
 public:
  Paragraph() = default;
  Paragraph(const std::string& text, bool bold, bool italic, bool strikethrough);
  static std::shared_ptr<Paragraph> Raw(const std::string& markdown);

  void SetText(const std::string& text, bool bold, bool italic, bool strikethrough);
  void AppendText(const std::string& text, bool bold, bool italic, bool strikethrough);
  // The text, then a hard line break ("  \n").
  std::string GetString() override;

 private:
  std::string text_;
};

// A heading of level 1 to 6.
class Title : public Basic {
 public:
  explicit Title(int level = 1);

  std::shared_ptr<Paragraph> GetTitleParagraph() { return paragraph_; }
  // Takes levels 1 to 6 only.
  void SetTitleLevel(int level);
  std::string GetString() override;

 private:
  int level_ = 1;
  std::shared_ptr<Paragraph> paragraph_ = std::make_shared<Paragraph>();
};

// A numbered list.
class Orderlist : public Basic {
 public:
  std::shared_ptr<Paragraph> AppendPart();
  std::string GetString() override;

 private:
  std::vector<std::shared_ptr<Paragraph>> items_;
};

// A bulleted list; never empty, it starts with one node at level 0. A node's level is its
// indent in tabs.
class Unorderlist : public Basic {
 public:
  struct UnorderlistNode {
    std::shared_ptr<Paragraph> paragraph;
    int level = 0;
  };

  Unorderlist();

  std::shared_ptr<Paragraph> GetFirstNode() { return nodes_.front().paragraph; }
  // A node at the last node's level.
  std::shared_ptr<Paragraph> AppendBrotherNode();
  std::string GetString() override;

 private:
  std::shared_ptr<Paragraph> append_node(int level);

  std::list<UnorderlistNode> nodes_;
};

}  // namespace velmarkdown
