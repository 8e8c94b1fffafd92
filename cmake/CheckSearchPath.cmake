# Fails when the program PROGRAM has a library search path entry that is empty or relative: the
# loader would then look for libraries in whatever folder the program is started from.
execute_process(COMMAND objdump -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "(RPATH|RUNPATH) +[^\n]*" paths "${headers}")
foreach(entry IN LISTS paths)
  string(REGEX REPLACE "^(RPATH|RUNPATH) +" "" value "${entry}")
  # An empty list item is kept by appending a marker to each folder.
  string(REPLACE ":" "|;" marked "${value}|")
  foreach(folder IN LISTS marked)
    string(REGEX REPLACE "\\|$" "" folder "${folder}")
    if(NOT folder MATCHES "^(/|\\$ORIGIN)")
      message(FATAL_ERROR "${PROGRAM} searches the folder '${folder}' of its search path '${value}'")
    endif()
  endforeach()
endforeach()
message(STATUS "${PROGRAM} searches only absolute and program-relative folders")
