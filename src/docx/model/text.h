#pragma once

#include <string>
#include <utility>
#include <vector>

#include "docx/model/node.h"
#include "docx/model/run_style.h"

namespace razizov::model {

// One run. Tabs and soft hyphens in `text` are written as elements of their own; other
// control characters except line feed and carriage return are dropped when written.
class Text final : public InlineNode {
 public:
  struct Sym {
    std::string font;
    std::string code;  // character code as hexadecimal text
  };

  Text() = default;
  explicit Text(std::string value) : text(std::move(value)) {}
  Text(std::string value, RunStyle run_style)
      : text(std::move(value)), style(std::move(run_style)) {}

  InlineKind kind() const override { return InlineKind::kText; }

  std::string text;
  RunStyle style;
  std::vector<Sym> syms;  // written after the text of the same run
};

}  // namespace razizov::model
