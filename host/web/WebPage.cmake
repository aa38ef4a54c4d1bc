# The browser's page: quibs.js + quibs.wasm (the program), quibs.data (the asset pack: assets/ at
# /assets, and the Latin fallback font where the engine looks for it) and index.html, all in
# ${CMAKE_BINARY_DIR}/web/, a folder any static web server can serve. docs/web.md.
set(QUIBS_WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(QUIBS_WEB_FALLBACK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${QUIBS_WEB_FALLBACK_FONT})
  message(FATAL_ERROR "The page packs ${QUIBS_WEB_FALLBACK_FONT} (fonts-dejavu-core)")
endif()
file(GLOB_RECURSE QUIBS_WEB_ASSETS CONFIGURE_DEPENDS ${QUIBS_ASSETS_DIR}/*)

add_executable(quibs_web ${CMAKE_CURRENT_LIST_DIR}/WebMain.cpp)
target_link_libraries(quibs_web PRIVATE quibs_host_lib)
quibs_warnings(quibs_web)
set_target_properties(quibs_web PROPERTIES OUTPUT_NAME quibs SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${QUIBS_WEB_DIR}
  LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/pre.js;${CMAKE_CURRENT_LIST_DIR}/audio-link.rsp;${QUIBS_WEB_ASSETS}")
target_link_options(quibs_web PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # The HTTP client's fetch (engine/platform/HttpClientFetch.cpp).
  -sFETCH=1
  # SDL2's Web Audio driver calls two of emscripten's script functions (in a file: their names
  # start with '$', which no shell may see).
  @${CMAKE_CURRENT_LIST_DIR}/audio-link.rsp
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
  "SHELL:--preload-file ${QUIBS_ASSETS_DIR}@/assets"
  "SHELL:--preload-file ${QUIBS_WEB_FALLBACK_FONT}@${QUIBS_WEB_FALLBACK_FONT}")
add_custom_command(TARGET quibs_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/index.html ${QUIBS_WEB_DIR}/index.html
  VERBATIM)
