#pragma once

#include <optional>
#include <vector>

#include "docx/model/fields.h"

namespace razizov::model {

enum class SectionType : int { kNextPage = 0, kContinuous = 1, kEvenPage = 2, kOddPage = 3 };
enum class PageTextDirection : int { kLrTb = 0, kTbRl = 1, kTbLr = 2, kRlTb = 3 };
enum class PageOrientation : int { kPortrait = 0, kLandscape = 1 };
// Stored only; no writer reads it.
enum class GutterPosition : int { kLeft = 0, kTop = 1, kRight = 2 };

struct SectionColumn {
  int width = 0;
  int space = 0;
  bool hasSpace = false;
};

// One section's page properties in twips. The defaults are an A4 portrait page with 1-inch
// top and bottom and 1.25-inch side margins and a continuous section start.
struct SectionPageSetup {
  std::optional<PageOrientation> orientation;
  std::optional<int> pageWidth = 11906;
  std::optional<int> pageHeight = 16838;
  std::optional<int> marginTop = 1440;
  std::optional<int> marginRight = 1800;
  std::optional<int> marginBottom = 1440;
  std::optional<int> marginLeft = 1800;
  std::optional<int> headerDistance = 851;
  std::optional<int> footerDistance = 992;
  std::optional<int> gutter = 0;
  int columnMode = 0;  // 0 no column layout, 1 equal columns, 2 explicit columns
  std::optional<int> columnSpace = 425;
  std::optional<int> columnCount;
  std::vector<SectionColumn> columns;
  std::optional<SectionType> sectionType = SectionType::kContinuous;
  bool titlePage = false;
  std::optional<PageNumberFormat> pageNumberFormat;
  std::optional<int> pageNumberStart;
  std::optional<PageTextDirection> textDirection;
};

}  // namespace razizov::model
