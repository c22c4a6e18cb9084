# add_qim_bundle(<target> FORMAT vst3|aax NAME <name>
#                SOURCES <files...> LIBS <targets...>
#                [WINDOWS_EXPORTS <file.def>] [LINUX_EXPORTS <version script>] [RESOURCES <target>])
#
# Builds a plug-in module as the bundle hosts look for, in the build tree's top folder:
#   vst3, Linux:   <name>.vst3/Contents/x86_64-linux/<name>.so
#   vst3, Windows: <name>.vst3/Contents/x86_64-win/<name>.vst3
#   aax, Linux:    <name>.aaxplugin/Contents/x86_64-linux/<name>.so
#   aax, Windows:  <name>.aaxplugin/Contents/x64/<name>.aaxplugin
# The export files limit what the module exports; RESOURCES names what the module embeds, a target made by
# qim_module_resources. Installing copies the bundle folder into the plug-in folder of its format (component
# <format>). Sets <target>_BUNDLE_DIR, <target>_TEST_BUNDLE (the folder as test programs open it: under wine
# through drive Z:, which maps the Unix root) and <target>_INSTALLED_BINARY in the caller's scope.

set(QIM_VST3_INSTALL_DIR "" CACHE PATH "Folder that the install step copies VST 3 bundles into (empty: the per-user VST 3 folder)")
set(QIM_AAX_INSTALL_DIR "" CACHE PATH "Folder that the install step copies AAX bundles into (empty: the AAX plug-in folder)")

# Where Windows keeps a folder below a known root, also when building for Windows on another system: there
# the root inside the wine prefix that runs the build's programs.
function(qim_windows_dir out env_var wine_root below)
  if(DEFINED ENV{${env_var}})
    file(TO_CMAKE_PATH "$ENV{${env_var}}/${below}" dir)
  else()
    if(DEFINED ENV{WINEPREFIX})
      set(prefix "$ENV{WINEPREFIX}")
    else()
      set(prefix "$ENV{HOME}/.wine")
    endif()
    set(dir "${prefix}/drive_c/${wine_root}/${below}")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(qim_per_user_vst3_dir out)
  if(QIM_VST3_INSTALL_DIR)
    set(dir "${QIM_VST3_INSTALL_DIR}")
  elseif(NOT WIN32)
    set(dir "$ENV{HOME}/.vst3")
  else()
    set(user "$ENV{USER}")
    if(NOT user)
      set(user "root")
    endif()
    qim_windows_dir(dir LOCALAPPDATA "users/${user}/AppData/Local" "Programs/Common/VST3")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# AAX hosts look in one machine-wide folder; Linux has no AAX hosts, so a folder in the home directory.
function(qim_aax_dir out)
  if(QIM_AAX_INSTALL_DIR)
    set(dir "${QIM_AAX_INSTALL_DIR}")
  elseif(NOT WIN32)
    set(dir "$ENV{HOME}/.aax")
  else()
    qim_windows_dir(dir CommonProgramFiles "Program Files/Common Files" "Avid/Audio/Plug-Ins")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(add_qim_bundle target)
  cmake_parse_arguments(ARG "" "FORMAT;NAME;WINDOWS_EXPORTS;LINUX_EXPORTS;RESOURCES" "SOURCES;LIBS" ${ARGN})
  if(ARG_FORMAT STREQUAL "vst3")
    set(extension ".vst3")
    set(windows_arch "x86_64-win")
    qim_per_user_vst3_dir(install_dir)
  elseif(ARG_FORMAT STREQUAL "aax")
    set(extension ".aaxplugin")
    set(windows_arch "x64")
    qim_aax_dir(install_dir)
  else()
    message(FATAL_ERROR "add_qim_bundle: unknown bundle format '${ARG_FORMAT}'")
  endif()

  set(bundle_dir "${CMAKE_BINARY_DIR}/${ARG_NAME}${extension}")
  if(WIN32)
    set(arch_dir "${bundle_dir}/Contents/${windows_arch}")
    set(suffix "${extension}")
  else()
    set(arch_dir "${bundle_dir}/Contents/x86_64-linux")
    set(suffix ".so")
  endif()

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
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(${target}_TEST_BUNDLE "Z:${bundle_dir}" PARENT_SCOPE)
  else()
    set(${target}_TEST_BUNDLE "${bundle_dir}" PARENT_SCOPE)
  endif()
  file(RELATIVE_PATH binary_in_bundle "${CMAKE_BINARY_DIR}" "${arch_dir}/${ARG_NAME}${suffix}")
  set(${target}_INSTALLED_BINARY "${install_dir}/${binary_in_bundle}" PARENT_SCOPE)
endfunction()
