#pragma once

#include <string>
#include <vector>

#include "docx/model/paragraph_style.h"
#include "docx/model/run_style.h"

namespace razizov::model {

// Run and paragraph defaults of the styles part; every value absent until the document
// sets its initial defaults.
struct DocumentStyleDefaults {
  RunStyle runDefaults;
  ParagraphStyle paragraphDefaults;
};

// A queue of style operations in call order, replayed when the styles part is written, so
// that a later operation on the same id updates or replaces what an earlier one produced.
class DocStyleDomain {
 public:
  enum OpKind : int { kHeading = 0, kToc = 1, kParagraphStyle = 2, kStyleXml = 3 };

  struct StyleOp {
    StyleOp() = default;
    StyleOp(StyleOp&&) noexcept = default;
    StyleOp& operator=(StyleOp&&) noexcept = default;
    StyleOp(const StyleOp&) = delete;
    StyleOp& operator=(const StyleOp&) = delete;

    int opKind = kHeading;
    int level = 0;
    std::string styleId;
    std::string name;
    std::string basedOn;
    ParagraphStyle paragraph;
    RunStyle run;
    std::string xml;
  };

  void ensureHeadingStyle(int level);
  void ensureTocStyle(int level);
  void upsertParagraphStyle(std::string styleId, std::string name, std::string basedOn,
                            ParagraphStyle paragraphStyle, RunStyle runStyle);
  bool upsertStyleXml(std::string xml);

  std::vector<StyleOp> ops;
};

// Heading and table-of-contents levels run from 1 to 9.
int clamp_style_level(int level);

}  // namespace razizov::model
