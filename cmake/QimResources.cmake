# qim_module_resources(<target> LIST <header> WINDOWS_SCRIPT <file.rc> [FILES_DIR <dir>])
#
# The resources a plug-in module embeds, from one list: the header's QIM_MODULE_RESOURCES(X) entries
# X(<ID macro>, <type>, <file macro>), the ID and file macros defined in the same header. File names are
# relative to FILES_DIR (default: the header's folder), so a test can embed the same list from other files.
#   Windows: an object library compiling the resource script, which expands the same list.
#   Elsewhere: an object library holding a table of the files' bytes, generated at build time.
# Either way FindModuleResource (iplug_resources) finds them; link <target> into a module or a test program.

set(QIM_RESOURCE_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QimResourceTable.cmake)

function(qim_module_resources target)
  cmake_parse_arguments(ARG "" "LIST;WINDOWS_SCRIPT;FILES_DIR" "" ${ARGN})
  if(NOT ARG_LIST OR NOT ARG_WINDOWS_SCRIPT)
    message(FATAL_ERROR "qim_module_resources(${target}) needs LIST and WINDOWS_SCRIPT")
  endif()
  get_filename_component(list_file "${ARG_LIST}" ABSOLUTE)
  get_filename_component(list_dir "${list_file}" DIRECTORY)
  set(files_dir "${list_dir}")
  if(ARG_FILES_DIR)
    get_filename_component(files_dir "${ARG_FILES_DIR}" ABSOLUTE)
  endif()

  # The list, read as the preprocessor would see it.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  file(READ "${list_file}" text)
  string(FIND "${text}" "#define QIM_MODULE_RESOURCES(X)" start)
  if(start LESS 0)
    message(FATAL_ERROR "qim_module_resources: ${list_file} defines no QIM_MODULE_RESOURCES(X)")
  endif()
  string(SUBSTRING "${text}" ${start} -1 list_text)
  # The definition runs to the first line that does not end in a backslash.
  string(REGEX MATCH "^([^\n]*\\\\\n)*[^\n]*" list_text "${list_text}")
  string(REGEX MATCHALL "X\\([A-Za-z0-9_]+, *[A-Za-z0-9_]+, *[A-Za-z0-9_]+\\)" items "${list_text}")
  if(NOT items)
    message(FATAL_ERROR "qim_module_resources: ${list_file} has no QIM_MODULE_RESOURCES entries")
  endif()
  set(entries "")
  set(files "")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "X\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\)" "\\1;\\2;\\3" parts "${item}")
    list(GET parts 0 id_name)
    list(GET parts 1 type)
    list(GET parts 2 file_name)
    if(NOT text MATCHES "#define[ \t]+${id_name}[ \t]+([0-9]+)")
      message(FATAL_ERROR "qim_module_resources: ${id_name} is not a number in ${list_file}")
    endif()
    set(id "${CMAKE_MATCH_1}")
    if(NOT text MATCHES "#define[ \t]+${file_name}[ \t]+\"([^\"]+)\"")
      message(FATAL_ERROR "qim_module_resources: ${file_name} is not a file name in ${list_file}")
    endif()
    set(file "${files_dir}/${CMAKE_MATCH_1}")
    list(APPEND files "${file}")
    list(APPEND entries "${id}|${type}|${file}")
  endforeach()

  if(WIN32)
    add_library(${target} OBJECT "${ARG_WINDOWS_SCRIPT}")
    # The script names its files relative to the include path: the files' folder first, then the list's.
    target_include_directories(${target} PRIVATE "${files_dir}" "${list_dir}")
    set_source_files_properties("${ARG_WINDOWS_SCRIPT}" TARGET_DIRECTORY ${target}
      PROPERTIES OBJECT_DEPENDS "${files};${list_file}")
  else()
    set(table "${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp")
    add_custom_command(OUTPUT "${table}"
      COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${table}" "-DENTRIES=${entries}" -P "${QIM_RESOURCE_TABLE_SCRIPT}"
      DEPENDS ${files} "${list_file}" "${QIM_RESOURCE_TABLE_SCRIPT}"
      COMMENT "Embedding the resources of ${target}"
      VERBATIM)
    add_library(${target} OBJECT "${table}")
  endif()
  target_link_libraries(${target} PUBLIC iplug_resources)
endfunction()
