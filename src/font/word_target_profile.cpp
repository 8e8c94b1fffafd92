#include "font/word_target_profile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string_view>

#include "font/curated_font_policy.h"
#include "font/font_aliases.h"
#include "font/font_data_base.h"
#include "font/word_width_terms.h"
#include "model/fnv1a.h"
#include "model/hash_utils.h"

namespace font {
namespace {

using morvent::utils::HashUtils;
using nimbel::common::FontInfo;

constexpr char kNativeProfileName[] = "native";
constexpr char kNativeFontSet[] = "native-fonts-v2";
constexpr char kUndeterminedLocale[] = "und";
constexpr int32_t kWordDpi = 96;

std::string face_line(const FontInfo& face) {
  return face.family + "|" + face.postscript_name + "|" + std::to_string(face.face_index) + "|" +
         (face.bold ? "1" : "0") + "|" + (face.italic ? "1" : "0");
}

std::string face_set_fingerprint(const std::vector<FontInfo>& fonts) {
  std::vector<std::string> lines;
  lines.reserve(fonts.size());
  for (const FontInfo& face : fonts) lines.push_back(face_line(face));
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return HashUtils::fnv1a_64(text);
}

std::string_view target_name_text(WordTargetKind kind) {
  return kind == WordTargetKind::kMacWord ? "mac_word" : "windows_word";
}

std::mutex& profile_mutex() {
  static std::mutex mutex;
  return mutex;
}

WordTargetProfile& stored_profile() {
  static WordTargetProfile profile =
      make_native_word_target_profile({}, WordTargetKind::kWindowsWord, "", "");
  return profile;
}

// Counts the profiles stored; a thread's copy of the profile is current while its count is.
std::atomic<uint64_t>& stored_generation() {
  static std::atomic<uint64_t> generation{0};
  return generation;
}

}  // namespace

int32_t rounded_milli(float value) {
  if (!std::isfinite(value)) return 0;
  const double scaled = std::round(static_cast<double>(value) * 1000.0);
  return static_cast<int32_t>(std::clamp(scaled, -2147483648.0, 2147483647.0));
}

std::string word_target_name(WordTargetKind kind) { return std::string(target_name_text(kind)); }

WordTargetProfile make_native_word_target_profile(const std::vector<FontInfo>& fonts,
                                                  WordTargetKind kind, const std::string& name,
                                                  const std::string& locale) {
  WordTargetProfile profile;
  profile.kind = kind;
  profile.dpi = kWordDpi;
  profile.name = name.empty() ? kNativeProfileName : name;
  profile.font_set = kNativeFontSet;
  profile.locale = locale.empty() ? kUndeterminedLocale : locale;
  profile.fingerprint = face_set_fingerprint(fonts);
  return profile;
}

void WordTargetProfileRegistry::initialize(const std::vector<FontInfo>& fonts) {
  WordTargetProfile profile =
      make_native_word_target_profile(fonts, WordTargetKind::kWindowsWord, "", "");
  std::lock_guard lock(profile_mutex());
  stored_profile() = std::move(profile);
  stored_generation().fetch_add(1, std::memory_order_release);
}

namespace {

// A thread's copy of the stored profile, with its id.
struct ProfileCopy {
  WordTargetProfile profile;
  std::string id;
};

// The calling thread's copy of the stored profile, taken again under the lock only after a new
// profile was stored: the profile is read for nearly every measured run, by every thread.
const ProfileCopy& thread_profile() {
  thread_local uint64_t copied_generation = std::numeric_limits<uint64_t>::max();
  thread_local ProfileCopy copy;
  if (stored_generation().load(std::memory_order_acquire) != copied_generation) {
    std::lock_guard lock(profile_mutex());
    copy.profile = stored_profile();
    copy.id = copy.profile.id();
    copied_generation = stored_generation().load(std::memory_order_relaxed);
  }
  return copy;
}

template <typename Read>
auto read_current_profile(Read read) {
  nimbel::font::FontDataBase::build_requested_font_info();  // the profile describes the catalogue
  return read(thread_profile());
}

}  // namespace

WordTargetProfile WordTargetProfileRegistry::current() {
  return read_current_profile([](const ProfileCopy& copy) { return copy.profile; });
}

WordTargetKind WordTargetProfileRegistry::current_kind() {
  return read_current_profile([](const ProfileCopy& copy) { return copy.profile.kind; });
}

std::string WordTargetProfileRegistry::current_fingerprint() {
  return read_current_profile([](const ProfileCopy& copy) { return copy.profile.fingerprint; });
}

std::string WordTargetProfileRegistry::current_id() {
  return read_current_profile([](const ProfileCopy& copy) { return copy.id; });
}

bool WordTargetProfileRegistry::current_id_is(std::string_view id) {
  return read_current_profile([id](const ProfileCopy& copy) { return copy.id == id; });
}

namespace {

bool is_valid_face_id(const std::string& family, const std::string& path, int32_t face_index) {
  return !family.empty() && !path.empty() && face_index >= 0;
}

// Takes text as a std::string would and hashes it instead of keeping it: the hashes below are
// taken of texts that are written only to be hashed.
class HashedText {
 public:
  HashedText& operator+=(std::string_view text) {
    hash_.bytes(text);
    return *this;
  }
  HashedText& operator+=(char c) {
    hash_.byte(static_cast<std::uint8_t>(c));
    return *this;
  }
  void append(const char* first, const char* last) { hash_.bytes({first, static_cast<std::size_t>(last - first)}); }
  std::string hex() const {
    std::string digits;
    HashUtils::write_hex(hash_.value(), digits);
    return digits;
  }
  std::uint64_t value() const { return hash_.value(); }

