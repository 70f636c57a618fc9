# The browser build: Debian's emscripten, with the static libraries that scripts/web-deps.sh builds
# into GLINT_WEB_PREFIX. Only that folder's pkg-config files are read: never the host's, nor the
# emscripten sysroot's (its SDL2 one would ask for a download).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(GLINT_WEB_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${GLINT_WEB_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${GLINT_WEB_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${GLINT_WEB_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
