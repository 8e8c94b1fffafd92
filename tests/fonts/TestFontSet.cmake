# The test font set: links to the few faces the *InTestFonts* suites need in one folder of the
# build tree, a fontconfig configuration naming only that folder, and an empty home folder (the
# font catalogue also scans ~/.fonts and the XDG user font folder). After ctest discovers those
# tests, MORVENT_TEST_FONT_SET_SCRIPT gives each test of the list morvent_test_font_set_tests the
# environment that selects the set, with a cache folder of its own.
set(MORVENT_TEST_FONT_SET ${CMAKE_BINARY_DIR}/test-fonts)
set(MORVENT_TEST_FONT_FACES ${MORVENT_TEST_FONT_SET}/faces)
# The regular faces the Word families Arial, Times New Roman, Courier New, Cambria and Calibri
# stand on (Liberation, Caladea, Carlito), Loma, and the sans and serif CJK faces. Liberation
# covers Latin and Hebrew, Loma Latin and Thai: no face shows Latin, Thai and Hebrew together,
# none has the private-use code points of the fixtures, none is a family the fixtures' TeX and
# Japanese font names (LMRoman10, IPAexMincho) name.
file(REMOVE_RECURSE ${MORVENT_TEST_FONT_FACES})
file(MAKE_DIRECTORY ${MORVENT_TEST_FONT_FACES})
foreach(face IN ITEMS /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
                      /usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
                      /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
                      /usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf
                      /usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf
                      /usr/share/fonts/truetype/tlwg/Loma.ttf
                      /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
                      /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc)
  get_filename_component(name ${face} NAME)
  if(EXISTS ${face})
    file(CREATE_LINK ${face} ${MORVENT_TEST_FONT_FACES}/${name} SYMBOLIC)
  else()
    message(WARNING "${face} is missing (scripts/setup installs it): the test font set lacks it")
  endif()
endforeach()
set(MORVENT_TEST_FONT_SET_CONFIGURATION ${MORVENT_TEST_FONT_SET}/fonts.conf)
configure_file(${CMAKE_CURRENT_LIST_DIR}/fonts.conf.in ${MORVENT_TEST_FONT_SET_CONFIGURATION} @ONLY)
file(MAKE_DIRECTORY ${MORVENT_TEST_FONT_SET}/home)

set(MORVENT_TEST_FONT_ENVIRONMENT
  "FONTCONFIG_FILE=${MORVENT_TEST_FONT_SET_CONFIGURATION}"
  "HOME=${MORVENT_TEST_FONT_SET}/home"
  "XDG_DATA_HOME=${MORVENT_TEST_FONT_SET}/home/.local/share"
  "XDG_CACHE_HOME=${MORVENT_TEST_FONT_SET}/cache")
set(MORVENT_TEST_FONT_SET_SCRIPT ${MORVENT_TEST_FONT_SET}/environment.cmake)
file(CONFIGURE OUTPUT ${MORVENT_TEST_FONT_SET_SCRIPT} @ONLY CONTENT [[
foreach(test IN LISTS morvent_test_font_set_tests)
  set_tests_properties("${test}" PROPERTIES ENVIRONMENT "@MORVENT_TEST_FONT_ENVIRONMENT@")
endforeach()
]])
