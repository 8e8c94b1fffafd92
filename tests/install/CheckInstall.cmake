# Installs the build tree BUILD_DIR into a fresh prefix under WORK_DIR and checks that a host gets
# everything it needs from there: the installed `morvent` host and the README's C example, built
# once with pkg-config and once with find_package, each convert a generated PDF and a generated
# scan (read by the installed AI models) to text, with no LD_LIBRARY_PATH.
#   cmake -DSOURCE_DIR= -DBUILD_DIR= -DWORK_DIR= -DLIBDIR= -DMAKE_FIXTURES= -DC_COMPILER=
#         -DGENERATOR= -P CheckInstall.cmake

# Runs COMMAND and stops with its output when it fails; OUTPUT and ERRORS name variables for its
# standard output and standard error.
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;ERRORS" "COMMAND")
  execute_process(COMMAND ${arg_COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${arg_COMMAND}")
    message(FATAL_ERROR "'${command}' gave ${result}\n${out}\n${err}")
  endif()
  if(arg_OUTPUT)
    set(${arg_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
  if(arg_ERRORS)
    set(${arg_ERRORS} "${err}" PARENT_SCOPE)
  endif()
endfunction()

# Converts the generated documents with `COMMAND... IN OUT [MODELS]` (no LD_LIBRARY_PATH) and
# checks that each text output holds a word of its document.
function(check_conversions name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MODELS" "COMMAND")
  foreach(case IN ITEMS "sample.pdf|Morvent" "scan.png|warehouse")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 document)
    list(GET case 1 word)
    set(output ${WORK_DIR}/${name}-${document}.txt)
    run(OUTPUT log ERRORS errors
        COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${arg_COMMAND}
                ${WORK_DIR}/${document} ${output} ${arg_MODELS})
    if(NOT EXISTS ${output})
      message(FATAL_ERROR "${name}: no output for ${document}\n${log}\n${errors}")
    endif()
    file(READ ${output} text)
    string(FIND "${text}" "${word}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the text of ${document} lacks '${word}':\n${text}\n"
                          "The conversion said:\n${log}\n${errors}")
    endif()
  endforeach()
endfunction()

set(example ${SOURCE_DIR}/tests/install/readme_example.c)
file(READ ${SOURCE_DIR}/README.md readme)
file(READ ${example} example_text)
string(FIND "${readme}" "```c\n${example_text}```" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The C example of README.md differs from ${example}")
endif()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run(COMMAND ${MAKE_FIXTURES} ${WORK_DIR})

set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(OUTPUT flags COMMAND pkg-config --cflags --libs morvent)
run(OUTPUT libdir COMMAND pkg-config --variable=libdir morvent)
run(OUTPUT models COMMAND pkg-config --variable=modelsdir morvent)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(COMMAND ${C_COMPILER} -Wall -Wextra -Werror -o ${WORK_DIR}/pkg_config_example ${example}
            ${flags} -Wl,-rpath,${libdir})
check_conversions(pkg-config COMMAND ${WORK_DIR}/pkg_config_example MODELS ${models})

set(package_build ${WORK_DIR}/find_package)
run(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/find_package -B ${package_build}
            -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix})
run(COMMAND ${CMAKE_COMMAND} --build ${package_build})
check_conversions(find_package COMMAND ${package_build}/readme_example MODELS ${models})

# The host takes the model folder installed beside the library by default.
check_conversions(host COMMAND ${prefix}/bin/morvent convert --to txt)
