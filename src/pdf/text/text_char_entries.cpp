#include "pdf/text/text_char_entries.h"

#include "pdf/engine/pdfium_library.h"
#include "pdf/page_char_records.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/reader_state.h"
#include "pdf/text/page_text_extractor.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace morvent::base {
namespace {

using nimbel::common::Rect;
using utils::PDFUtils;

constexpr float kTwoPi = 6.283185f;

// Entry storage kept by keep_char_entry_storage: 4 MiB, some 12 000 chars.
constexpr std::size_t kMaxKeptEntries = (std::size_t{4} << 20) / sizeof(CharEntry);

float baseline_angle(const TextMatrix& m, const TextMatrix& pm, float font_size) {
  float angle = std::atan2(static_cast<float>(-(m.a * pm.b + m.b * pm.d)),
                           static_cast<float>(m.a * pm.a + m.b * pm.c));
  if (font_size < 0) angle += 3.1415925f;
  angle = std::fmod(angle, kTwoPi);
  if (std::fabs(angle) < 1e-6f) angle = 0.0f;
  if (angle < 0) angle += kTwoPi;
  return angle;
}

// The baseline angle of each char in turn: chars in a row mostly share the matrix entries and
// the size's sign that decide it, so the angle is worked out again only when one changes.
class BaselineAngles {
 public:
  explicit BaselineAngles(const TextMatrix& pm) : pm_(pm) {}

  float of(const TextMatrix& m, float font_size) {
    const Key key{std::bit_cast<std::uint64_t>(m.a), std::bit_cast<std::uint64_t>(m.b), font_size < 0};
    if (!known_ || key != key_) {
      known_ = true;
      key_ = key;
      angle_ = baseline_angle(m, pm_, font_size);
    }
    return angle_;
  }

 private:
  struct Key {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool turned = false;
    bool operator==(const Key&) const = default;
  };
  TextMatrix pm_;
  bool known_ = false;
  Key key_;
  float angle_ = 0.0f;
};

// The facts of each char's font in turn, looked up again only when the font changes.
class RunFontFacts {
 public:
  const PageFontFacts* of(engine::FPDF_FONT font) {
    if (font != font_) {
      font_ = font;
      facts_ = font != nullptr ? loaded_font_facts(font) : nullptr;
    }
    return facts_;
  }

 private:
  engine::FPDF_FONT font_ = nullptr;
  const PageFontFacts* facts_ = nullptr;
};

// The text page reports a code point above U+FFFF as two chars, its high and its low
// surrogate, with one box: the first takes the whole code point, the second stays a surrogate
// and is never taken.
void join_surrogate_pairs(std::vector<CharEntry>& entries) {
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    EngineCharInfo& high = entries[i].info;
    const std::uint32_t low = entries[i + 1].info.unicode;
    if (high.unicode < 0xD800 || high.unicode > 0xDBFF || low < 0xDC00 || low > 0xDFFF) continue;
    high.unicode = 0x10000 + ((high.unicode - 0xD800) << 10) + (low - 0xDC00);
    if (!high.code_known) high.char_code = high.unicode;
    high.text_code_point.reset();
    entries[i].surrogate = false;
  }
}

// A normal space after two identical ligature pieces whose right edge passes its origin.
void drop_spaces_after_ligature_pieces(std::vector<CharEntry>& entries) {
  for (std::size_t i = 0; i + 3 < entries.size(); ++i) {
    const CharEntry& e0 = entries[i];
    const CharEntry& e1 = entries[i + 1];
    CharEntry& e2 = entries[i + 2];
    const CharEntry& e3 = entries[i + 3];
    const CharRect& b1 = e1.info.char_box;
    const CharRect& b2 = e2.info.char_box;
    const CharRect& b3 = e3.info.char_box;
    const bool pieces = e0.info.char_type == EngineCharInfo::kPiece &&
                        e1.info.char_type == EngineCharInfo::kPiece &&
                        e0.info.char_box.left == b1.left && e0.info.char_box.right == b1.right &&
                        e0.info.char_box.top == b1.top && e0.info.char_box.bottom == b1.bottom;
    const double width = b2.right - b2.left;
    if (pieces && e2.info.char_type == EngineCharInfo::kNormal && e2.info.unicode == 0x20 &&
        e1.info.text_object != nullptr && e1.info.char_code != EngineCharInfo::kGeneratedCode &&
        e2.info.matrix.b == 0 && e2.info.matrix.c == 0 && e3.info.unicode > 0x20 &&
        b1.has_area() && b3.has_area() && b1.bottom < b3.top && b3.bottom < b1.top && width > 0 &&
        b1.right - e2.info.origin_x > width * 0.5) {
      e2.dropped = true;
    }
  }
}

}  // namespace

