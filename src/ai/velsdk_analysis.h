#pragma once

#include "morvent/ordaxis_records.h"

// The AI models on an image file (UTF-8 path) or an encoded image: layout analysis and table
// recognition on the model pools, colour enhancement, dewarping and seal detection on the
// single models. Result codes; on 0 the caller frees the results once with the matching
// release function.
extern "C" {
int VELSDK_LayoutAnalysis(const char* path, ox_detection** detections, int* count);
int VELSDK_LayoutAnalysis0(const void* bytes, int length, ox_detection** detections, int* count);
int VELSDK_TableRec(const char* path, ox_table** tables, int* count);
int VELSDK_TableRec0(const void* bytes, int length, ox_table** tables, int* count);
int VELSDK_MagicColor(const char* path, ox_image* result);
int VELSDK_MagicColor0(const void* bytes, int length, ox_image* result);
int VELSDK_Dewarp(const char* path, ox_dewarp* result);
int VELSDK_Dewarp0(const void* bytes, int length, ox_dewarp* result);
int VELSDK_StampDetection(const char* path, ox_detection** detections, int* count);
int VELSDK_StampDetection0(const void* bytes, int length, ox_detection** detections, int* count);
void VELSDK_LayoutAnalysisRelease(ox_detection* detections);
void VELSDK_StampDetectionRelease(ox_detection* detections);
void VELSDK_MagicColorRelease(ox_image* result);
void VELSDK_DewarpRelease(ox_dewarp* result);
// `tables` is the address of the array, cleared on return.
void VELSDK_TableRecRelease(ox_table** tables, int count);
}
