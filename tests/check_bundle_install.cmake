# Runs the install step of one component into a staging root and checks that the bundle's binary lands in the
# per-user plug-in folder below that root.
#   cmake -DBUILD_DIR=<build tree> -DCOMPONENT=<name> -DSTAGING=<folder> -DEXPECTED=<installed binary> -P check_bundle_install.cmake
file(REMOVE_RECURSE "${STAGING}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGING}"
                        ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component "${COMPONENT}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "install of ${COMPONENT} failed:\n${log}")
endif()
if(NOT EXISTS "${STAGING}${EXPECTED}")
  message(FATAL_ERROR "install of ${COMPONENT} did not create ${EXPECTED}:\n${log}")
endif()
message(STATUS "installed ${EXPECTED}")
