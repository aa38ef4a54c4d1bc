# The layer rules of docs/ARCHITECTURE.md, checked over the #include lines of engine/, Classes/
# and host/: which module may include which, and which files may include the system libraries
# behind the backends. The build runs it before compiling (a violation stops the build) and the
# suite runs it too (tests/layers).
#
#   cmake -DQUIBS_ROOT=DIR -P CheckLayers.cmake
#
# Prints one line per violation ("FILE: includes X: RULE") and fails when there is any.

cmake_minimum_required(VERSION 3.22)

if(NOT QUIBS_ROOT)
  message(FATAL_ERROR "CheckLayers: set QUIBS_ROOT to the source tree")
endif()

# A file's module: engine/<folder>, Classes or host. What each module may include besides itself
# ("engine/*": any engine module).
set(QUIBS_MODULE_EDGES
  "engine/base:"
  "engine/platform: engine/base"
  "engine/render: engine/base engine/platform"
  "engine/core: engine/base engine/platform engine/render engine/actions engine/scene"
  "engine/actions: engine/base engine/platform engine/render engine/core engine/scene"
  "engine/scene: engine/base engine/platform engine/render engine/core engine/actions"
  "engine/audio: engine/base engine/platform"
  "engine/anim: engine/base engine/platform engine/render engine/core engine/actions engine/scene"
  "engine/physics: engine/base engine/platform engine/render engine/core engine/actions engine/scene"
  "Classes: engine/*"
  "host: engine/* Classes")

# System libraries that only their backends may include: "name # header pattern # the files or
# folders (ending in /; * is any one folder) allowed to include it". Nothing else may, not even
# through a header. Every folder below engine/render/ is a renderer backend.
set(QUIBS_SYSTEM_LIBRARIES
  "SDL2 # ^SDL(2/|_|\\.h) # engine/audio/SdlMixerAudioBackend.cpp engine/render/TextRasterizer.cpp
    host/GLContext.cpp host/InputMapping.cpp host/SdlPlatform.cpp host/SdlWindowPlatform.cpp
    host/HeadlessPlatform.cpp host/main.cpp"
  "OpenGL ES and EGL # ^(GLES|GLES2|GLES3|EGL|KHR|GL)/ # engine/render/*/"
  "libpng # ^png(conf)?\\.h$ # engine/render/Image.cpp"
  "libjpeg # ^j(peglib|config|morecfg|error)\\.h$ # engine/render/JpegReader.cpp"
  "libcurl # ^curl/ # engine/platform/HttpClient.cpp"
  "emscripten # ^emscripten(/|\\.h$) # host/web/ engine/platform/HttpClientFetch.cpp")

function(quibs_module_of path out)
  if(path MATCHES "^engine/([^/]+)/")
    set(${out} "engine/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^(Classes|host)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The module a quoted include names: by its prefix, else beside the including file, else below
# Classes/ (the game's include folder). Empty when it is none of ours.
function(quibs_included_module file header out)
  quibs_module_of("${header}" module)
  if(NOT module)
    get_filename_component(dir "${file}" DIRECTORY)
    if(EXISTS "${QUIBS_ROOT}/${dir}/${header}")
      file(RELATIVE_PATH resolved "${QUIBS_ROOT}" "${QUIBS_ROOT}/${dir}/${header}")
      quibs_module_of("${resolved}" module)
    elseif(EXISTS "${QUIBS_ROOT}/Classes/${header}")
      set(module Classes)
    endif()
  endif()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()

foreach(rule ${QUIBS_MODULE_EDGES})
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${rule}")
  set(source "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" targets)
  string(REGEX REPLACE "[ \t\n]+" ";" targets "${targets}")
  set("edges_${source}" ${targets})
  list(APPEND known_modules "${source}")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${QUIBS_ROOT}"
  "${QUIBS_ROOT}/engine/*.h" "${QUIBS_ROOT}/engine/*.cpp"
  "${QUIBS_ROOT}/Classes/*.h" "${QUIBS_ROOT}/Classes/*.cpp"
  "${QUIBS_ROOT}/host/*.h" "${QUIBS_ROOT}/host/*.cpp")
list(SORT sources)

set(violations 0)
foreach(file ${sources})
  quibs_module_of("${file}" module)
  if(NOT module IN_LIST known_modules)
    message("${file}: module ${module} has no row in the layer table (cmake/CheckLayers.cmake)")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  file(STRINGS "${QUIBS_ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX MATCH "include[ \t]*([<\"])([^>\"]+)[>\"]" _ "${line}")
    set(kind "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")

    foreach(library ${QUIBS_SYSTEM_LIBRARIES})
      string(REGEX MATCH "^([^#]+)#([^#]+)#(.*)$" _ "${library}")
      string(STRIP "${CMAKE_MATCH_1}" name)
      string(STRIP "${CMAKE_MATCH_2}" pattern)
      string(STRIP "${CMAKE_MATCH_3}" allowed)
      string(REGEX REPLACE "[ \t\n]+" ";" allowed "${allowed}")
      if(NOT header MATCHES "${pattern}")
        continue()
      endif()
      set(permitted FALSE)
      foreach(place ${allowed})
        string(REPLACE "." "\\." place_pattern "${place}")
        string(REPLACE "*" "[^/]+" place_pattern "${place_pattern}")
        if(place MATCHES "/$")
          set(place_pattern "^${place_pattern}")
        else()
          set(place_pattern "^${place_pattern}$")
        endif()
        if(file MATCHES "${place_pattern}")
          set(permitted TRUE)
        endif()
      endforeach()
      if(NOT permitted)
        message("${file}: includes ${header}: ${name} belongs to its backend only")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()

    if(kind STREQUAL "\"")
      quibs_included_module("${file}" "${header}" target)
      if(target AND NOT target STREQUAL module)
        set(edges ${edges_${module}})
        if(NOT target IN_LIST edges AND NOT (target MATCHES "^engine/" AND "engine/*" IN_LIST edges))
          message("${file}: includes ${header}: ${module} may not use ${target}")
          math(EXPR violations "${violations} + 1")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "CheckLayers: ${violations} include(s) break the layer rules (docs/ARCHITECTURE.md)")
endif()
