# Runs cmake/CheckLayers.cmake whenever one of our sources changes; our libraries wait for it, so
# an include that breaks the layer rules stops the build before anything compiles.
file(GLOB_RECURSE QUIBS_LAYER_SOURCES CONFIGURE_DEPENDS
  ${QUIBS_SOURCE_DIR}/engine/*.h ${QUIBS_SOURCE_DIR}/engine/*.cpp
  ${QUIBS_SOURCE_DIR}/Classes/*.h ${QUIBS_SOURCE_DIR}/Classes/*.cpp
  ${QUIBS_SOURCE_DIR}/host/*.h ${QUIBS_SOURCE_DIR}/host/*.cpp)
set(QUIBS_LAYER_STAMP ${CMAKE_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${QUIBS_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DQUIBS_ROOT=${QUIBS_SOURCE_DIR} -P ${QUIBS_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${QUIBS_LAYER_STAMP}
  DEPENDS ${QUIBS_LAYER_SOURCES} ${QUIBS_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMENT "Checking the layer rules (cmake/CheckLayers.cmake)"
  VERBATIM)
add_custom_target(quibs_layers DEPENDS ${QUIBS_LAYER_STAMP})
foreach(target quibs_engine quibs_game quibs_host_lib)
  if(TARGET ${target})
    add_dependencies(${target} quibs_layers)
  endif()
endforeach()
