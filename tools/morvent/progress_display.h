#pragma once

// Shows a conversion's progress on standard error: a bar redrawn in place on a terminal, and
// otherwise one summary line at the end, so a log file gets no carriage-return frames. Either
// way the last line ends with a newline before anything else is printed.
namespace progress_display {

// Starts showing progress for one conversion.
void begin();

// The library's progress callback: `done` of `total` pages extracted.
void show(int done, int total);

// Ends the display: the bar's line is ended, or the summary line written.
void finish();

}  // namespace progress_display
