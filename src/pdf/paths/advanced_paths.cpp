#include "pdf/paths/advanced_paths.h"

#include "pdf/engine/pdfium_library.h"

namespace morvent::base {
namespace {

using nimbel::common::AdvancedPathReason;

constexpr unsigned int kOpaqueAlpha = 255;

using ColorQuery = engine::FPDF_BOOL (*)(engine::FPDF_PAGEOBJECT, unsigned int*, unsigned int*,
                                         unsigned int*, unsigned int*);

// The alpha of a fill or stroke colour query; opaque when the query fails.
unsigned int color_alpha(ColorQuery query, engine::FPDF_PAGEOBJECT object) {
  unsigned int r = 0, g = 0, b = 0, a = kOpaqueAlpha;
  return query(object, &r, &g, &b, &a) ? a : kOpaqueAlpha;
}

}  // namespace

bool blend_mode_is_normal(std::string_view name) {
  return name.empty() || name == "Compatible" || name == "Normal" || name == "normal";
}

// The engine's interface names neither the blend mode, the soft mask nor the pattern of a
// colour; it reports only "some transparency", which for a path is a non-normal blend mode, a
// soft mask or an alpha below 1. With both alphas opaque, a blend mode or soft mask is left:
// both are composited the same way downstream, so they share the blend reason.
AdvancedPathReason resolve_advanced_path_reason(engine::FPDF_PAGEOBJECT object) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (object == nullptr || api == nullptr) return AdvancedPathReason::kNone;
  const bool blended = api->FPDFPageObj_HasTransparency(object) != 0 &&
                       color_alpha(api->FPDFPageObj_GetFillColor, object) == kOpaqueAlpha &&
                       color_alpha(api->FPDFPageObj_GetStrokeColor, object) == kOpaqueAlpha;
  return blended ? AdvancedPathReason::kBlendMode : AdvancedPathReason::kNone;
}

bool AdvancedPathTest::is_advanced_fpdf_path(engine::FPDF_PAGEOBJECT object) {
  return resolve_advanced_path_reason(object) != AdvancedPathReason::kNone;
}

bool AdvancedPathTest::is_advanced_fpdf_path(engine::FPDF_PAGEOBJECT object,
                                             const InheritedCompositingState& inherited) {
  if (is_advanced_fpdf_path(object)) return true;
  return object != nullptr && !blend_mode_is_normal(inherited.blend_mode);
}

}  // namespace morvent::base