Rect flip(const CharRect& mapped, float page_height) {
  return {static_cast<float>(mapped.left), static_cast<float>(page_height - mapped.top),
          static_cast<float>(mapped.right), static_cast<float>(page_height - mapped.bottom)};
}

std::vector<CharEntry> entries_with_records(engine::FPDF_TEXTPAGE text_page) {
  const std::vector<EngineCharInfo>* chars = chars_in_memory(text_page);
  if (chars == nullptr) return {};
  std::vector<CharEntry> entries = std::exchange(reader_state().char_entry_storage, {});
  entries.reserve(chars->size());
  for (const EngineCharInfo& info : *chars) entries.emplace_back(info);  // the rest as a fresh entry's
  return entries;
}

void keep_char_entry_storage(std::vector<CharEntry>&& entries) {
  if (entries.capacity() > kMaxKeptEntries) return;
  entries.clear();
  reader_state().char_entry_storage = std::move(entries);
}

std::vector<CharEntry> read_char_entries(engine::FPDF_TEXTPAGE text_page, int count,
                                         std::vector<CharEntry> entries, bool with_records) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  std::vector<engine::FPDF_PAGEOBJECT>& sources = current_text_char_source_objects();
  sources.assign(static_cast<std::size_t>(count), nullptr);
  const bool filled = with_records && entries.size() == static_cast<std::size_t>(count);
  entries.resize(static_cast<std::size_t>(count));
  std::unordered_map<engine::FPDF_PAGEOBJECT, bool> clip_visible;
  std::unordered_map<engine::FPDF_PAGEOBJECT, std::shared_ptr<const TextObjectStyle>> object_styles;
  FontStyleCache font_styles;
  const std::vector<EngineCharInfo>* loaded = loaded_chars(text_page);
  const bool in_memory = loaded != nullptr && loaded->size() == static_cast<std::size_t>(count);
  const bool copied = filled && in_memory;  // the records are the loaded ones: only they are in memory
  const CharEntry* previous = nullptr;  // the last entry with a text object
  for (int i = 0; i < count; ++i) {
    CharEntry& e = entries[static_cast<std::size_t>(i)];
    if (!copied) e.info = in_memory ? (*loaded)[static_cast<std::size_t>(i)] : char_record(text_page, i);
    sources[static_cast<std::size_t>(i)] = e.info.text_object;
    if (e.info.text_object == nullptr) continue;
    if (previous != nullptr && previous->info.text_object == e.info.text_object) {
      // A text object's chars follow one another: its facts are the previous char's.
      e.visible = previous->visible;
      e.clip_visible = previous->clip_visible;
      e.object_style = previous->object_style;
    } else {
      const int mode = api->FPDFTextObj_GetTextRenderMode(e.info.text_object);
      e.visible = (mode & ~engine::kFpdfTextRenderClipBit) != engine::kFpdfTextRenderInvisible;
      auto [it, added] = clip_visible.emplace(e.info.text_object, true);
      if (added) it->second = PDFUtils::is_visible_text(e.info.text_object);
      e.clip_visible = it->second;
      auto [style, first] = object_styles.emplace(e.info.text_object, nullptr);
      if (first) {
        style->second = std::make_shared<const TextObjectStyle>(
            read_text_object_style(text_page, e.info, font_styles));
      }
      e.object_style = style->second;
    }
    e.fill = read_char_fill(text_page, e.info, *e.object_style);
    previous = &e;
  }
  return entries;
}

void complete_char_entries(std::vector<CharEntry>& entries, const TextMatrix& pm, float page_height) {
  BaselineAngles angles(pm);
  for (CharEntry& e : entries) {
    e.engine_rect = e.info.char_box.transformed(pm);
    e.box = flip(e.engine_rect, page_height);
    e.surrogate = e.info.unicode >= 0xD800 && e.info.unicode <= 0xDFFF;
    e.font_size = reported_font_size(e.info);
    e.angle = angles.of(e.info.matrix, e.font_size);
  }
  join_surrogate_pairs(entries);
  drop_spaces_after_ligature_pieces(entries);
  RunFontFacts fonts;
  for (CharEntry& e : entries) {
    e.text_char = PDFUtils::get_text_char(pm, e.info, page_height, e.engine_rect, fonts.of(e.info.font));
  }
}

}  // namespace morvent::base
