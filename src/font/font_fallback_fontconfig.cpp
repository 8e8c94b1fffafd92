#include "font/font_fallback_fontconfig.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "font/font_aliases.h"
#include "font/fontconfig_handles.h"
#include "font/ft_library.h"

namespace fontfallback::detail {
namespace {

using morvent::base::FcCharSetPtr;
using morvent::base::FcConfigPtr;
using morvent::base::FcFontSetPtr;
using morvent::base::FcPatternPtr;

constexpr int32_t kSerifClass = 1;
constexpr int32_t kSansSerifClass = 2;
constexpr int32_t kMonospaceClass = 3;
constexpr int kItalicBit = 1 << 0;
constexpr int kBoldBit = 1 << 1;
constexpr int kBoldWeight = 700;
// OS/2 family classes of serif designs: oldstyle, transitional, modern, clarendon, slab, freeform.
constexpr int kSerifFamilyClasses[] = {1, 2, 3, 4, 5, 7};
constexpr int kSansSerifFamilyClass = 8;
// PANOSE Latin text: serif styles 11..13 are sans serif, 2..10 serif.
constexpr uint8_t kPanoseLatinText = 2;
// The slant trait is 1 at 30 degrees.
constexpr double kFullSlantDegrees = 30.0;

// One face of the fontconfig configuration.
struct FcFace {
  FcPatternPtr pattern;
  std::string path;
  int face_index = 0;
};

FcFace* face_of(const FontHandle& handle) { return static_cast<FcFace*>(handle.get()); }

std::string pattern_string(const FcPattern* pattern, const char* object, int n = 0) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

int pattern_int(const FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

double pattern_double(const FcPattern* pattern, const char* object, double fallback) {
  double value = 0;
  return FcPatternGetDouble(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// Takes ownership of `pattern` (one reference).
FontHandle make_handle(FcPattern* pattern) {
  if (!pattern) return nullptr;
  auto face = std::make_shared<FcFace>();
  face->pattern.reset(pattern);
  face->path = pattern_string(pattern, FC_FILE);
  // The upper bits of the index name an instance of a variable face.
  face->face_index = pattern_int(pattern, FC_INDEX, 0) & 0xFFFF;
  if (face->path.empty()) return nullptr;
  return face;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool has_family(const FcPattern* pattern, std::string_view family) {
  for (int n = 0;; ++n) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, n, &value) != FcResultMatch) return false;
    if (equal_ignoring_ascii_case(reinterpret_cast<const char*>(value), family)) return true;
  }
}

// The family name in English when the face lists one, else its first family name.
std::string english_family(const FcPattern* pattern) {
  for (int n = 0;; ++n) {
    FcChar8* language = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILYLANG, n, &language) != FcResultMatch) break;
    if (std::string_view(reinterpret_cast<const char*>(language)) == "en") {
      return pattern_string(pattern, FC_FAMILY, n);
    }
  }
  return pattern_string(pattern, FC_FAMILY);
}

const char* generic_family_name(int32_t generic_family) {
  switch (generic_family) {
    case 1: return "Times New Roman";
    case 3: return "Courier";
    default: return "Helvetica";
  }
}

const char* fontconfig_language(Language language) {
  switch (language) {
    case Language::kSimplifiedChinese: return "zh-cn";
    case Language::kTraditionalChinese: return "zh-tw";
    default: return FontFallbackBase::LanguageToBCP47(language);
  }
}

FcPatternPtr style_pattern(const FontQuery& query, std::string_view family) {
  FcPatternPtr pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  int weight = query.weight > 0 ? std::min(query.weight, 1000) : 400;
  if (query.symbolic_traits & kBoldBit) weight = std::max(weight, kBoldWeight);
  FcPatternAddDouble(pattern.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT,
                      (query.symbolic_traits & kItalicBit) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (query.generic_family == kMonospaceClass) FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
  return pattern;
}

FontHandle match(FcPattern* pattern) {
  FcConfigPtr config = morvent::base::current_fontconfig();
  if (!config || !pattern) return nullptr;
  FcConfigSubstitute(config.get(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  return make_handle(FcFontMatch(config.get(), pattern, &result));
}

// The face of `family` (through the alias table) in the query's style; with `require_family`
// null when fontconfig substitutes another family.
FontHandle match_family(const FontQuery& query, std::string_view family, bool require_family) {
  const std::string_view wanted = nimbel::font::resolve_alias_family(family);
  FcPatternPtr pattern = style_pattern(query, wanted);
  FontHandle font = match(pattern.get());
  if (font && require_family && !has_family(face_of(font)->pattern.get(), wanted)) return nullptr;
  return font;
}

// A pattern asking for the family and style of `base`.
FcPatternPtr base_style_pattern(const FcFace& base) {
  FcPatternPtr pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  const std::string family = english_family(base.pattern.get());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddDouble(pattern.get(), FC_WEIGHT, pattern_double(base.pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR));
  FcPatternAddInteger(pattern.get(), FC_SLANT, pattern_int(base.pattern.get(), FC_SLANT, FC_SLANT_ROMAN));
  return pattern;
}

bool is_variable(const FcPattern* pattern) {
  FcBool variable = FcFalse;
  FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable);
  return variable == FcTrue || (pattern_int(pattern, FC_INDEX, 0) >> 16) != 0;
}

// Languages whose cascades join the candidates of a query that names none.
constexpr Language kCascadeLanguages[] = {
    Language::kSimplifiedChinese, Language::kTraditionalChinese, Language::kJapanese,
    Language::kKorean, Language::kArabic, Language::kHebrew, Language::kThai,
    Language::kHindi, Language::kTamil, Language::kRussian,
};

std::string languages_key(const std::vector<Language>& languages) {
  std::string key;
  for (Language language : languages) key += std::to_string(static_cast<int>(language)) + ",";
  return key;
}

std::string face_key(const FcFace& face) {
  return face.path + ":" + std::to_string(face.face_index);
}

// Bounded process caches: a full cache is emptied before the next insertion.
template <typename Value>
class BoundedCache {
 public:
  explicit BoundedCache(std::size_t capacity) : capacity_(capacity) {}

  std::optional<Value> find(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }
  void insert(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= capacity_) entries_.clear();
    entries_.insert_or_assign(key, std::move(value));
  }
  void clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  std::mutex mutex_;
  std::size_t capacity_;
  std::unordered_map<std::string, Value> entries_;
};

BoundedCache<TraitProfile>& trait_cache() {
  static BoundedCache<TraitProfile> cache(kMaxTraitCacheEntries);
  return cache;
}

BoundedCache<std::vector<FontHandle>>& candidate_cache() {
  static BoundedCache<std::vector<FontHandle>> cache(kMaxCandidateCacheEntries);
  return cache;
}

// The CoreText-style weight trait of an OS/2 weight class.
float weight_trait(int weight_class) {
  if (weight_class <= 100) return -0.8f;
  if (weight_class <= 200) return -0.6f;
  if (weight_class <= 300) return -0.4f;
  if (weight_class <= 400) return 0.0f;
  if (weight_class <= 500) return 0.23f;
  if (weight_class <= 600) return 0.3f;
  if (weight_class <= 700) return 0.4f;
  if (weight_class <= 800) return 0.56f;
  return 0.62f;
}

int32_t generic_class_of(const TT_OS2* os2, bool monospace) {
  if (monospace) return kMonospaceClass;
  if (!os2) return 0;
  const int family_class = (os2->sFamilyClass >> 8) & 0xFF;
  if (std::find(std::begin(kSerifFamilyClasses), std::end(kSerifFamilyClasses), family_class) !=
      std::end(kSerifFamilyClasses)) {
    return kSerifClass;
  }
  if (family_class == kSansSerifFamilyClass) return kSansSerifClass;
  if (os2->panose[0] == kPanoseLatinText) {
    if (os2->panose[1] >= 11 && os2->panose[1] <= 13) return kSansSerifClass;
    if (os2->panose[1] >= 2 && os2->panose[1] <= 10) return kSerifClass;
  }
  return 0;
}

TraitProfile read_trait_profile(const FcFace& face) {
  TraitProfile profile;
  const FcPattern* pattern = face.pattern.get();
  profile.italic = pattern_int(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
  profile.width = std::clamp(
      static_cast<float>((pattern_int(pattern, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL) / 100.0),
      -1.0f, 1.0f);
  const int spacing = pattern_int(pattern, FC_SPACING, FC_PROPORTIONAL);
  // Dual-width CJK faces are the monospaced designs of their scripts.
  bool monospace = spacing == FC_MONO || spacing == FC_DUAL;
  morvent::base::FtFacePtr ft_face = morvent::base::open_ft_face(face.path, face.face_index);
  const auto* os2 = ft_face ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_face.get(), FT_SFNT_OS2)) : nullptr;
  const auto* post = ft_face ? static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft_face.get(), FT_SFNT_POST)) : nullptr;
  if (post) {
    monospace = monospace || post->isFixedPitch != 0;
    const double angle = static_cast<double>(post->italicAngle) / 65536.0;
    profile.slant = std::clamp(static_cast<float>(-angle / kFullSlantDegrees), -1.0f, 1.0f);
  }
  profile.generic_class = generic_class_of(os2, monospace);
  if (os2) {
    profile.weight = weight_trait(os2->usWeightClass);
    std::copy(std::begin(os2->panose), std::end(os2->panose), profile.panose.begin());
    const FT_UShort units_per_em = ft_face->units_per_EM;
    if (os2->xAvgCharWidth > 0 && units_per_em != 0) {
      profile.avg_char_width = static_cast<float>(os2->xAvgCharWidth) * 1000.0f / units_per_em;
    }
  } else {
    profile.weight = weight_trait(static_cast<int>(
        FcWeightToOpenTypeDouble(pattern_double(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR))));
  }
  return profile;
}

