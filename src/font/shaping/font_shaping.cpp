/*
 * Loads a font from a file or from memory, shapes UTF-8 text with HarfBuzz and reports glyph
 * positions and extents as floats. Both ways of loading meet in attach_blob, which builds the face
 * and the font. Each shaping call fills the one buffer of the instance, and hand_out_glyphs reads
 * it back, so results come from the latest run. Direction, language and script are kept in fields
 * and applied anew for every run; the size is kept too and lives on across loads.
 */
#include "font/shaping/font_shaping.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include "model/vel_logger.h"

namespace nimbel::font {
namespace {

// Scales and positions count 1/64 units: size 12 becomes scale 768, and an advance of 480 reads
// back as 7.5.
constexpr float kFixedPointUnit = 64.0f;  // 26.6 fixed point
constexpr float kDefaultFontSize = 12.0f;
constexpr const char* kDefaultLanguage = "en";
constexpr const char* kDefaultScript = "Latn";

hb_direction_t hb_direction_of(TextDirection direction) {
  switch (direction) {
    case TextDirection::kRightToLeft:
      return HB_DIRECTION_RTL;
    case TextDirection::kTopToBottom:
      return HB_DIRECTION_TTB;
    case TextDirection::kBottomToTop:
      return HB_DIRECTION_BTT;
    default:
      return HB_DIRECTION_LTR;
  }
}

// The 26.6 scale of a size, when it is finite and fits an int; a cast of anything else would be
// undefined.
bool scale_of_size(float size, int& scale) {
  const double scaled = static_cast<double>(size) * kFixedPointUnit;
  // The product is a double because INT_MAX has no exact float. Fractions are cut off: 12.3 gives
  // 787.2 and so 787.
  if (!std::isfinite(scaled) || scaled <= INT_MIN || scaled >= INT_MAX) return false;
  scale = static_cast<int>(scaled);
  return true;
}

HbBufferPtr make_default_buffer() {
  HbBufferPtr buffer(hb_buffer_create());
  // On failed allocation HarfBuzz returns an inert buffer rather than null, so success has to be
  // asked for. The null returned here is what the other methods test.
  if (!hb_buffer_allocation_successful(buffer.get())) return nullptr;
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
  hb_buffer_set_language(buffer.get(), hb_language_from_string("en", -1));
  return buffer;
}

std::vector<hb_feature_t> parse_features(const std::vector<std::string>& features) {
  std::vector<hb_feature_t> parsed;
  for (const std::string& text : features) {
    hb_feature_t feature;
    // A feature string that does not parse is left out, and the rest still apply.
    if (hb_feature_from_string(text.c_str(), static_cast<int>(text.size()), &feature)) {
      parsed.push_back(feature);
    }
  }
  return parsed;
}

// The calling thread's parsed feature list, parsed again only when the list changes: runs are
// shaped again and again with one list.
const std::vector<hb_feature_t>& parsed_features(const std::vector<std::string>& features) {
  thread_local std::vector<std::string> texts;
  thread_local std::vector<hb_feature_t> parsed;
  // Both lists start empty, so an empty request returns at once. The returned reference holds this
  // list only until the thread asks for another one.
  if (features != texts) {
    parsed = parse_features(features);
    texts = features;
  }
  return parsed;
}

// Turns a glyph's extents into a box relative to its origin, or leaves the glyph untouched when
// there are none. Height is normally negative in HarfBuzz, so the corners are sorted: y_bearing
// 448 with height -448 gives y_max 7 and y_min 0. A box without area leaves has_extents false.
void read_extents(hb_font_t* font, GlyphExtentsMemo::Scale scale, GlyphExtentsMemo& memo, ShapedGlyph& glyph) {
  const GlyphExtentsMemo::Extents* extents = memo.extents_of(font, scale, glyph.glyph_id);
  if (extents == nullptr) return;
  const float x0 = static_cast<float>(extents->x_bearing) / kFixedPointUnit;
  const float x1 = static_cast<float>(extents->x_bearing + extents->width) / kFixedPointUnit;
  const float y0 = static_cast<float>(extents->y_bearing) / kFixedPointUnit;
  const float y1 = static_cast<float>(extents->y_bearing + extents->height) / kFixedPointUnit;
  glyph.x_min = std::min(x0, x1);
  glyph.x_max = std::max(x0, x1);
  glyph.y_max = std::max(y0, y1);
  glyph.y_min = std::min(y0, y1);
  glyph.has_extents = glyph.x_max > glyph.x_min && glyph.y_min < glyph.y_max;
}

// Lists the glyphs it takes.
class GlyphList final : public ShapedGlyphSink {
 public:
  explicit GlyphList(std::vector<ShapedGlyph>& glyphs) : glyphs_(glyphs) {}
  void take(const ShapedGlyph& glyph) override { glyphs_.push_back(glyph); }

