#pragma once

// Interactive forms and widget appearances: engine functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

namespace morvent::base::engine {

// Sink of FPDF_SaveAsCopy: the engine calls WriteBlock with `self` pointing at this record;
// it returns non-zero on success.
struct FPDF_FILEWRITE {
  int version = 1;
  int (*WriteBlock)(FPDF_FILEWRITE* self, const void* data, unsigned long size) = nullptr;
};

// FPDF_SaveAsCopy flag: the copy is written without encryption.
constexpr FPDF_DWORD kFpdfSaveRemoveSecurity = 3;

// FPDFPage_Flatten: flag and result.
constexpr int kFpdfFlattenNormalDisplay = 0;
constexpr int kFpdfFlattenSuccess = 1;

// Form field types of FPDFAnnot_GetFormFieldType and field flags of FPDFAnnot_GetFormFieldFlags.
constexpr int kFpdfFormFieldTextField = 6;
constexpr int kFpdfFormFlagTextPassword = 0x2000;
constexpr int kFpdfFormFlagTextFileSelect = 0x100000;
constexpr int kFpdfFormFlagTextRichText = 0x2000000;

}  // namespace morvent::base::engine

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_FORMS_FUNCTIONS(X)                                                      \
  X(FPDFAnnot_GetAP, unsigned long,                                                          \
    (FPDF_ANNOTATION annot, int appearance_mode, FPDF_WCHAR* buffer, unsigned long buflen))  \
  X(FPDFAnnot_GetFormFieldType, int, (FPDF_FORMHANDLE handle, FPDF_ANNOTATION annot))       \
  X(FPDFAnnot_GetFormFieldFlags, int, (FPDF_FORMHANDLE handle, FPDF_ANNOTATION annot))      \
  X(FPDFAnnot_GetFormFieldValue, unsigned long,                                              \
    (FPDF_FORMHANDLE handle, FPDF_ANNOTATION annot, FPDF_WCHAR* buffer, unsigned long buflen)) \
  X(FPDFPage_RemoveAnnot, FPDF_BOOL, (FPDF_PAGE page, int index))                            \
  X(FPDFPage_Flatten, int, (FPDF_PAGE page, int flag))                                       \
  X(FPDF_SaveAsCopy, FPDF_BOOL,                                                              \
    (FPDF_DOCUMENT document, FPDF_FILEWRITE* file_write, FPDF_DWORD flags))                  \
  X(FPDFAnnot_GetFormAdditionalActionJavaScript, unsigned long,                              \
    (FPDF_FORMHANDLE handle, FPDF_ANNOTATION annot, int event, FPDF_WCHAR* buffer,           \
     unsigned long buflen))                                                                  \
  X(FPDF_CreateNewDocument, FPDF_DOCUMENT, ())                                              \
  X(FPDF_ImportPagesByIndex, FPDF_BOOL,                                                      \
    (FPDF_DOCUMENT dest, FPDF_DOCUMENT src, const int* page_indices, unsigned long length,   \
     int index))                                                                             \
  X(FORM_OnAfterLoadPage, void, (FPDF_PAGE page, FPDF_FORMHANDLE handle))                    \
  X(FORM_OnBeforeClosePage, void, (FPDF_PAGE page, FPDF_FORMHANDLE handle))
