# Third-party libraries from Debian 12 packages, gathered into one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)

pkg_check_modules(MORVENT_PKG REQUIRED IMPORTED_TARGET
  freetype2 harfbuzz fontconfig icu-uc xlsxwriter polyclipping minizip zlib
  libpng libjpeg libcrypto)

find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
foreach(component core imgproc)
  find_library(OPENCV_${component}_LIBRARY opencv_${component} REQUIRED)
  list(APPEND OPENCV_LIBRARIES ${OPENCV_${component}_LIBRARY})
endforeach()
# Not linked into the library: only the tests' fixtures link it directly.
find_library(OPENCV_imgcodecs_LIBRARY opencv_imgcodecs REQUIRED)
# The shared-object name of `library`, for a library loaded on first use by that name.
function(morvent_soname variable library)
  execute_process(COMMAND objdump -p ${library} OUTPUT_VARIABLE headers)
  string(REGEX MATCH "SONAME +([^\n ]+)" soname_line "${headers}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "cannot read the shared-object name of ${library}")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
# The image codecs are loaded on first use by their shared-object name (src/utils/image_codecs.cpp).
morvent_soname(OPENCV_IMGCODECS_SONAME ${OPENCV_imgcodecs_LIBRARY})
find_library(HPDF_LIBRARY hpdf REQUIRED)
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
# The photo module's inpainting is loaded on first use by its shared-object name
# (src/ai/background_extraction.cpp).
find_library(OPENCV_photo_LIBRARY opencv_photo REQUIRED)
morvent_soname(OPENCV_PHOTO_SONAME ${OPENCV_photo_LIBRARY})
# The font subsetter is loaded on first use by its shared-object name
# (src/utils/font_subset_utils.cpp); the tests' fixtures link it directly.
find_library(HB_SUBSET_LIBRARY harfbuzz-subset REQUIRED)
morvent_soname(HB_SUBSET_SONAME ${HB_SUBSET_LIBRARY})
# The GIF encoder is loaded on first use by its shared-object name (src/utils/gif_codec.cpp); the
# tests' fixtures link it directly.
find_library(GIF_LIBRARY gif REQUIRED)
morvent_soname(GIF_SONAME ${GIF_LIBRARY})
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
# Leptonica: the image resolution an image file states, loaded on first use by its shared-object
# name (src/utils/image_resolution.cpp); also the AI library's image reader, linked there.
find_library(LEPTONICA_LIBRARY lept REQUIRED)
find_path(LEPTONICA_INCLUDE_DIR leptonica/allheaders.h REQUIRED)
morvent_soname(LEPTONICA_SONAME ${LEPTONICA_LIBRARY})

add_library(morvent_deps INTERFACE)
target_include_directories(morvent_deps SYSTEM INTERFACE
  ${OPENCV_INCLUDE_DIR} ${HPDF_INCLUDE_DIR} ${STB_INCLUDE_DIR} ${RAPIDJSON_INCLUDE_DIR}
  ${LEPTONICA_INCLUDE_DIR})
target_link_libraries(morvent_deps INTERFACE
  PkgConfig::MORVENT_PKG spdlog::spdlog fmt::fmt pugixml::pugixml
  ${OPENCV_LIBRARIES} ${HPDF_LIBRARY} ${STB_LIBRARY}
  Threads::Threads ${CMAKE_DL_LIBS})
