#pragma once

#include <optional>

#include "model/page_object.h"
#include "model/path_records.h"

namespace morvent::core {

// The box of every point of the path's commands; none for a path without points.
std::optional<nimbel::common::Rect> point_box(const nimbel::common::PathObject& path);

// Whether the group draws an axis-aligned rectangular frame: one stroked outline path (a
// rectangle, or line-tos along the four edges of its box, closed), or at least two vertical and
// two horizontal rules. On success out holds the frame.
bool resolve_axis_aligned_path_frame_rect(const nimbel::common::PathGroup& group, nimbel::common::Rect* out);

// The box of the group's stroked paths, when the group has both stroked and unstroked paths
// with points (a drawn border around filled content).
std::optional<nimbel::common::Rect> stroke_box_frame(const nimbel::common::PathGroup& group);

// The frame the group draws: its axis-aligned frame, else its stroke box; none otherwise.
std::optional<nimbel::common::Rect> path_group_frame(const nimbel::common::PathGroup& group);

// Whether a frame of text, list or contents members lies inside the path frame grown by
// max(stroke_width, 1) + 1 on every side (the grown left and top floored at 0).
bool fat_rect_matches_path_frame(const nimbel::common::FatObject& fat, const nimbel::common::Rect& frame,
                                 float stroke_width);

}  // namespace morvent::core