std::string face_key_of(const FcPattern* font) {
  return pattern_string(font, FC_FILE) + ":" + std::to_string(pattern_int(font, FC_INDEX, 0) & 0xFFFF);
}

// Appends the faces of fontconfig's trimmed sort for the base's family and style in `languages`
// (each face adds characters the earlier ones lack, like a cascade list) that are not in `seen`.
void append_cascade(const FcFace& base, const std::vector<Language>& languages,
                    std::vector<FontHandle>& out, std::unordered_set<std::string>& seen) {
  FcConfigPtr config = morvent::base::current_fontconfig();
  FcPatternPtr pattern = base_style_pattern(base);
  if (!config || !pattern) return;
  for (Language language : languages) {
    if (const char* tag = fontconfig_language(language)) {
      FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(tag));
    }
  }
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcFontSetPtr sorted(FcFontSort(config.get(), pattern.get(), FcTrue, nullptr, &result));
  const int faces = sorted ? std::min<int>(sorted->nfont, kMaxCascadeFaces) : 0;
  for (int i = 0; i < faces && out.size() < kMaxCandidates; ++i) {
    FcPattern* font = sorted->fonts[i];
    if (is_variable(font) || !seen.insert(face_key_of(font)).second) continue;
    FcPatternReference(font);
    if (FontHandle candidate = make_handle(font)) out.push_back(std::move(candidate));
  }
}