 private:
  std::vector<ShapedGlyph>& glyphs_;
};

}  // namespace

FontShaping::FontShaping() : buffer_(make_default_buffer()) {
  keep_language(kDefaultLanguage);
  keep_script(kDefaultScript);
}

// Lets go of everything made from the font, including the extents remembered for its glyphs.
// font_data_ is not touched here; a font loaded from memory reads from it, so this has to run
// before those bytes change.
void FontShaping::release_font() {
  extents_.clear();
  hb_font_.reset();
  hb_face_.reset();
  blob_.reset();
  font_loaded_ = false;
}

bool FontShaping::LoadFontFromFile(const std::string& path, uint32_t face_index) {
  if (font_loaded_ || !buffer_) {
    buffer_.reset();
    release_font();
    buffer_ = make_default_buffer();
  }
  // Nothing reads these bytes any more: a loaded font was released above, and one that attach_blob
  // refused was released there.
  font_data_ = {};
  // HarfBuzz maps the file (reading it when it cannot be mapped): no copy of a large face.
  HbBlobPtr blob(hb_blob_create_from_file_or_fail(path.c_str()));
  // A file that cannot be read or is empty leaves the instance without a font, as the previous one
  // is already gone.
  if (!blob || hb_blob_get_length(blob.get()) == 0) return false;
  return attach_blob(std::move(blob), face_index);
}

bool FontShaping::LoadFontFromMemory(const uint8_t* bytes, std::size_t length, uint32_t face_index) {
  // Refused before anything is released, so with such arguments the current font stays loaded. The
  // length has to fit the 32-bit size HarfBuzz takes.
  if (bytes == nullptr || length == 0 || length > std::numeric_limits<uint32_t>::max()) return false;
  release_font();
  // Passing the whole of font_data_ back in, for instance to pick another face index, needs no
  // copy.
  if (bytes != font_data_.data() || length != font_data_.size()) {
    std::vector<uint8_t> copy(bytes, bytes + length);  // the bytes may lie inside font_data_
    font_data_ = std::move(copy);
  }
  // In read-only mode HarfBuzz does not copy the bytes, so font_data_ must stay unchanged while
  // the blob is in use.
  return attach_blob(HbBlobPtr(hb_blob_create_or_fail(reinterpret_cast<const char*>(font_data_.data()),
                                                      static_cast<unsigned>(font_data_.size()),
                                                      HB_MEMORY_MODE_READONLY, nullptr, nullptr)),
                     face_index);
}

bool FontShaping::attach_blob(HbBlobPtr blob, uint32_t face_index) {
  blob_ = std::move(blob);
  if (!blob_) return false;
  // HarfBuzz reads face 0 for any index of a single-face file; such an index is refused here.
  if (face_index >= hb_face_count(blob_.get())) {
    release_font();
    return false;
  }
  hb_face_.reset(hb_face_create(blob_.get(), face_index));
  // HarfBuzz makes a face object even from data that is no font, so the glyph count tells whether
  // there is anything to use.
  if (hb_face_get_glyph_count(hb_face_.get()) == 0) {
    release_font();
    return false;
  }
  hb_font_.reset(hb_font_create(hb_face_.get()));
  // If the font could not be allocated, HarfBuzz returns its shared empty font, whose face is a
  // different one.
  if (hb_font_get_face(hb_font_.get()) != hb_face_.get()) {
    release_font();
    return false;
  }
  hb_ot_font_set_funcs(hb_font_.get());
  font_loaded_ = true;
  int scale = 0;
  // A size set before loading is used now. The negated comparison also catches NaN; zero, negative
  // or too large sizes fall back to 12.
  if (!(font_size_ > 0.0f) || !scale_of_size(font_size_, scale)) font_size_ = kDefaultFontSize;
  apply_scale(font_size_);
  return true;
}

void FontShaping::apply_scale(float size) {
  int scale = 0;
  // Without a font the size just waits in font_size_ until attach_blob applies it.
  if (!hb_font_ || !hb_face_) return;
  if (!scale_of_size(size, scale)) {
    morvent::log_format(morvent::kLogWarning, "Shaping size {} has no 26.6 scale; scale kept", size);
    return;
  }
  hb_font_set_scale(hb_font_.get(), scale, scale);
}

void FontShaping::SetFontSize(float size) {
  // The size is stored even if apply_scale cannot use it; the font then keeps its former scale,
  // and the next load puts the default in its place.
  font_size_ = size;
  apply_scale(size);
}

void FontShaping::SetDirection(TextDirection direction) {
  direction_ = direction;
  if (buffer_) hb_buffer_set_direction(buffer_.get(), hb_direction_of(direction));
}

void FontShaping::keep_language(const std::string& tag) {
  // Parsing is skipped for a repeated tag. The null test lets the tag through when no value has
  // been parsed yet.
  if (tag == language_ && language_value_ != nullptr) return;
  language_ = tag;
  language_value_ = hb_language_from_string(tag.c_str(), -1);
}

void FontShaping::keep_script(const std::string& tag) {
  if (tag == script_ && script_value_ != HB_SCRIPT_INVALID) return;
  script_ = tag;
  script_value_ = hb_script_from_string(tag.c_str(), -1);
}

void FontShaping::SetLanguage(const std::string& tag) {
  keep_language(tag);
  if (buffer_) hb_buffer_set_language(buffer_.get(), language_value_);
}

void FontShaping::SetScript(const std::string& tag) {
  keep_script(tag);
  if (buffer_) hb_buffer_set_script(buffer_.get(), static_cast<hb_script_t>(script_value_));
}

// Clearing the buffer resets its segment properties, so they are set again after the text is
// added. An empty language or script tag leaves that property unset, and the guess at the end
// fills it in; the direction is given each time and is not guessed.
void FontShaping::apply_buffer_settings() {
  hb_buffer_set_direction(buffer_.get(), hb_direction_of(direction_));
  if (!language_.empty()) hb_buffer_set_language(buffer_.get(), language_value_);
  if (!script_.empty()) hb_buffer_set_script(buffer_.get(), static_cast<hb_script_t>(script_value_));
  hb_buffer_guess_segment_properties(buffer_.get());
}

bool FontShaping::shape(const std::string& text, const std::vector<std::string>& features) {
  if (!font_loaded_ || !buffer_ || !hb_font_) return false;
  // HarfBuzz takes text lengths as int.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  hb_buffer_clear_contents(buffer_.get());
  // Each glyph's cluster value will be a byte offset into this UTF-8 text.
  hb_buffer_add_utf8(buffer_.get(), text.data(), static_cast<int>(text.size()), 0,
                     static_cast<int>(text.size()));
  apply_buffer_settings();
  const std::vector<hb_feature_t>& parsed = parsed_features(features);
  hb_shape(hb_font_.get(), buffer_.get(), parsed.empty() ? nullptr : parsed.data(),
           static_cast<unsigned>(parsed.size()));
  return true;
}

ShapingResult FontShaping::ShapeText(const std::string& text, const std::vector<std::string>& features) {
  if (!shape(text, features)) return {};
  return ExtractShapingResult();
}

// The glyphs go to the sink one by one and are not collected in the result, which carries the
// totals.
ShapingResult FontShaping::ShapeText(const std::string& text, const std::vector<std::string>& features,
                                     ShapedGlyphSink& sink) {
  if (!shape(text, features)) return {};
  return hand_out_glyphs(sink);
}

// Reads what the buffer holds without shaping again. The vector is moved into the result only
// after the handing out, as the list writes to it through a reference.
ShapingResult FontShaping::ExtractShapingResult() const {
  std::vector<ShapedGlyph> glyphs;
  if (buffer_) glyphs.reserve(hb_buffer_get_length(buffer_.get()));
  GlyphList list(glyphs);
  ShapingResult result = hand_out_glyphs(list);
  result.glyphs = std::move(glyphs);
  return result;
}

ShapingResult FontShaping::hand_out_glyphs(ShapedGlyphSink& sink) const {
  ShapingResult result;
  if (!buffer_) return result;
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_.get(), nullptr);
  // An empty buffer passes this test and gives a successful result with zero totals.
  if (count > 0 && (infos == nullptr || positions == nullptr)) return result;
  const GlyphExtentsMemo::Scale scale = hb_font_ ? GlyphExtentsMemo::scale_of(hb_font_.get()) : GlyphExtentsMemo::Scale{};
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph glyph;
    // Shaping has replaced the character code in this field by a glyph index.
    glyph.glyph_id = infos[i].codepoint;
    glyph.cluster = infos[i].cluster;
    glyph.x_advance = static_cast<float>(positions[i].x_advance) / kFixedPointUnit;
    glyph.y_advance = static_cast<float>(positions[i].y_advance) / kFixedPointUnit;
    glyph.x_offset = static_cast<float>(positions[i].x_offset) / kFixedPointUnit;
    glyph.y_offset = static_cast<float>(positions[i].y_offset) / kFixedPointUnit;
    if (hb_font_) read_extents(hb_font_.get(), scale, extents_, glyph);
    // Only advances are totalled; offsets shift a glyph without moving the ones after it.
    result.total_x_advance += glyph.x_advance;
    result.total_y_advance += glyph.y_advance;
    sink.take(glyph);
  }
  result.ok = true;
  return result;
}

int32_t FontShaping::FontScale() const {
  if (!hb_font_) return 0;
  int x_scale = 0;
  int y_scale = 0;
  hb_font_get_scale(hb_font_.get(), &x_scale, &y_scale);
  // One axis is enough, as apply_scale sets both to the same value: 768 for size 12.
  return x_scale;
}

// Drops any shaped glyphs. The new buffer starts with the default settings, but the next run
// applies the kept ones.
void FontShaping::InitBuffer() { buffer_ = make_default_buffer(); }

void FontShaping::Cleanup() {
  buffer_.reset();
  release_font();
  // Cleared last, once the blob that may point into these bytes is gone.
  font_data_.clear();
}

// Unlike Cleanup, which keeps the settings, this brings the size, direction, language and script
// back to their defaults and leaves a buffer ready. A font has to be loaded again before shaping.
void FontShaping::Reset() {
  Cleanup();
  buffer_ = make_default_buffer();
  font_size_ = kDefaultFontSize;
  direction_ = TextDirection::kLeftToRight;
  keep_language(kDefaultLanguage);
  keep_script(kDefaultScript);
}

}  // namespace nimbel::font
