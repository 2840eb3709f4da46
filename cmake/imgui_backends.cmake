# Dear ImGui's SDL2 and OpenGL 3 backends, compiled from the sources libimgui-dev ships among its
# examples: the prebuilt ones in libimgui.a load desktop GL only, and the game also runs on GLES 3.
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends CACHE PATH "Dear ImGui backend sources")
foreach(backend imgui_impl_sdl.cpp imgui_impl_opengl3.cpp)
  if(NOT EXISTS ${IMGUI_BACKEND_DIR}/${backend})
    message(FATAL_ERROR "${IMGUI_BACKEND_DIR}/${backend} is missing: install libimgui-dev (scripts/install-deps.sh)")
  endif()
endforeach()
add_library(mudhaul_imgui_backends STATIC ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp
                                          ${IMGUI_BACKEND_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(mudhaul_imgui_backends PUBLIC /usr/include/imgui/backends)
# libepoxy resolves GL and GLES entry points at run time, so one build serves both contexts.
target_compile_definitions(mudhaul_imgui_backends PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(mudhaul_imgui_backends PRIVATE -include ${CMAKE_SOURCE_DIR}/cmake/imgui_gl_loader.h -w)
target_link_libraries(mudhaul_imgui_backends PUBLIC PkgConfig::IMGUI SDL2::SDL2 PkgConfig::EPOXY)
