#pragma once

#include <string>
#include <string_view>

#include "model/enums.h"
#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// The compositing state a form passes down to its contents; empty at page level.
struct InheritedCompositingState {
  std::string blend_mode;
};

// True for the empty name, "Compatible", "Normal" and "normal" (exact, case-sensitive).
bool blend_mode_is_normal(std::string_view name);

// Why an engine path object needs compositing beyond plain painting; the first matching
// reason wins. Call with the engine mutex held.
nimbel::common::AdvancedPathReason resolve_advanced_path_reason(engine::FPDF_PAGEOBJECT object);

// Paths that image collection renders rather than draws (static members of `PDFPathUtils`).
// Call with the engine mutex held.
class AdvancedPathTest {
 public:
  static bool is_advanced_fpdf_path(engine::FPDF_PAGEOBJECT object);
  // Also true for a non-null object inside a form whose blend mode is not normal.
  static bool is_advanced_fpdf_path(engine::FPDF_PAGEOBJECT object,
                                    const InheritedCompositingState& inherited);
};

}  // namespace morvent::base
