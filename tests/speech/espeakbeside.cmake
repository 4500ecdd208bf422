# espeak-ng as the Windows installation carries it: its DLL and its data
# beside the program, where the voice looks for them and nowhere else.
# sedma_espeak_beside(TARGET) puts them beside a test program of this folder
# (once for the folder); elsewhere it does nothing, the system's espeak-ng
# being the one used.
include_guard(GLOBAL)

function(sedma_espeak_beside target)
  if(NOT WIN32)
    return()
  endif()
  string(MD5 folder_id "${CMAKE_CURRENT_BINARY_DIR}")
  string(SUBSTRING "${folder_id}" 0 8 folder_id)
  set(copy espeak_beside_${folder_id})
  if(NOT TARGET ${copy})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/espeak-beside.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SEDMA_MINGW_PREFIX}/bin/libespeak-ng.dll ${CMAKE_CURRENT_BINARY_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${SEDMA_MINGW_PREFIX}/share/espeak-ng-data
              ${CMAKE_CURRENT_BINARY_DIR}/espeak-ng-data
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${SEDMA_MINGW_PREFIX}/bin/libespeak-ng.dll
      VERBATIM)
    add_custom_target(${copy} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${copy})
endfunction()
