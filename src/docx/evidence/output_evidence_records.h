#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docx/model/rect_emu.h"

// The records the per-page output evidence shares: what an output is, where it lives in the
// Word document and how Word stacks it, the page's output manifest, the predicted anchors, the
// body tables, the body inventory and the committed replacements. Plain values.
namespace morvent::conversion::docx {

enum class SourceOutputKind : std::uint8_t {
  kDrawingPathGroup = 0,  // a DrawingML drawing built from a path group
  kDrawingGroup = 1,      // one drawing replacing several outputs; annotation images
  kPathGroupPicture = 2,  // a path group drawn into an image
  kRasterImage = 3,       // pixels from image or shading objects
};

// Single values; ownership records keep the OR of several.
enum class SourceOutputPlacement : std::uint8_t {
  kNone = 0,
  kBody = 1,
  kHeader = 2,
  kFooter = 4,
};

enum class SourceOutputContainer : std::uint8_t {
  kNone = 0,
  kPageImage = 1,        // the page's own image list
  kPathVisualImage = 2,  // pictures that render source paths
  kPageDrawing = 3,      // DrawingML path groups, drawing groups, annotation images
  kSectionFlow = 4,      // an object of a section column
  kFatObject = 5,        // a member of a fat object
  kTable = 6,            // a picture in a table cell, or beside the table
  kInlineRun = 7,        // a picture inside a text run
  kHeader = 8,
  kFooter = 9,
  kTextFrame = 10,  // content of an anchored text frame
  kVmlShape = 11,
  kDocumentContent = 12,  // body-flow content held by the document body itself (tables)
};

// Page points, origin top-left, y down.
struct SourceOutputRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  bool operator==(const SourceOutputRect&) const = default;
};

enum class WordLayerPlane : std::uint8_t {
  kUnknown = 0,
  kBehindText = 1,
  kTextLayer = 2,  // inline content
  kInFrontOfText = 3,
};

// What a relative height is measured in.
enum class WordZOrderScheme : std::uint8_t {
  kUnknown = 0,
  kDrawingRelativeHeight = 1,
  kVmlZIndex = 2,
  kNoComparableOrder = 3,
};

// Where one output sits in Word's stacking, and how much of it is known.
struct WordLayerFact {
  SourceOutputPlacement placement = SourceOutputPlacement::kNone;
  SourceOutputContainer container = SourceOutputContainer::kNone;
  WordZOrderScheme z_order_scheme = WordZOrderScheme::kUnknown;
  WordLayerPlane plane = WordLayerPlane::kUnknown;
  std::int32_t relative_height = 0;
  bool placement_known = false;
  bool container_known = false;
  bool z_order_scheme_known = false;
  bool plane_known = false;
  bool relative_height_known = false;
};

inline constexpr std::uint8_t kAnchoredDrawing = 1;
inline constexpr std::uint8_t kInLineWithText = 2;

// One output the document maker will write for the page.
struct SourceOutputManifestRecord {
  std::uint64_t output_token = 0;  // 0: the output has none
  std::int32_t page_number = 0;
  SourceOutputKind kind = SourceOutputKind::kRasterImage;
  SourceOutputPlacement placement = SourceOutputPlacement::kBody;
  SourceOutputContainer container = SourceOutputContainer::kNone;
  std::uint8_t anchor_form = kAnchoredDrawing;
  SourceOutputRect rect;  // snapped to whole EMU
  std::int32_t relative_height = 0;
  bool behind_text = false;
  bool anchored = false;
  bool text_flow_wrap = false;  // wrap type 2 (in line) or 3
  bool emitted = false;         // the output will really be written
};

struct SourceOutputManifestBuildResult {
  std::vector<SourceOutputManifestRecord> records;
  bool complete = false;  // every object of the page was understood
  std::vector<std::string> blockers;
};

enum class WordAnchorBarrierKind : std::uint8_t {
  kImage = 0,
  kShape = 1,
  kDrawingPathGroup = 2,
  kDrawingGroup = 3,
  kTextFrame = 4,
  kVerticalTextFrame = 5,  // written through VML
  kVmlPathShape = 6,
};

// One anchor of the page body.
struct WordAnchorBarrierRecord {
  std::uint64_t output_token = 0;  // 0 for text frames, shapes and VML shapes
  std::int32_t page_number = 0;
  WordAnchorBarrierKind kind = WordAnchorBarrierKind::kImage;
  WordLayerFact layer;
  std::optional<SourceOutputRect> rect;
};

struct WordAnchorBarrierPredictionRecord {
  WordAnchorBarrierRecord barrier;
  std::string output_key;       // which source the prediction names
  bool identity_exact = false;  // the token names exactly one body output
  bool geometry_exact = false;  // the rectangle is what the maker writes, not Word's layout
  std::vector<std::string> reasons;
};

inline constexpr std::uint8_t kTableContentBarrier = 0;

// Flow content drawings must not cross: a body table.
struct WordDocumentContentBarrierRecord {
  std::int32_t page_number = 0;
  std::uint8_t kind = kTableContentBarrier;
  WordLayerFact layer;
  SourceOutputRect rect;
  std::string output_key;  // empty for emitted content
  bool identity_exact = false;
  bool geometry_exact = false;
};

struct WordBodyEmissionInventory {
  std::uint64_t expected_anchor_count = 0;
  std::uint64_t predicted_anchor_count = 0;
  bool complete = false;
  std::vector<std::string> blockers;
};

// One committed replacement of several outputs by one new output.
struct SourceOutputReplacementTransaction {
  std::string name;
  std::uint64_t new_token = 0;
  SourceOutputKind kind = SourceOutputKind::kDrawingGroup;
  std::vector<std::uint64_t> replaced_tokens;  // ascending, unique once recorded
  SourceOutputRect rect;
  std::int32_t relative_height = 0;
  bool behind_text = false;
};

// The anchor an output of `kind` makes: a DrawingML path group or drawing group, else a picture.
WordAnchorBarrierKind word_anchor_barrier_kind_of(SourceOutputKind kind);
WordLayerPlane word_layer_plane_from_behind_text(bool behind_text);
bool word_layer_fact_is_behind_text(const WordLayerFact& fact);
bool word_layer_fact_is_in_front_of_text(const WordLayerFact& fact);
// Every field known, placement and container set, a comparable z-order scheme, and a plane
// that floats (behind or in front of the text).
bool word_layer_fact_has_exact_anchor_order(const WordLayerFact& fact);

// A fact whose scheme, plane and relative height are known, and whose placement and container
// are known unless none.
WordLayerFact known_word_layer_fact(SourceOutputPlacement placement, SourceOutputContainer container,
                                    WordZOrderScheme scheme, WordLayerPlane plane, std::int32_t relative_height);

// Blocker lists are sorted by byte value and free of repeats before anyone reads them.
void normalize_blockers(std::vector<std::string>& blockers);

// A page-model coordinate snapped to whole EMU: points x 12700 truncated through 32 bits
// (saturating), divided back.
double snap_to_emu(double points);
SourceOutputRect snapped_output_rect(double left, double top, double right, double bottom);
// An EMU rectangle in points, each value taken as a 32-bit integer (saturating).
SourceOutputRect output_rect_from_emu(const razizov::model::RectEmu& rect);

}  // namespace morvent::conversion::docx
