/*
 * Settles bold and italic separately, each from the first source that speaks, so a name that fixes
 * only the weight leaves the slant to the embedded program and the descriptor. Keeps no state
 * between calls.
 */
#include "pdf/source_font_style.h"

#include "utils/font_name_style.h"

#include <algorithm>

namespace morvent::base {
namespace {

constexpr int kFlagItalic = 1 << 6;
constexpr int kFlagForceBold = 1 << 18;
constexpr float kGlyphSpaceEm = 1000.0f;
constexpr float kBoldStemEm = 0.11f;  // regular text faces stay below (CMR10 0.069, Times 0.084)

bool heavy_stem(const FaceStyle* program, const DescriptorStyle& descriptor) {
  if (descriptor.stem_v <= 0) return false;
  // With no program the em is 1000, so a stem of 150 gives 0.15 and counts as bold; in a 2048-unit
  // program the same stem gives 0.073 and does not.
  const float em = std::max(kGlyphSpaceEm, program != nullptr ? static_cast<float>(program->units_per_em) : 0.0f);
  return static_cast<float>(descriptor.stem_v) / em >= kBoldStemEm;
}

bool decide_bold(const utils::FontNameStyle& named, const FaceStyle* program, const DescriptorStyle& descriptor) {
  // An explicit "not bold" ends the search as well, overriding a ForceBold flag.
  if (named.bold) return *named.bold;
  if (program != nullptr && program->bold) return *program->bold;
  return (descriptor.flags & kFlagForceBold) != 0 || heavy_stem(program, descriptor);
}

bool decide_italic(const utils::FontNameStyle& named, const FaceStyle* program, const DescriptorStyle& descriptor) {
  if (named.italic) return *named.italic;
  return (program != nullptr && program->italic) || descriptor.slanted || (descriptor.flags & kFlagItalic) != 0;
}

}  // namespace

SourceFontStyle decide_source_font_style(std::string_view name, const FaceStyle* program,
                                         const DescriptorStyle& descriptor) {
  const utils::FontNameStyle named = utils::font_name_style(name);
  return {decide_bold(named, program, descriptor), decide_italic(named, program, descriptor),
          named.small_caps || (program != nullptr && program->small_caps)};
}

}  // namespace morvent::base
