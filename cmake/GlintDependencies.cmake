# The libraries the engine and the game link, each as one target glint::<name>. A library is taken
# from its own CMake config file first (Debian ships them; so does a cross build such as Android's
# NDK with SDL built from source, or a parent project that already added the library's targets),
# and from pkg-config only when no config file is found.
include_guard(GLOBAL)

# A phone's build finds the libraries built for its ABI under GLINT_ANDROID_DEPS/<abi>.
set(GLINT_ANDROID_DEPS "" CACHE PATH "Android: folder holding one install prefix per ABI")
if(ANDROID AND GLINT_ANDROID_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${GLINT_ANDROID_DEPS}/${ANDROID_ABI}")
  list(APPEND CMAKE_PREFIX_PATH "${GLINT_ANDROID_DEPS}/${ANDROID_ABI}")
endif()

# glint_dependency(<name> PACKAGE <config package> TARGETS <its targets...> MODULES <pkg-config modules...>)
# Sets `out` to TRUE when every one of the targets exists.
function(glint_targets_exist out)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

function(glint_dependency name)
  cmake_parse_arguments(ARG "" "PACKAGE" "TARGETS;MODULES" ${ARGN})
  glint_targets_exist(have ${ARG_TARGETS})
  set(origin "already defined")
  if(NOT have)
    find_package(${ARG_PACKAGE} CONFIG QUIET)
    glint_targets_exist(have ${ARG_TARGETS})
    set(origin "from ${ARG_PACKAGE}'s CMake config")
  endif()
  add_library(glint::${name} INTERFACE IMPORTED)
  if(have)
    target_link_libraries(glint::${name} INTERFACE ${ARG_TARGETS})
    message(STATUS "${name}: ${ARG_TARGETS} ${origin}")
    return()
  endif()
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    message(FATAL_ERROR "${name}: neither ${ARG_PACKAGE}'s CMake config nor pkg-config was found "
                        "(set CMAKE_PREFIX_PATH or ${ARG_PACKAGE}_DIR to where the library is installed)")
  endif()
  pkg_check_modules(GLINT_PC_${name} REQUIRED IMPORTED_TARGET ${ARG_MODULES})
  target_link_libraries(glint::${name} INTERFACE PkgConfig::GLINT_PC_${name})
  message(STATUS "${name}: ${ARG_MODULES} from pkg-config")
endfunction()

glint_dependency(sdl2 PACKAGE SDL2 TARGETS SDL2::SDL2 MODULES sdl2)
glint_dependency(sdl2_image PACKAGE SDL2_image TARGETS SDL2_image::SDL2_image MODULES SDL2_image)
glint_dependency(sdl2_ttf PACKAGE SDL2_ttf TARGETS SDL2_ttf::SDL2_ttf MODULES SDL2_ttf)
glint_dependency(sdl2_mixer PACKAGE SDL2_mixer TARGETS SDL2_mixer::SDL2_mixer MODULES SDL2_mixer)
glint_dependency(jsoncpp PACKAGE jsoncpp TARGETS JsonCpp::JsonCpp MODULES jsoncpp)
glint_dependency(tinyxml2 PACKAGE tinyxml2 TARGETS tinyxml2::tinyxml2 MODULES tinyxml2)
# zlib has no CMake config file of its own: CMake's module finds it (the NDK's on Android), and a
# static libzip names it as ZLIB::ZLIB.
find_package(ZLIB QUIET)
glint_dependency(zip PACKAGE libzip TARGETS libzip::zip MODULES libzip)
# Inflates the gzip'd pictures particle files may carry inside.
glint_dependency(zlib PACKAGE ZLIB TARGETS ZLIB::ZLIB MODULES zlib)
# Header-only; only the command-line tool reads its commands and options with it.
if(NOT ANDROID)  # the phone's build makes no command-line tool
  glint_dependency(cli11 PACKAGE CLI11 TARGETS CLI11::CLI11 MODULES CLI11)
endif()
