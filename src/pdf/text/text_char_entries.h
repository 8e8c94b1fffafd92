#pragma once

#include "model/geometry.h"
#include "pdf/engine/pdfium_api.h"
#include "model/text_model.h"
#include "pdf/engine_char_info.h"
#include "pdf/text/text_style.h"

#include <memory>
#include <vector>

namespace morvent::base {

// One char of the text page as text extraction works on it.
struct CharEntry {
  EngineCharInfo info;
  nimbel::common::Rect box;  // mapped by the page matrix, flipped
  CharRect engine_rect;      // mapped, not flipped
  float angle = 0.0f;
  float font_size = 0.0f;
  bool visible = true;
  bool clip_visible = true;  // the text object's clip path leaves some of it
  bool surrogate = false;
  bool usable = true;
  bool dropped = false;
  // Read with the char so that the chars are assigned and styled without the engine.
  nimbel::common::Char text_char;  // the model char, without its index
  nimbel::common::Color fill;      // with a text object only
  std::shared_ptr<const TextObjectStyle> object_style;  // null without a text object

  bool generated() const { return info.char_type == EngineCharInfo::kGenerated; }
  // Visible, usable, kept, a real code point and not generated.
  bool real() const {
    return visible && usable && !dropped && !surrogate && info.unicode > 0 && !generated();
  }
};

// Whether `index` is one of the text page's char indices (a synthetic char has none).
inline bool valid_index(int index, const std::vector<CharEntry>& entries) {
  return index >= 0 && index < static_cast<int>(entries.size());
}

// A box mapped by the page matrix, flipped into top-down page space.
nimbel::common::Rect flip(const CharRect& mapped, float page_height);

// Reads the `count` chars of the text page with what the engine reports of them: records,
// visibility and styling facts, into `entries` (entries the caller may have made before
// taking the lock, so that making them costs the hold nothing; resized to `count`). When
// `with_records`, the caller has copied the loaded text page's records into them already (see
// entries_with_records). Records the painting text object of every char in
// current_text_char_source_objects(). Call under the engine lock.
std::vector<CharEntry> read_char_entries(engine::FPDF_TEXTPAGE text_page, int count,
                                         std::vector<CharEntry> entries = {}, bool with_records = false);

// An entry per char of the loaded text page, holding its record, when the records are in memory
// already; none otherwise. The entries are made in the storage keep_char_entry_storage kept, if
// any. No engine call.
std::vector<CharEntry> entries_with_records(engine::FPDF_TEXTPAGE text_page);

// Keeps the storage of `entries`, emptied, for the next page's entries_with_records on this
// thread, unless it is larger than an ordinary page needs. Entries made over memory the thread
// holds cost no page faults.
void keep_char_entry_storage(std::vector<CharEntry>&& entries);

// Completes the entries read_char_entries gave: boxes mapped by `pm` and flipped, reported font
// sizes (reported_font_size) and baseline angles, a surrogate pair becomes one char, a space
// the text page invents after the pieces of a ligature is dropped, and every entry gets its
// model char. Needs no engine lock (it takes the lock itself for a font the page's records
// lack).
void complete_char_entries(std::vector<CharEntry>& entries, const TextMatrix& pm, float page_height);

}  // namespace morvent::base
