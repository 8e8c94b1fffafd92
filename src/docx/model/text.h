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

  void appendSym(std::string font, std::string code);
  // ASCII text becomes one Wingdings symbol entry per byte (code "F0" + hex byte); text with
  // any byte of 0x80 or above is appended to `text` unchanged.
  void appendWingdingsChar(const std::string& value);

  std::string text;
  RunStyle style;
  std::vector<Sym> syms;  // written after the text of the same run
};

}  // namespace razizov::model
