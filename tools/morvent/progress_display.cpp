#include "progress_display.h"

#include <unistd.h>

#include <cstdio>

namespace progress_display {
namespace {

constexpr int kBarWidth = 30;

struct State {
  bool terminal = false;
  bool line_open = false;  // a bar frame is on the terminal's current line
  int done = 0;
  int total = 0;
};

State g_state;

void draw_bar() {
  const int filled = g_state.done >= g_state.total ? kBarWidth : g_state.done * kBarWidth / g_state.total;
  // The frame leaves the cursor at the line's start: the next frame redraws it, and a log record
  // written meanwhile overwrites it rather than continuing its line.
  std::fprintf(stderr, "[%.*s%.*s] %d/%d\r", filled, "##############################",
               kBarWidth - filled, "..............................", g_state.done, g_state.total);
  std::fflush(stderr);
  g_state.line_open = true;
}

}  // namespace

void begin() { g_state = State{isatty(STDERR_FILENO) == 1}; }

void show(int done, int total) {
  if (total <= 0) return;
  g_state.done = done;
  g_state.total = total;
  if (g_state.terminal) draw_bar();
}

void finish() {
  if (g_state.line_open) {
    std::fputc('\n', stderr);
  } else if (!g_state.terminal && g_state.total > 0) {
    std::fprintf(stderr, "morvent: %d of %d pages extracted\n", g_state.done, g_state.total);
  }
  std::fflush(stderr);
  g_state.line_open = false;
}

}  // namespace progress_display
