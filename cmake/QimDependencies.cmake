# Installed kits: the VST 3 interface headers, libpng and zlib, GoogleTest (built from Debian's sources so
# both platforms use the same one) and, natively, Google Benchmark.

find_path(VST3_SDK_DIR pluginterfaces/base/funknown.h
  PATHS /usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
  NO_CMAKE_FIND_ROOT_PATH
  DOC "Folder holding the VST 3 pluginterfaces/ headers")
if(NOT VST3_SDK_DIR)
  message(FATAL_ERROR "VST 3 interface headers not found (Debian package juce-modules-source)")
endif()
# The interfaces plus the definitions of their IDs, shared by the module and our hosts.
add_library(vst3_interfaces STATIC
  ${VST3_SDK_DIR}/pluginterfaces/base/funknown.cpp
  ${VST3_SDK_DIR}/pluginterfaces/base/coreiids.cpp
  ${CMAKE_SOURCE_DIR}/sdk/vst3/InterfaceIds.cpp)
target_include_directories(vst3_interfaces SYSTEM PUBLIC ${VST3_SDK_DIR})
if(WIN32)
  target_link_libraries(vst3_interfaces PUBLIC ole32)
endif()

if(WIN32)
  set(QIM_MINGW_LIBPNG_DIR /opt/qim-mingw-libpng CACHE PATH "libpng built for mingw-w64")
  find_package(ZLIB REQUIRED)
  add_library(qim_png STATIC IMPORTED)
  set_target_properties(qim_png PROPERTIES
    IMPORTED_LOCATION ${QIM_MINGW_LIBPNG_DIR}/lib/libpng16.a
    INTERFACE_INCLUDE_DIRECTORIES ${QIM_MINGW_LIBPNG_DIR}/include
    INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
else()
  find_package(PNG REQUIRED)
  add_library(qim_png INTERFACE)
  target_link_libraries(qim_png INTERFACE PNG::PNG)
endif()

if(QIM_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

if(QIM_BUILD_BENCH AND NOT CMAKE_CROSSCOMPILING)
  find_package(benchmark REQUIRED)
endif()