 private:
  morvent::utils::Fnv1a64 hash_;
};

template <typename Out, typename Number>
void append_decimal(Out& out, Number value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  out.append(digits, end);
}

template <typename Out>
void append_profile_id(Out& out, const WordTargetProfile& profile) {
  out += target_name_text(profile.kind);
  out += '/';
  out += profile.font_set;
  out += '/';
  out += profile.locale;
  out += '/';
  append_decimal(out, profile.dpi);
  out += '/';
  out += profile.name;
}

template <typename Out>
void append_face_id(Out& out, std::string_view family, std::string_view postscript_name, int32_t face_index) {
  out += family;
  out += '|';
  out += postscript_name;
  out += '|';
  append_decimal(out, face_index);
}

// The hashed text of a plan up to its profile id: "source_font_name|language|required_codepoints|<face id>|".
void hash_plan_face(HashedText& text, std::string_view source_font_name, nimbel::common::FontLanguage language,
                    std::string_view required_codepoints, std::string_view family, std::string_view postscript_name,
                    int32_t face_index) {
  text += source_font_name;
  text += '|';
  append_decimal(text, static_cast<int32_t>(language));
  text += '|';
  text += required_codepoints;
  text += '|';
  append_face_id(text, family, postscript_name, face_index);
  text += '|';
}

// The hashed text of a plan after its profile id: "|serialized_family|size|scale|spacing|line height".
void hash_plan_measures(HashedText& text, std::string_view serialized_family, int32_t size_half_points,
                        int32_t horizontal_scale, int32_t spacing_twips, int32_t line_height_milli) {
  text += '|';
  text += serialized_family;
  for (int32_t number : {size_half_points, horizontal_scale, spacing_twips, line_height_milli}) {
    text += '|';
    append_decimal(text, number);
  }
}

void append_physical_id(std::string& out, const std::string& family, const std::string& path, int32_t face_index) {
  if (!is_valid_face_id(family, path, face_index)) return;
  append_decimal(out, path.size());
  out += ':';
  out += path;
  out += '|';
  append_decimal(out, face_index);
}

std::string physical_id_of(const std::string& family, const std::string& path, int32_t face_index) {
  std::string id;
  id.reserve(path.size() + 32);
  append_physical_id(id, family, path, face_index);
  return id;
}

}  // namespace

std::string WordTargetProfile::id() const {
  std::string out;
  append_profile_id(out, *this);
  return out;
}

bool ResolvedFaceId::valid() const { return is_valid_face_id(family, path, face_index); }

std::string ResolvedFaceId::id() const {
  std::string out;
  append_face_id(out, family, postscript_name, face_index);
  return out;
}

std::string ResolvedFaceId::physical_id() const { return physical_id_of(family, path, face_index); }

bool ResolvedFaceId::same_physical_face(const FontInfo& face) const {
  return valid() && is_valid_face_id(face.family, face.path, face.face_index) && face_index == face.face_index &&
         path == face.path;
}

ResolvedFaceId make_resolved_face_id(const FontInfo& face) {
  return {face.family, face.postscript_name, face.path, face.face_index};
}

std::string physical_face_id(const FontInfo& face) { return physical_id_of(face.family, face.path, face.face_index); }

void append_physical_face_id(std::string& out, const FontInfo& face) {
  append_physical_id(out, face.family, face.path, face.face_index);
}

bool physical_face_id_is(const FontInfo& face, std::string_view id) {
  if (!is_valid_face_id(face.family, face.path, face.face_index)) return id.empty();
  // Compared piece by piece: "<byte length of path>:path|face_index".
  const auto take = [&id](std::string_view piece) {
    if (!id.starts_with(piece)) return false;
    id.remove_prefix(piece.size());
    return true;
  };
  char digits[24];
  const auto decimal = [&digits](auto value) {
    return std::string_view(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
  };
  return take(decimal(face.path.size())) && take(":") && take(face.path) && take("|") &&
         id == decimal(face.face_index);
}

std::string required_codepoints_hash(std::vector<uint32_t> code_points) {
  std::sort(code_points.begin(), code_points.end());
  code_points.erase(std::unique(code_points.begin(), code_points.end()), code_points.end());
  HashedText text;
  for (uint32_t code_point : code_points) {
    append_decimal(text, code_point);
    text += ',';
  }
  return text.hex();
}

std::string ResolvedFontPlan::normalized_hash() const {
  HashedText text;
  hash_plan_face(text, source_font_name, language, required_codepoints, face_id.family, face_id.postscript_name,
                 face_id.face_index);
  append_profile_id(text, profile);
  hash_plan_measures(text, serialized_family, size_half_points, horizontal_scale, spacing_twips, line_height_milli);
  return text.hex();
}

std::uint64_t normalized_plan_hash(const FontInfo& face, std::string_view profile_id,
                                   std::string_view required_codepoints, std::string_view serialized_family,
                                   int32_t size_half_points, int32_t horizontal_scale, int32_t spacing_twips,
                                   int32_t line_height_milli) {
  HashedText text;
  hash_plan_face(text, face.source_font_name, face.language, required_codepoints, face.family, face.postscript_name,
                 face.face_index);
  text += profile_id;
  hash_plan_measures(text, serialized_family, size_half_points, horizontal_scale, spacing_twips, line_height_milli);
  return text.value();
}

bool ResolvedFontPlan::measured_face_matches_serialized_face() const {
  return face_family_serializes_as(face_id.family, serialized_family);
}

bool face_family_serializes_as(const std::string& face_family, const std::string& serialized_family) {
  if (serialized_family.empty()) return false;
  if (serialized_family == face_family) return true;
  const auto surrogate_of = CuratedFontPolicy::metric_surrogate_target_for_family(face_family);
  if (surrogate_of && *surrogate_of == serialized_family) return true;
  return nimbel::font::is_alias_of(serialized_family, face_family);
}

ResolvedFontPlan make_resolved_font_plan(const FontInfo& face,
                                         const std::vector<uint32_t>& code_points,
                                         const WordTargetProfile& profile,
                                         const std::string& serialized_family,
                                         int32_t size_half_points, int32_t horizontal_scale,
                                         int32_t spacing_twips, float line_height) {
  ResolvedFontPlan plan;
  plan.source_font_name = face.source_font_name;
  plan.language = face.language;
  plan.required_codepoints = required_codepoints_hash(code_points);
  plan.face_id = make_resolved_face_id(face);
  plan.profile = profile;
  plan.serialized_family = serialized_family;
  plan.size_half_points = size_half_points;
  plan.horizontal_scale = horizontal_scale;
  plan.spacing_twips = spacing_twips;
  plan.line_height_milli = rounded_milli(line_height);
  plan.mean_natural_advance =
      mean_natural_advance_pt(face, code_points, static_cast<float>(size_half_points) * 0.5f);
  return plan;
}

float mean_natural_advance_pt(const FontInfo& face, const std::vector<uint32_t>& code_points,
                              float size) {
  if (code_points.empty() || !(size > 0.0f)) return 0.0f;
  float sum = 0.0f;
  int found = 0;
  face.char_metrics.read_each(code_points, measured_code_point, [&](const nimbel::common::CharMetrics& metrics) {
    sum += metrics.advance_72;
    ++found;
  });
  if (found == 0) return 0.0f;
  return sum / static_cast<float>(found) / 72.0f * size;
}

}  // namespace font
