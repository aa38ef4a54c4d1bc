# The browser build's libraries: Debian's sources built for WebAssembly by scripts/install-web-deps
# into one prefix (QUIBS_WEB_PREFIX). The targets carry the names the desktop's find modules give,
# so the engine, game and host link the same way on both.
if(NOT QUIBS_WEB_PREFIX OR NOT EXISTS ${QUIBS_WEB_PREFIX}/lib/libbox2d.a)
  message(FATAL_ERROR "QUIBS_WEB_PREFIX must name the prefix scripts/install-web-deps prints")
endif()
set(QUIBS_TESTS OFF CACHE BOOL "" FORCE)
set(QUIBS_BENCH OFF CACHE BOOL "" FORCE)

function(quibs_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEPENDS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${QUIBS_WEB_PREFIX}/lib/${lib})
  endforeach()
  set(includes)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${QUIBS_WEB_PREFIX}/${dir})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${ARG_DEPENDS}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

quibs_web_library(box2d::box2d LIBS libbox2d.a INCLUDES include)
quibs_web_library(tinyxml2::tinyxml2 LIBS libtinyxml2.a INCLUDES include)
quibs_web_library(PkgConfig::TINYXML LIBS libtinyxml.a INCLUDES include)
quibs_web_library(QuibsWeb::zlib LIBS libz.a INCLUDES include)
quibs_web_library(PNG::PNG LIBS libpng16.a INCLUDES include DEPENDS QuibsWeb::zlib)
quibs_web_library(JPEG::JPEG LIBS libjpeg.a INCLUDES include)
quibs_web_library(QuibsWeb::freetype LIBS libfreetype.a INCLUDES include/freetype2)
quibs_web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES include/SDL2)
quibs_web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a INCLUDES include/SDL2 DEPENDS PkgConfig::SDL2)
quibs_web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a INCLUDES include/SDL2
  DEPENDS QuibsWeb::freetype PkgConfig::SDL2)
# WebGL 1, the browser's threads and its fetch (the HTTP client's, in place of libcurl) come with
# emscripten itself (the page's link asks for the fetch: host/web/WebPage.cmake).
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::CURL INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(RAPIDJSON_INCLUDE_DIR ${QUIBS_WEB_PREFIX}/include)
