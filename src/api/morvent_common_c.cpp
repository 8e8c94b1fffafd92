#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"

using morvent::common::LibraryManager;

void Zorv_GetVersion(char* buffer) { LibraryManager::GetVersion(buffer); }