int32_t weight_class_of(const FcPattern* pattern) {
  const double weight = FcWeightToOpenTypeDouble(pattern_double(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR));
  if (!(weight > 0)) return 400;
  return std::clamp(static_cast<int32_t>(std::lround(weight / 100.0)) * 100, 100, 900);
}

}  // namespace

void clear_fontconfig_fallback_caches() {
  trait_cache().clear();
  candidate_cache().clear();
}

FontHandle FontFallbackFontconfig::GetBaseFont(const FontQuery& query) {
  if (query.family && !query.family->empty()) {
    if (FontHandle font = match_family(query, *query.family, true)) return font;
  }
  return match_family(query, generic_family_name(query.generic_family), false);
}

bool FontFallbackFontconfig::CheckCodepointCoverage(const FontHandle& font, uint32_t code_point) {
  if (!font) return false;
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(face_of(font)->pattern.get(), FC_CHARSET, 0, &charset) != FcResultMatch) {
    return false;
  }
  return FcCharSetHasChar(charset, code_point) == FcTrue;
}

std::vector<FontHandle> FontFallbackFontconfig::GetFallbackCandidates(
    const FontHandle& base, const std::vector<Language>& languages) {
  if (!base) return {};
  const FcFace& base_face = *face_of(base);
  const std::string key = face_key(base_face) + "|" + languages_key(languages);
  if (auto cached = candidate_cache().find(key)) return *cached;

  std::vector<FontHandle> candidates;
  std::unordered_set<std::string> seen = {face_key(base_face)};
  append_cascade(base_face, languages, candidates, seen);
  if (languages.empty()) {
    // Without languages, the cascade of each language joins in, so every script offers its
    // faces of several designs (serif and sans CJK faces, say) to the similarity score.
    for (Language language : kCascadeLanguages) {
      append_cascade(base_face, {language}, candidates, seen);
    }
  }
  candidate_cache().insert(key, candidates);
  return candidates;
}

FontHandle FontFallbackFontconfig::GetLastResortFont(const FontHandle& base, uint32_t code_point) {
  if (!base) return nullptr;
  FcPatternPtr pattern = base_style_pattern(*face_of(base));
  FcCharSetPtr charset(FcCharSetCreate());
  if (!pattern || !charset || !FcCharSetAddChar(charset.get(), code_point)) return nullptr;
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, charset.get());
  FontHandle font = match(pattern.get());
  return CheckCodepointCoverage(font, code_point) ? font : nullptr;
}

TraitProfile FontFallbackFontconfig::ExtractTraitProfile(const FontHandle& font) {
  if (!font) return {};
  const FcFace& face = *face_of(font);
  const std::string key = face_key(face);
  if (auto cached = trait_cache().find(key)) return *cached;
  TraitProfile profile = read_trait_profile(face);
  trait_cache().insert(key, profile);
  return profile;
}

FontResult FontFallbackFontconfig::ExtractResult(const FontHandle& font, bool skip_font_data) {
  FontResult result;
  if (!font) return result;
  const FcFace& face = *face_of(font);
  result.family = english_family(face.pattern.get());
  result.postscript_name = pattern_string(face.pattern.get(), FC_POSTSCRIPT_NAME);
  result.path = face.path;
  result.face_index = face.face_index;
  result.weight = weight_class_of(face.pattern.get());
  result.italic = pattern_int(face.pattern.get(), FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
  result.avg_char_width = ExtractTraitProfile(font).avg_char_width;
  if (!skip_font_data && !result.path.empty()) ReadFontFile(result.path, result.font_data);
  return result;
}

std::unique_ptr<FontFallbackBase> FontFallbackBase::Create() {
  return std::make_unique<FontFallbackFontconfig>();
}

}  // namespace fontfallback::detail

namespace fontfallback {

void clear_fallback_caches() { detail::clear_fontconfig_fallback_caches(); }

}  // namespace fontfallback
