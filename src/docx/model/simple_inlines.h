/*
 * Defines small inline nodes without text of their own, told apart through kind().
 */
#pragma once

#include "docx/model/node.h"

namespace razizov::model {

// An optional hyphen.
class SoftHyphen final : public InlineNode {
 public:
  InlineKind kind() const override { return InlineKind::kSoftHyphen; }
};

// kind() is kBreak for line, page and column breaks alike, so code that must distinguish them has
// to read breakKind as well.
class Break final : public InlineNode {
 public:
  enum Kind : int { kLine = 0, kPage = 1, kColumn = 2 };

  Break() = default;
  explicit Break(Kind k) : breakKind(k) {}
  InlineKind kind() const override { return InlineKind::kBreak; }

  Kind breakKind = kLine;
};

// A tab character.
class Tab final : public InlineNode {
 public:
  InlineKind kind() const override { return InlineKind::kTab; }
};

}  // namespace razizov::model
