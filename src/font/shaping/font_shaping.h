#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "font/shaping/glyph_extents_memo.h"
#include "font/shaping/harfbuzz_handles.h"

namespace nimbel::font {

enum class TextDirection : int32_t {
  kLeftToRight = 0,
  kRightToLeft = 1,
  kTopToBottom = 2,
  kBottomToTop = 3,
};

// One positioned glyph in points; the ink box is relative to the glyph origin, y up.
struct ShapedGlyph {
  uint32_t glyph_id = 0;
  uint32_t cluster = 0;  // byte offset of the glyph's cluster in the UTF-8 text
  float x_advance = 0.0f;
  float y_advance = 0.0f;
  float x_offset = 0.0f;
  float y_offset = 0.0f;
  bool has_extents = false;
  float x_min = 0.0f;
  float y_max = 0.0f;
  float x_max = 0.0f;
  float y_min = 0.0f;
};

struct ShapingResult {
  std::vector<ShapedGlyph> glyphs;  // in shaping output order
  float total_x_advance = 0.0f;
  float total_y_advance = 0.0f;
  bool ok = false;
};

// Takes a shaped run's glyphs one by one, in shaping output order.
class ShapedGlyphSink {
 public:
  virtual void take(const ShapedGlyph& glyph) = 0;

 protected:
  ~ShapedGlyphSink() = default;
};

// One HarfBuzz shaping set-up for one font: the font file's bytes, the blob, face and font over
// them, and a buffer. Positions come out of HarfBuzz in 26.6 fixed point (scale = size x 64).
// Every HarfBuzz object is owned and released here; one object serves one thread at a time.
class FontShaping {
 public:
  FontShaping();
  FontShaping(const FontShaping&) = delete;
  FontShaping& operator=(const FontShaping&) = delete;
  ~FontShaping() = default;

  bool LoadFontFromFile(const std::string& path, uint32_t face_index);
  // Copies the bytes unless they are this object's own font data.
  bool LoadFontFromMemory(const uint8_t* bytes, std::size_t length, uint32_t face_index);

  void SetFontSize(float size);
  void SetDirection(TextDirection direction);
  void SetLanguage(const std::string& tag);
  void SetScript(const std::string& tag);

  // Shapes UTF-8 text; feature strings in HarfBuzz syntax ("kern=0"), unparsable ones dropped.
  ShapingResult ShapeText(const std::string& text, const std::vector<std::string>& features = {});
  // The same, each glyph handed to `sink` as it comes instead of listed: the result holds the
  // totals and ok, and no glyphs.
  ShapingResult ShapeText(const std::string& text, const std::vector<std::string>& features, ShapedGlyphSink& sink);
  ShapingResult ExtractShapingResult() const;

  bool IsFontLoaded() const { return font_loaded_; }
  // The font's horizontal scale (size x 64, truncated); 0 without a font.
  int32_t FontScale() const;

  // Replaces the buffer with a new one set to left to right, Latin, "en".
  void InitBuffer();
  // Drops buffer, font, face, blob and the font data; the settings stay.
  void Cleanup();
  // Cleanup, a new buffer and every setting back to its default.
  void Reset();

 private:
  void release_font();
  // Takes `blob` as the font's bytes and opens face `face_index` of it; false, with the font
  // released, when it does not open.
  bool attach_blob(HbBlobPtr blob, uint32_t face_index);
  void apply_scale(float size);
  void apply_buffer_settings();
  // Shapes the text into the buffer; false when there is no font or buffer or the text is too long.
  bool shape(const std::string& text, const std::vector<std::string>& features);
  // The buffer's glyphs, each to `sink`, and their totals; not ok when the buffer has none to give.
  ShapingResult hand_out_glyphs(ShapedGlyphSink& sink) const;
  // The tags and HarfBuzz's values of them, looked up again only when a tag changes: runs are
  // shaped again and again with one language and script.
  void keep_language(const std::string& tag);
  void keep_script(const std::string& tag);

  // Declared in reverse order of release: the buffer goes first, the blob last.
  std::vector<uint8_t> font_data_;
  HbBlobPtr blob_;
  HbFacePtr hb_face_;
  HbFontPtr hb_font_;
  HbBufferPtr buffer_;
  mutable GlyphExtentsMemo extents_;  // of hb_font_, emptied with it
  float font_size_ = 12.0f;
  TextDirection direction_ = TextDirection::kLeftToRight;
  std::string language_;
  std::string script_;
  const hb_language_impl_t* language_value_ = nullptr;
  uint32_t script_value_ = 0;  // an hb_script_t
  bool font_loaded_ = false;
};

}  // namespace nimbel::font
