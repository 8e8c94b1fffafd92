/*
 * Lists the names, weights and slants of the provider's TrueType fonts at construction, then
 * answers font requests from that list or from built-in substitutes. A request is reduced to a
 * name without spaces; the two symbol fonts are settled first, then provided fonts compete by
 * score, then the Latin standard names are compared, and the embedded fallback comes last. The
 * list holds provider indexes instead of font bytes, so the provider is asked again once a font is
 * chosen.
 */
#include "font/sfnt/font_mapper.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "font/sfnt/droid_sans_fallback.h"
#include "font/sfnt/name_table.h"
#include "font/sfnt/os2_table.h"
#include "font/sfnt/post_table.h"
#include "font/sfnt/sfnt_reader.h"
#include "font/sfnt/standard_font_names.h"

namespace nimbel::font {
namespace {

constexpr int kTrueTypeFont = 1;  // SFNTReader::GetFontType
constexpr int kLastLatinStandardFont = 11;
constexpr int kSymbolFont = 12;
constexpr int kDingbatsFont = 13;
constexpr int kFallbackFont = 14;
constexpr int kDefaultWeight = 400;

std::string GetSubstName(const std::string& name) {
  std::string result;
  for (char c : name) {
    if (c != ' ') result.push_back(c);
  }
  GetStandardFontName(result);
  return result;
}

// The records of a provided font; nothing unless it is TrueType with name, OS/2 and post tables.
std::optional<FontMapper::FontInfo> read_font_info(std::span<const uint8_t> bytes, int64_t index) {
  // The size must fit 32 bits before the cast, or a huge buffer would be judged by a truncated
  // length.
  if (bytes.size() > UINT32_MAX ||
      SFNTReader::GetFontType(bytes.data(), static_cast<uint32_t>(bytes.size())) != kTrueTypeFont) {
    return std::nullopt;
  }
  const SFNTReader reader(bytes);
  NameTable name;
  OS_2Table os2;
  PostTable post;
  if (!reader.valid() || !reader.LoadTable("post", post) || !reader.LoadTable("OS/2", os2) ||
      !reader.LoadTable("name", name)) {
    return std::nullopt;
  }
  FontMapper::FontInfo info;
  info.index = index;
  // A font without a family name stays listed with an empty one, which only an empty request can
  // match.
  info.family_name = name.getFontFamilyName().value_or("");
  info.style_name = name.getFontStyleName().value_or("");
  info.weight_class = os2.usWeightClass;
  // The angle is 16.16 fixed point: a stored -786432 becomes -12 degrees.
  info.italic_angle = static_cast<float>(post.italicAngle) / 65536.0f;
  return info;
}

// 0 up to 300, 1 up to 600, 2 above.
int weight_class_of(int weight) { return weight <= 300 ? 0 : (weight <= 600 ? 1 : 2); }

// A slant match is worth 1000 and weight at most 100, so slant decides first. For an upright
// request of weight 400, an upright 700 font gets 50 + 1000 + 1 = 1051, while an italic 400 font
// gets 100 + 1 = 101.
float score(const FontMapper::FontInfo& info, int weight, bool italic) {
  const int requested_class = weight_class_of(weight);
  const int own_class = weight_class_of(info.weight_class);
  float weight_match = 0.0f;
  if (own_class == requested_class) {
    weight_match = std::abs(info.weight_class - weight) <= 50 ? 1.0f : 0.0f;
  } else if (std::abs(own_class - requested_class) == 1) {
    weight_match = 0.5f;
  }
  const bool italic_match = italic == (info.italic_angle != 0.0f);
  return 100.0f * weight_match + (italic_match ? 1000.0f : 0.0f) + 1.0f;
}

// Either name may contain the other, compared case-sensitively, so family "Foo" fits the request
// "FooBold". The check for an empty family is needed because searching for an empty string
// succeeds in every request.
bool is_candidate(const FontMapper::FontInfo& info, const std::string& request) {
  if (request.empty()) return true;
  const std::string family = GetSubstName(info.family_name);
  return family.find(request) != std::string::npos ||
         (!family.empty() && request.find(family) != std::string::npos);
}

}  // namespace

FontMapper::FontMapper(FontProvider* provider) : provider_(provider) { InitFontInfo(); }

void FontMapper::InitFontInfo() {
  if (provider_ == nullptr) return;
  for (std::size_t i = 0; i < provider_->GetFontCount(); ++i) {
    std::size_t size = 0;
    const uint8_t* data = provider_->GetFontData(i, size);
    if (data == nullptr) continue;
    // The provider's own index is stored, since skipped fonts make positions in infos_ differ from
    // it.
    if (std::optional<FontInfo> info = read_font_info({data, size}, static_cast<int64_t>(i))) {
      infos_.push_back(std::move(*info));
    }
  }
}

std::vector<uint8_t> FontMapper::FindSubset(const std::string& name, int weight, bool italic) {
  const std::string subst = GetSubstName(name);
  if (subst == "ZapfDingbats") return {static_cast<uint8_t>(kDingbatsFont)};
  if (subst == "Symbol") return {static_cast<uint8_t>(kSymbolFont)};
  if (!infos_.empty()) {
    std::vector<uint8_t> external = GetExternalFont(subst, weight == 0 ? kDefaultWeight : weight, italic);
    if (!external.empty()) return external;
  }
  // A style after a comma is cut off, so "Foo,Bold" is looked up as "Foo"; without a comma the
  // whole name is kept.
  std::string base = subst.substr(0, subst.find(','));
  GetStandardFontName(base);
  for (int index = 0; index <= kLastLatinStandardFont; ++index) {
    if (base == kBase14FontNames[static_cast<std::size_t>(index)]) return UseInternalSubst(index);
  }
  return UseInternalSubst(kFallbackFont);
}

std::vector<uint8_t> FontMapper::GetExternalFont(const std::string& name, int weight, bool italic) const {
  if (provider_ == nullptr || infos_.empty()) return {};
  const FontInfo* best = nullptr;
  float best_score = 0.0f;
  for (const FontInfo& info : infos_) {
    if (!is_candidate(info, name)) continue;
    const float total = score(info, weight, italic);
    // The strict comparison keeps the font added first when scores are equal.
    if (best == nullptr || total > best_score) {
      best = &info;
      best_score = total;
    }
  }
  if (best == nullptr) return {};
  std::size_t size = 0;
  const uint8_t* data = provider_->GetFontData(static_cast<std::size_t>(best->index), size);
  // Null here means the provider no longer holds that index, for instance after Clear(); the empty
  // result sends FindSubset on to the built-in fonts.
  return data == nullptr ? std::vector<uint8_t>{} : std::vector<uint8_t>(data, data + size);
}

std::vector<uint8_t> FontMapper::UseInternalSubst(int index) {
  if (index >= 0 && index <= kDingbatsFont) return {static_cast<uint8_t>(index)};
  // The embedded font is copied into the cache on the first request for it, and callers get their
  // own copy.
  if (fallback_cache_.empty()) fallback_cache_ = GetDroidSansFallbackFont();
  return fallback_cache_;
}

std::vector<uint8_t> FontMapper::GetDroidSansFallbackFont() {
  return {nimbel::common::kDroidSansFallback.begin(), nimbel::common::kDroidSansFallback.end()};
}

}  // namespace nimbel::font
