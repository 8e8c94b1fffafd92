#ifndef MORVENT_ORDAXIS_RECORDS_H
#define MORVENT_ORDAXIS_RECORDS_H

/* Records of the AI library's results and images. Their layout is fixed (little-endian, natural
 * alignment): the library writes them and hosts read them; every offset is checked below. A
 * result belongs to whoever received it until the matching release call frees it. */

#include "morvent/morvent_records.h"

/* Pixels, rows packed without padding, 8 bits per channel (1 gray, 3 BGR, 4 BGRA). */
typedef struct ox_image {
  unsigned char* data;
  int32_t channels;
  int32_t width;
  int32_t height;
  int32_t reserved;
} ox_image;

typedef struct ox_point {
  int32_t x;
  int32_t y;
} ox_point;

/* One text line's quadrilateral: top-left, top-right, bottom-right, bottom-left. */
typedef struct ox_ocr_det {
  ox_point points[4];
} ox_ocr_det;

typedef struct ox_ocr_word {
  char text[64];
  int32_t box[4]; /* left, top, right, bottom */
} ox_ocr_word;

/* One recognised line, parallel to its ox_ocr_det. */
typedef struct ox_ocr_rec {
  char text[512];
  float score;     /* 0 to 1 */
  float font_size; /* text size in image pixels */
  int32_t reserved0;
  int32_t color[3]; /* r, g, b */
  int32_t word_count;
  int32_t reserved1;
  ox_ocr_word* words; /* reading order; null when word_count is 0 */
} ox_ocr_rec;

typedef struct ox_detection {
  char label[128];
  int32_t rect[4]; /* left, top, right, bottom */
  float score;
} ox_detection;

typedef struct ox_table_line {
  int32_t x1;
  int32_t y1;
  int32_t x2;
  int32_t y2;
} ox_table_line;

typedef struct ox_table_cell {
  int32_t start_row;
  int32_t end_row;
  int32_t start_col;
  int32_t end_col;
  int32_t reserved[10];
  int32_t box[4];
} ox_table_cell;

typedef struct ox_table {
  int32_t reserved0;
  int32_t rows;
  int32_t cols;
  int32_t cell_count;
  int32_t line_count_a;
  int32_t line_count_b;
  float angle;
  int32_t reserved1;
  char type[32];
  char* text_a;
  char* text_b;
  int32_t* row_heights;
  int32_t* col_widths;
  ox_table_line* lines_a;
  ox_table_line* lines_b;
  ox_table_cell* cells;
  int32_t position[4];
} ox_table;

typedef struct ox_dewarp {
  int32_t reserved[8];
  ox_image image; /* the flattened page */
} ox_dewarp;

MORVENT_RECORD_ASSERT(sizeof(ox_image) == 24, "ox_image is 24 bytes");
MORVENT_RECORD_ASSERT(offsetof(ox_image, channels) == 8, "channels at 8");
MORVENT_RECORD_ASSERT(offsetof(ox_image, height) == 16, "height at 16");
MORVENT_RECORD_ASSERT(sizeof(ox_ocr_det) == 32, "ox_ocr_det is 32 bytes");
MORVENT_RECORD_ASSERT(sizeof(ox_ocr_word) == 80, "ox_ocr_word is 80 bytes");
MORVENT_RECORD_ASSERT(offsetof(ox_ocr_word, box) == 64, "box at 64");
MORVENT_RECORD_ASSERT(sizeof(ox_ocr_rec) == 552, "ox_ocr_rec is 552 bytes");
MORVENT_RECORD_ASSERT(offsetof(ox_ocr_rec, score) == 512, "score at 512");
MORVENT_RECORD_ASSERT(offsetof(ox_ocr_rec, font_size) == 516, "font_size at 516");
MORVENT_RECORD_ASSERT(offsetof(ox_ocr_rec, color) == 524, "color at 524");
MORVENT_RECORD_ASSERT(offsetof(ox_ocr_rec, word_count) == 536, "word_count at 536");
MORVENT_RECORD_ASSERT(offsetof(ox_ocr_rec, words) == 544, "words at 544");
MORVENT_RECORD_ASSERT(sizeof(ox_detection) == 148, "ox_detection is 148 bytes");
MORVENT_RECORD_ASSERT(offsetof(ox_detection, rect) == 128, "rect at 128");
MORVENT_RECORD_ASSERT(offsetof(ox_detection, score) == 144, "score at 144");
MORVENT_RECORD_ASSERT(sizeof(ox_table_line) == 16, "ox_table_line is 16 bytes");
MORVENT_RECORD_ASSERT(sizeof(ox_table_cell) == 72, "ox_table_cell is 72 bytes");
MORVENT_RECORD_ASSERT(offsetof(ox_table_cell, box) == 56, "box at 56");
MORVENT_RECORD_ASSERT(offsetof(ox_table, rows) == 4, "rows at 4");
MORVENT_RECORD_ASSERT(offsetof(ox_table, angle) == 24, "angle at 24");
MORVENT_RECORD_ASSERT(offsetof(ox_table, type) == 32, "type at 32");
MORVENT_RECORD_ASSERT(offsetof(ox_table, text_a) == 64, "text_a at 64");
MORVENT_RECORD_ASSERT(offsetof(ox_table, cells) == 112, "cells at 112");
MORVENT_RECORD_ASSERT(offsetof(ox_table, position) == 120, "position at 120");
MORVENT_RECORD_ASSERT(offsetof(ox_dewarp, image) == 32, "image at 32");

#endif
