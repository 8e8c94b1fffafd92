#pragma once

#include <optional>
#include <string>
#include <utility>

#include "docx/model/node.h"
#include "docx/model/run_style.h"

namespace razizov::model {

// Page-number formats, written under these names in section properties; in a field only
// the two Roman formats change the instruction.
enum class PageNumberFormat : int {
  kDecimal = 0,
  kNumberInDash = 1,
  kCardinalText = 2,
  kOrdinalText = 3,
  kLowerLetter = 4,
  kUpperLetter = 5,
  kLowerRoman = 6,
  kUpperRoman = 7,
};

// Common data of the PAGE and NUMPAGES fields.
struct PageField {
  PageField() = default;
  PageField(std::optional<PageNumberFormat> field_format, std::string shown_text,
            std::optional<RunStyle> run_style)
      : format(field_format), text(std::move(shown_text)), runStyle(std::move(run_style)) {}

  std::optional<PageNumberFormat> format;
  std::string text;  // shown until the field is updated; empty shows "1", "i" or "I"
  std::optional<RunStyle> runStyle;
};

// The current page number.
class PageNumber final : public InlineNode, public PageField {
 public:
  using PageField::PageField;
  InlineKind kind() const override { return InlineKind::kPageNumber; }
};

// The page count.
class NumPages final : public InlineNode, public PageField {
 public:
  using PageField::PageField;
  InlineKind kind() const override { return InlineKind::kNumPages; }
};

}  // namespace razizov::model
