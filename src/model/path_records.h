#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/enums.h"
#include "model/geometry.h"

// Vector path records of the page model (data only; the path algorithms live elsewhere).
namespace nimbel::common {

inline constexpr uint32_t kUnsetPathIndex = 0xFFFFFFFFu;

// One drawing command: move-to and line-to carry one point, curve-to three, close none.
struct PathCommand {
    ShapeType type = ShapeType::kMoveTo;
    std::vector<Point> points;
};

struct ClipPath {
    std::vector<PathCommand> commands;
    int32_t fill_type = 0;  // 0 no fill, 1 even-odd, 2 nonzero winding
};

// One painted path in page points.
struct PathObject {
    uint32_t layer_index = kUnsetPathIndex;  // paint-sequence number; compared as unsigned
    uint32_t source_object_id = 0;           // 0 none
    uint32_t source_fragment_index = 0;
    uint32_t source_fragment_count = 0;  // 0 not numbered
    uint32_t source_lineage_entry_id = 0;  // 1-based ledger entry, 0 none
    bool has_composite_provenance = false;
    uint32_t source_paint_order_first = kUnsetPathIndex;
    uint32_t source_paint_order_last = kUnsetPathIndex;
    bool has_source_paint_order = false;
    Rect bbox;
    ShapeType shape_type = ShapeType::kUnclassified;
    std::vector<PathCommand> commands;  // a non-empty list starts with a move-to
    std::vector<ClipPath> clip_paths;
    PathClipState clip_state = PathClipState::kNoClip;
    bool is_advanced = false;
    AdvancedPathReason advanced_reason = AdvancedPathReason::kNone;
    bool has_soft_mask = false;
    std::string blend_mode = "normal";
    bool has_stroke = false;
    Color stroke_color;
    float stroke_width = 0.0f;
    std::vector<float> dash_array;  // source units
    float dash_phase = 0.0f;       // source units
    int32_t line_cap = 0;   // 0 butt, 1 round, 2 projecting square
    int32_t line_join = 0;  // 0 miter, 1 round, 2 bevel
    float miter_limit = 10.0f;
    bool has_fill = false;
    Color fill_color;
    bool even_odd_fill = false;

    // Copies everything but the layer index, box, commands and clip paths.
    void copy_properties(const PathObject& other) {
        source_object_id = other.source_object_id;
        source_fragment_index = other.source_fragment_index;
        source_fragment_count = other.source_fragment_count;
        source_lineage_entry_id = other.source_lineage_entry_id;
        has_composite_provenance = other.has_composite_provenance;
        source_paint_order_first = other.source_paint_order_first;
        source_paint_order_last = other.source_paint_order_last;
        has_source_paint_order = other.has_source_paint_order;
        shape_type = other.shape_type;
        copy_paint(other);
    }

    // Same clip state, compositing and paint (stroke and fill); floats compare by value, so a
    // NaN makes two records differ.
    bool is_same_properties(const PathObject& other) const;

    // A record with this one's layer, provenance, shape and paint but no geometry.
    PathObject clone_with_same_properties() const {
        PathObject clone;
        clone.layer_index = layer_index;
        clone.copy_properties(*this);
        return clone;
    }

private:
    void copy_paint(const PathObject& other) {
        clip_state = other.clip_state;
        is_advanced = other.is_advanced;
        advanced_reason = other.advanced_reason;
        has_soft_mask = other.has_soft_mask;
        blend_mode = other.blend_mode;
        has_stroke = other.has_stroke;
        stroke_color = other.stroke_color;
        stroke_width = other.stroke_width;
        dash_array = other.dash_array;
        dash_phase = other.dash_phase;
        line_cap = other.line_cap;
        line_join = other.line_join;
        miter_limit = other.miter_limit;
        has_fill = other.has_fill;
        fill_color = other.fill_color;
        even_odd_fill = other.even_odd_fill;
    }

    auto paint_fields() const {
        return std::tie(clip_state, is_advanced, advanced_reason, has_soft_mask, blend_mode,
                        has_stroke, stroke_color, stroke_width, dash_array, dash_phase, line_cap,
                        line_join, miter_limit, has_fill, fill_color, even_odd_fill);
    }
};

inline bool PathObject::is_same_properties(const PathObject& other) const {
    return paint_fields() == other.paint_fields();
}

// Paths that belong together.
struct PathGroup {
    uint32_t layer_index = kUnsetPathIndex;
    Rect bbox;
    std::vector<PathObject> paths;
};

// A path group that the Word converter keeps whole.
struct RetainedPathGroup {
    uint32_t layer_index = kUnsetPathIndex;
    Rect bbox;
    std::vector<PathObject> paths;
};

// The final path lists of a page.
struct PathComponents {
    std::vector<PathObject> non_line_paths;  // shapes, curves, fills
    std::vector<PathObject> line_segments;   // dots, lines and dotted lines
    std::vector<RetainedPathGroup> retained_path_groups;
};

}  // namespace nimbel::common
