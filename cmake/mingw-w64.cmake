# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (its posix thread
# model, for std::thread). What the build links comes from the cache that
# scripts/build-windows.sh fills: SEDMA_MINGW_ROOT (default /var/tmp/sedma-mingw).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SEDMA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SEDMA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SEDMA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SEDMA_MINGW_TRIPLET}-windres)

if(DEFINED ENV{SEDMA_MINGW_ROOT})
  set(SEDMA_MINGW_ROOT $ENV{SEDMA_MINGW_ROOT} CACHE PATH "The cache of the Windows build's libraries")
else()
  set(SEDMA_MINGW_ROOT /var/tmp/sedma-mingw CACHE PATH "The cache of the Windows build's libraries")
endif()
set(SEDMA_MINGW_PREFIX ${SEDMA_MINGW_ROOT}/prefix)

# Libraries and headers only from the cache and the compiler's own sysroot,
# programs (moc, the host's tools) from the host.
set(CMAKE_FIND_ROOT_PATH ${SEDMA_MINGW_PREFIX} /usr/${SEDMA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, with the cache's DLLs and the compiler's
# runtime found on WINEPATH (scripts/windows/wine-run.sh).
get_filename_component(SEDMA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SEDMA_SOURCE_ROOT}/scripts/windows/wine-run.sh)

# Qt for Windows is in the cache; its tools (moc, rcc, uic) are the host's.
list(APPEND CMAKE_PREFIX_PATH ${SEDMA_MINGW_PREFIX}/qt)
set(QT_HOST_PATH /usr)
set(Qt6HostInfo_DIR /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo)
