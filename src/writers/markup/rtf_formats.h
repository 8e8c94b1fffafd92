#pragma once

#include <string>

namespace librtf {

// Lengths are twips, font sizes half-points, colours indexes into the colour table.

struct RTF_BORDER_FORMAT {
  bool on = false;
  int side = 0;   // paragraphs: 1 top, 2 bottom, 3 left, 4 right, 5 box; cells leave it out
  int style = 0;  // index of get_bordername
  int width = 0;
  int colour = 0;
  int spacing = 0;
};

struct RTF_SHADING_FORMAT {
  bool on = false;
  int intensity = 0;  // hundredths of a percent
  int pattern = 0;    // index of get_shadingname
  int pattern_colour = 0;
  int background_colour = 0;
};

struct RTF_DOCUMENT_FORMAT {
  int view_kind = 1;
  int view_scale = 100;
  int paper_width = 12240;
  int paper_height = 15840;
  int margin_left = 1800;
  int margin_right = 1800;
  int margin_top = 1440;
  int margin_bottom = 1440;
  bool facing_pages = false;
  int gutter = 0;
  bool annotations_only = false;
};

struct RTF_SECTION_FORMAT {
  int break_kind = 0;  // 0 none, 1 column, 2 page, 3 even, 4 odd
  bool new_section = false;
  bool default_section = true;
  int page_width = 12240;
  int page_height = 15840;
  int margin_left = 1800;
  int margin_right = 1800;
  int margin_top = 1440;
  int margin_bottom = 1440;
  int gutter = 0;
  int header_distance = 720;
  int footer_distance = 720;
  bool page_number_on = false;  // writes the page-number position
  int page_number_x = 720;
  int page_number_y = 720;
  bool columns_on = false;  // writes the column words
  int column_count = 1;
  int column_spacing = 720;
  bool line_between_columns = false;
};

// A paragraph's format, its character format and its text (already in RTF form).
struct RTF_PARAGRAPH_FORMAT {
  int break_kind = 0;  // 1 page, 2 column, 3 line
  bool new_paragraph = false;
  bool default_paragraph = true;
  int alignment = 0;  // 0 left, 1 centre, 2 right, 3 justified
  bool right_to_left = false;  // the paragraph and its characters read right to left
  int first_line_indent = 0;
  int left_indent = 0;
  int right_indent = 0;
  int space_before = 0;
  int space_after = 0;
  int line_spacing = 0;
  std::string text;
  bool has_text = false;
  bool tab_only = false;
  bool in_table = false;
  bool tab_stop_on = false;  // writes the tab stop
  int tab_position = 0;
  int tab_kind = 0;    // 1 centre, 2 right, 3 decimal
  int tab_leader = 0;  // 1 dots, 2 middle dots, 3 hyphens, 4 underline, 5 thick line, 6 equals
  bool numbering_on = false;  // writes the numbering group
  int numbering_level = 11;
  int numbering_indent = 360;
  char bullet = '\x95';
  RTF_BORDER_FORMAT border;
  RTF_SHADING_FORMAT shading;
  int animation = 0;
  bool bold = false;
  bool all_capitals = false;
  int colour = 0;
  int horizontal_scale = 100;
  bool emboss = false;
  int expansion = 0;
  int font = 0;
  int font_size = 24;
  bool italic = false;
  bool engrave = false;
  int kerning = 0;
  bool outline = false;
  bool small_capitals = false;
  bool shadow = false;
  bool strike = false;
  bool double_strike = false;
  bool subscript = false;
  bool superscript = false;
  int underline = 0;  // 0 none, 1 single, ... 17 wave
};

struct RTF_TABLEROW_FORMAT {
  int alignment = 0;  // 0 left, 1 centre, 2 right
  int height = 0;
  int padding_right = 0;
  int padding_top = 0;
  int padding_bottom = 0;
  int padding_left = 0;
  int left = 0;
};

struct RTF_TABLECELL_FORMAT {
  int vertical_merge = 0;      // 0 none, 1 first cell of a merged run, 2 cell merged into it
  int vertical_alignment = 1;  // 0 top, 1 centre, 2 bottom
  int text_direction = 0;
  RTF_SHADING_FORMAT shading;
  RTF_BORDER_FORMAT left{.width = 5};
  RTF_BORDER_FORMAT right{.width = 5};
  RTF_BORDER_FORMAT top{.width = 5};
  RTF_BORDER_FORMAT bottom{.width = 5};
};

// One cell of a table row: its text (UTF-8), how many grid columns it spans, its place in a
// run of vertically merged cells (as `RTF_TABLECELL_FORMAT::vertical_merge`) and its font size.
struct RtfCell {
  std::string text;
  int columns = 1;
  int vertical_merge = 0;
  int font_size = 0;  // half-points; 0 leaves the reader's default
};

}  // namespace librtf
