#pragma once

#include <string>
#include <utility>

#include "docx/model/node.h"
#include "docx/model/run_style.h"

namespace razizov::model {

// An inline stacked fraction, optionally between delimiters.
class MathFraction final : public InlineNode {
 public:
  MathFraction(std::string num, std::string den, std::string open, std::string close,
               RunStyle run_style)
      : numerator(std::move(num)),
        denominator(std::move(den)),
        openDelimiter(std::move(open)),
        closeDelimiter(std::move(close)),
        style(std::move(run_style)) {}
  InlineKind kind() const override { return InlineKind::kMathFraction; }

  std::string numerator;
  std::string denominator;
  std::string openDelimiter;
  std::string closeDelimiter;
  RunStyle style;  // applied to both arguments
};

}  // namespace razizov::model
