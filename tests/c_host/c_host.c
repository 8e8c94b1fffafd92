/* A host written in C: it uses only the C header and the shared library.
 * usage: morvent_c_host PDF OUTPUT_DIR EXPECTED_PAGES EXPECTED_RESULT */
#include "morvent/morvent_c.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* At file scope because the callbacks get no context argument; ask_cancel reads the handle from
   here. Static storage starts at zero, so the handle is null and the counters are 0. */
static CConvertCallback g_callback;
static int g_cancel_questions;
static int g_handle_seen;
static int g_progress_calls;

/* Answers false each time, so the conversion is never cancelled from here. */
static bool ask_cancel(void) {
  ++g_cancel_questions;
  if (g_callback.handle != NULL) g_handle_seen = 1;
  return false;
}

/* Valid reports run from 1 to total. The callback has no return value to signal a bad one, so it
   ends the process. */
static void report_progress(int done, int total) {
  ++g_progress_calls;
  if (done < 1 || done > total) {
    fprintf(stderr, "progress out of range: %d of %d\n", done, total);
    exit(1);
  }
}

/* Gives 1 for a failed condition, so main can add up the results and report several failures in
   one run. */
static int check(int condition, const char* what) {
  if (!condition) fprintf(stderr, "c_host: %s\n", what);
  return condition ? 0 : 1;
}

int main(int argc, char** argv) {
  char version[8];
  CConvertOptions options;
  COCRLanguage languages[1] = {3};
  char output[4096];
  int failures = 0;
  int pages;
  int result;

  if (argc != 5) {
    fputs("usage: morvent_c_host PDF OUTPUT_DIR EXPECTED_PAGES EXPECTED_RESULT\n", stderr);
    return 2;
  }
  Zorv_Initialize(NULL);
  Zorv_SetLogger(false, false);

  memset(version, 'x', sizeof(version));
  Zorv_GetVersion(version);
  failures += check(strcmp(version, "1.2.0") == 0, "version text");
  failures += check(version[6] == 'x', "GetVersion wrote past six bytes");

  pages = Zorv_GetPageCount(argv[1], "");
  failures += check(pages == atoi(argv[3]), "page count");

  /* Clears the options first; the language fields set next would otherwise be wiped. */
  memset(&options, 0, sizeof(options));
  options.ocr_language_count = 1;
  options.ocr_languages = languages;
  g_callback.cancel = ask_cancel;
  g_callback.progress = report_progress;
  snprintf(output, sizeof(output), "%s/c_host.txt", argv[2]);
  result = Zorv_StartPDFToTxt(argv[1], "", output, options, &g_callback);
  /* The expected code comes from the command line and may be nonzero; the callback checks below
     apply either way. */
  if (result != atoi(argv[4])) fprintf(stderr, "c_host: conversion gave %d\n", result);
  failures += check(result == atoi(argv[4]), "conversion result");
  failures += check(g_cancel_questions > 0, "the cancel callback was never asked");
  failures += check(g_handle_seen, "the handle was not set during the conversion");
  failures += check(g_callback.handle == NULL, "the handle was not cleared");
  /* one report per page below the total, then the completion report */
  failures += check(g_progress_calls == pages, "progress reports");
  remove(output);

  /* Comes after the counters and the handle have been checked, so this call cannot disturb those
     results. */
  result = Zorv_StartPDFToTxt(NULL, "", output, options, &g_callback);
  failures += check(result == 2, "a null input path is not rejected with 2");

  Zorv_Release();
  return failures == 0 ? 0 : 1;
}
