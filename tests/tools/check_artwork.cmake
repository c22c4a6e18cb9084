# The artwork generator still makes the committed images, byte for byte:
#   cmake -DGENERATOR=<qim-artwork> -DOUT=<folder> -DCOMMITTED=<folder> -P check_artwork.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${GENERATOR}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
foreach(name background.png knob.png switch.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${COMMITTED}/${name}" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${name}: the generator's output differs from the committed file; rerun "
                        "${GENERATOR} ${COMMITTED} and commit the result")
  endif()
endforeach()
