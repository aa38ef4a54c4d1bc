# The GLES2 renderer backend: its sources join quibs_engine, OpenGL ES 2 (libGLESv2) is linked
# privately. A backend that does not build everywhere says here when it is left out.
file(GLOB QUIBS_GLES2_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(quibs_engine PRIVATE ${QUIBS_GLES2_SOURCES})
target_link_libraries(quibs_engine PRIVATE PkgConfig::GLESV2)
