# The browser build: Debian's emscripten, with the static libraries that scripts/web-deps.sh builds
# into GLINT_WEB_PREFIX. That folder is searched first: emscripten's own sysroot has an SDL2 config
# file that means a download of its SDL port. Only that folder's pkg-config files are read, never
# the host's.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(GLINT_WEB_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${GLINT_WEB_PREFIX})
  list(PREPEND CMAKE_PREFIX_PATH ${GLINT_WEB_PREFIX})
  set(SDL2_DIR ${GLINT_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "SDL2 built for the browser")
  set(ENV{PKG_CONFIG_LIBDIR} ${GLINT_WEB_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
