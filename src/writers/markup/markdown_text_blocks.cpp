/*
 * Builds Markdown blocks whose text is escaped and marked when it is set or appended, while
 * heading, number and bullet prefixes are added in GetString. Lists hand out shared paragraphs, so
 * a caller can fill an item after creating it. Paragraph::Raw stores its text without escaping.
 */
#include "writers/markup/markdown_text_blocks.h"

#include <algorithm>

#include "writers/markup/markdown_escape.h"

namespace velmarkdown {

namespace {

constexpr int kMaxTitleLevel = 6;
constexpr const char* kHardBreak = "  \n";

bool is_title_level(int level) { return level >= 1 && level <= kMaxTitleLevel; }

// The escaped text between the emphasis marks of the flags.
std::string decorate(const std::string& text, bool bold, bool italic, bool strikethrough) {
  std::string prefix;
  if (strikethrough) prefix += "~~";
  if (bold) prefix += "**";
  if (italic) prefix += "*";
  // Reversing the characters closes the marks in opposite order, which works because each mark
  // repeats one character: all flags on "x" give "~~***x***~~".
  const std::string suffix(prefix.rbegin(), prefix.rend());
  return prefix + MarkdownEscape::text(text) + suffix;
}

}  // namespace

Paragraph::Paragraph(const std::string& text, bool bold, bool italic, bool strikethrough)
    : text_(decorate(text, bold, italic, strikethrough)) {}

std::shared_ptr<Paragraph> Paragraph::Raw(const std::string& markdown) {
  auto paragraph = std::make_shared<Paragraph>();
  paragraph->text_ = markdown;
  return paragraph;
}

void Paragraph::SetText(const std::string& text, bool bold, bool italic, bool strikethrough) {
  text_ = decorate(text, bold, italic, strikethrough);
}

void Paragraph::AppendText(const std::string& text, bool bold, bool italic, bool strikethrough) {
  // Each piece gets its own marks and escaping; the text already held is not touched.
  text_ += decorate(text, bold, italic, strikethrough);
}

std::string Paragraph::GetString() { return text_ + kHardBreak; }

Title::Title(int level) { SetTitleLevel(level); }

void Title::SetTitleLevel(int level) {
  // A level outside 1 to 6 leaves the current one in place.
  if (is_title_level(level)) level_ = level;
}

std::string Title::GetString() {
  return std::string(static_cast<std::size_t>(level_), '#') + " " + paragraph_->GetString();
}

std::shared_ptr<Paragraph> Orderlist::AppendPart() {
  items_.push_back(std::make_shared<Paragraph>());
  return items_.back();
}

std::string Orderlist::GetString() {
  std::string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    out += std::to_string(i + 1) + ". " + items_[i]->GetString();
  }
  return out;
}

// This first node keeps nodes_ from being empty, so AppendBrotherNode can read back().
Unorderlist::Unorderlist() { append_node(0); }

std::shared_ptr<Paragraph> Unorderlist::append_node(int level) {
  nodes_.push_back({std::make_shared<Paragraph>(), level});
  return nodes_.back().paragraph;
}

std::shared_ptr<Paragraph> Unorderlist::AppendBrotherNode() {
  return append_node(nodes_.back().level);
}

std::string Unorderlist::GetString() {
  std::string out;
  for (const UnorderlistNode& node : nodes_) {
    if (!node.paragraph) continue;
    // Level 2 gives two tabs before "- "; a negative level counts as 0, since the cast would turn
    // it into a huge length.
    out += std::string(static_cast<std::size_t>(std::max(node.level, 0)), '\t') + "- " +
           node.paragraph->GetString();
  }
  return out;
}

}  // namespace velmarkdown
