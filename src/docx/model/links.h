#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "docx/model/node.h"

namespace razizov::model {

class Hyperlink final : public InlineNode {
 public:
  // Any other value makes the node a plain container whose children are written unlinked.
  enum Kind : int { kExternal = 0, kInternal = 1 };

  Hyperlink() = default;
  Hyperlink(Kind k, std::string link_target) : linkKind(k), target(std::move(link_target)) {}
  InlineKind kind() const override { return InlineKind::kHyperlink; }

  template <typename Node, typename... Args>
  Node& emplaceChild(Args&&... args) {
    auto node = std::make_unique<Node>(std::forward<Args>(args)...);
    Node& ref = *node;
    children.push_back(std::move(node));
    return ref;
  }

  Kind linkKind = kExternal;
  std::string target;  // URL (external) or bookmark name (internal)
  InlineList children;
};

// A bookmark spanning its children; its numeric id is assigned when it is written.
class Bookmark final : public InlineNode {
 public:
  Bookmark() = default;
  explicit Bookmark(std::string bookmark_name) : name(std::move(bookmark_name)) {}
  InlineKind kind() const override { return InlineKind::kBookmark; }

  std::string name;
  InlineList children;
};

// A bookmark start with a caller-chosen id.
class BookmarkStart final : public InlineNode {
 public:
  BookmarkStart(std::string bookmark_name, std::int32_t bookmark_id)
      : name(std::move(bookmark_name)), id(bookmark_id) {}
  InlineKind kind() const override { return InlineKind::kBookmarkStart; }

  std::string name;
  std::int32_t id = 0;
};

class BookmarkEnd final : public InlineNode {
 public:
  explicit BookmarkEnd(std::int32_t bookmark_id) : id(bookmark_id) {}
  InlineKind kind() const override { return InlineKind::kBookmarkEnd; }

  std::int32_t id = 0;
};

}  // namespace razizov::model
