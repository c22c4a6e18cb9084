# add_qim_bundle(<target> FORMAT vst3 NAME <name>
#                SOURCES <files...> LIBS <targets...>
#                [WINDOWS_EXPORTS <file.def>] [LINUX_EXPORTS <version script>] [RESOURCES <target>])
#
# Builds a plug-in module as the bundle hosts look for, in the build tree's top folder:
#   vst3, Linux:   <name>.vst3/Contents/x86_64-linux/<name>.so
#   vst3, Windows: <name>.vst3/Contents/x86_64-win/<name>.vst3
# The export files limit what the module exports; RESOURCES names what the module embeds, a target made by
# qim_module_resources. Installing
# copies the bundle folder into the per-user plug-in folder of its format (component <format>).
# Sets <target>_BUNDLE_DIR and <target>_INSTALLED_BINARY in the caller's scope.

set(QIM_VST3_INSTALL_DIR "" CACHE PATH "Folder that the install step copies VST 3 bundles into (empty: the per-user VST 3 folder)")

function(qim_per_user_vst3_dir out)
  if(QIM_VST3_INSTALL_DIR)
    set(dir "${QIM_VST3_INSTALL_DIR}")
  elseif(NOT WIN32)
    set(dir "$ENV{HOME}/.vst3")
  elseif(DEFINED ENV{LOCALAPPDATA})
    file(TO_CMAKE_PATH "$ENV{LOCALAPPDATA}/Programs/Common/VST3" dir)
  else()
    # Built for Windows on another system: the per-user folder of the wine prefix that runs it.
    if(DEFINED ENV{WINEPREFIX})
      set(prefix "$ENV{WINEPREFIX}")
    else()
      set(prefix "$ENV{HOME}/.wine")
    endif()
    set(user "$ENV{USER}")
    if(NOT user)
      set(user "root")
    endif()
    set(dir "${prefix}/drive_c/users/${user}/AppData/Local/Programs/Common/VST3")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(add_qim_bundle target)
  cmake_parse_arguments(ARG "" "FORMAT;NAME;WINDOWS_EXPORTS;LINUX_EXPORTS;RESOURCES" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_FORMAT STREQUAL "vst3")
    message(FATAL_ERROR "add_qim_bundle: unknown bundle format '${ARG_FORMAT}'")
  endif()

  set(bundle_dir "${CMAKE_BINARY_DIR}/${ARG_NAME}.vst3")
  if(WIN32)
    set(arch_dir "${bundle_dir}/Contents/x86_64-win")
    set(suffix ".vst3")
  else()
    set(arch_dir "${bundle_dir}/Contents/x86_64-linux")
    set(suffix ".so")
  endif()
  qim_per_user_vst3_dir(install_dir)

  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${ARG_RESOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${ARG_NAME}"
    PREFIX ""
    SUFFIX "${suffix}"
    LIBRARY_OUTPUT_DIRECTORY "${arch_dir}")
  qim_warnings(${target})

  if(WIN32)
    if(ARG_WINDOWS_EXPORTS)
      target_sources(${target} PRIVATE ${ARG_WINDOWS_EXPORTS})
    endif()
  elseif(ARG_LINUX_EXPORTS)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${ARG_LINUX_EXPORTS}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ARG_LINUX_EXPORTS}")
  endif()
  if(NOT WIN32 AND NOT QIM_SANITIZE)
    # Every symbol resolved at link time: a host must never meet an unresolved one at load.
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()

  install(DIRECTORY "${bundle_dir}" DESTINATION "${install_dir}" USE_SOURCE_PERMISSIONS COMPONENT ${ARG_FORMAT})

  set(${target}_BUNDLE_DIR "${bundle_dir}" PARENT_SCOPE)
  file(RELATIVE_PATH binary_in_bundle "${CMAKE_BINARY_DIR}" "${arch_dir}/${ARG_NAME}${suffix}")
  set(${target}_INSTALLED_BINARY "${install_dir}/${binary_in_bundle}" PARENT_SCOPE)
endfunction()
