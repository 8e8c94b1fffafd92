#include "font/font_fallback.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_set>

namespace fontfallback {
namespace detail {
namespace {

constexpr float kNoScore = -1000000000.0f;
// Weights of the ten PANOSE bytes: family kind, serif style, weight, proportion, contrast,
// stroke variation, arm style, letterform, midline, x-height.
constexpr float kPanoseWeights[10] = {3.0f, 5.0f, 1.0f, 4.0f, 3.0f, 1.5f, 1.0f, 1.0f, 2.0f, 2.5f};
constexpr int32_t kMonospace = 3;
constexpr int32_t kSerif = 1;

struct LanguageSample {
  Language language;
  const char* tag;
  uint32_t letters[2];
};
// Letters only a face made for the language's script draws (simplified and traditional Chinese,
// kana and Hangul differ).
constexpr LanguageSample kLanguageSamples[] = {
    {Language::kEnglish, "en", {0x0041, 0x0061}},
    {Language::kSimplifiedChinese, "zh-Hans", {0x4E00, 0x8FD9}},
    {Language::kTraditionalChinese, "zh-Hant", {0x4E00, 0x9019}},
    {Language::kJapanese, "ja", {0x3042, 0x30A2}},
    {Language::kKorean, "ko", {0xAC00, 0xB098}},
    {Language::kArabic, "ar", {0x0627, 0x0628}},
    {Language::kHebrew, "he", {0x05D0, 0x05D1}},
    {Language::kThai, "th", {0x0E01, 0x0E02}},
    {Language::kHindi, "hi", {0x0915, 0x0916}},
    {Language::kTamil, "ta", {0x0B95, 0x0B99}},
    {Language::kRussian, "ru", {0x0416, 0x0436}},
};

const LanguageSample* find_sample(Language language) {
  for (const LanguageSample& sample : kLanguageSamples) {
    if (sample.language == language) return &sample;
  }
  return nullptr;
}

bool any_nonzero(const uint8_t* bytes) {
  return bytes && std::any_of(bytes, bytes + 10, [](uint8_t b) { return b != 0; });
}

// Distinct non-zero code points of `source` in order, at most max(1, limit).
std::vector<uint32_t> distinct_prefix(const std::vector<uint32_t>& source, uint32_t limit) {
  std::vector<uint32_t> out;
  std::unordered_set<uint32_t> seen;
  const std::size_t cap = std::max<uint32_t>(limit, 1);
  for (uint32_t code_point : source) {
    if (out.size() >= cap) break;
    if (code_point != 0 && seen.insert(code_point).second) out.push_back(code_point);
  }
  return out;
}

}  // namespace

std::vector<uint32_t> examined_code_points(const FontQuery& query) {
  if (!query.codepoints.empty()) {
    std::vector<uint32_t> list = distinct_prefix(query.codepoints, query.max_codepoints);
    if (!list.empty() || query.languages.empty()) return list;
  } else if (query.primary_codepoint != 0) {
    return {query.primary_codepoint};
  }
  std::vector<uint32_t> samples;
  for (Language language : query.languages) {
    if (const LanguageSample* sample = find_sample(language)) {
      samples.insert(samples.end(), std::begin(sample->letters), std::end(sample->letters));
    }
  }
  return distinct_prefix(samples, std::max<uint32_t>(query.max_codepoints, 2));
}

std::optional<FontResult> FontFallbackBase::Resolve(const FontQuery& query) {
  FontHandle base = GetBaseFont(query);
  if (!base) return std::nullopt;
  const std::vector<uint32_t> examined = examined_code_points(query);
  FontHandle chosen = base;
  for (uint32_t code_point : examined) {
    if (!CheckCodepointCoverage(base, code_point)) {
      chosen = choose_fallback(base, query, examined, code_point);
      break;
    }
  }
  FontResult result = ExtractResult(chosen, query.skip_font_data);
  if (result.family.empty() && result.font_data.empty()) return std::nullopt;
  return result;
}

FontHandle FontFallbackBase::choose_fallback(const FontHandle& base, const FontQuery& query,
                                             const std::vector<uint32_t>& examined,
                                             uint32_t first_missing) {
  const TraitProfile base_profile = ExtractTraitProfile(base);
  const uint8_t* panose = any_nonzero(query.panose.data()) ? query.panose.data() : nullptr;
  FontHandle best;
  std::size_t best_count = 0;
  float best_score = kNoScore;
  for (const FontHandle& candidate : GetFallbackCandidates(base, query.languages)) {
    std::size_t count = 0;
    for (uint32_t code_point : examined) count += CheckCodepointCoverage(candidate, code_point) ? 1 : 0;
    if (count == 0) continue;
    const float score = ScoreSimilarity(base_profile, ExtractTraitProfile(candidate), panose,
                                        query.avg_char_width);
    if (count > best_count || (count == best_count && score > best_score)) {
      best = candidate;
      best_count = count;
      best_score = score;
    }
  }
  if (best) return best;
  FontHandle last_resort = GetLastResortFont(base, first_missing);
  return last_resort ? last_resort : base;
}

float FontFallbackBase::ScoreSimilarity(const TraitProfile& base, const TraitProfile& candidate,
                                        const uint8_t* panose, float avg_char_width) {
  const bool base_mono = base.generic_class == kMonospace;
  const bool candidate_mono = candidate.generic_class == kMonospace;
  float score = base_mono != candidate_mono ? -6.0f : 6.0f;
  if (base.generic_class != 0 && candidate.generic_class != 0) {
    if (base.generic_class == candidate.generic_class) {
      score += 5.0f;
    } else if (base.generic_class != kSerif && candidate.generic_class != kSerif) {
      score += 2.0f;
    }
  }
  score -= 4.0f * std::fabs(base.weight - candidate.weight);
  score -= 3.0f * std::fabs(base.width - candidate.width);
  score -= 1.5f * std::fabs(base.slant - candidate.slant);
  const uint8_t* reference = panose ? panose : base.panose.data();
  if (any_nonzero(reference) && any_nonzero(candidate.panose.data())) {
    float distance = 0.0f;
    for (int i = 0; i < 10; ++i) {
      if (reference[i] == 0 || candidate.panose[i] == 0) continue;
      distance += std::fabs(static_cast<float>(reference[i]) - candidate.panose[i]) * kPanoseWeights[i];
    }
    score += 8.0f - 0.25f * distance;
  }
  if (avg_char_width > 0.0f && candidate.avg_char_width > 0.0f) {
    score += 6.0f - 0.02f * std::fabs(avg_char_width - candidate.avg_char_width);
  }
  return score;
}

const char* FontFallbackBase::LanguageToBCP47(Language language) {
  const LanguageSample* sample = find_sample(language);
  return sample ? sample->tag : nullptr;
}

bool FontFallbackBase::ReadFontFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(out.data()), size);
  if (!file) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace detail

std::optional<FontResult> ResolveFontFallback(const FontQuery& query) {
  std::unique_ptr<detail::FontFallbackBase> fallback = detail::FontFallbackBase::Create();
  if (!fallback) return std::nullopt;
  return fallback->Resolve(query);
}

}  // namespace fontfallback
