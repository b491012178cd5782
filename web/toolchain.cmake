# The WebAssembly build's toolchain: Debian's emscripten, searching only the libraries that
# scripts/web/build-deps compiled for wasm (its prefix, given as MM_WEB_DEPS or found in the cache).
if(NOT MM_WEB_DEPS)
  if(DEFINED ENV{MARKSMAN_WEB_DEPS})
    set(MM_WEB_DEPS "$ENV{MARKSMAN_WEB_DEPS}/prefix")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(MM_WEB_DEPS "$ENV{XDG_CACHE_HOME}/marksman-web-deps/prefix")
  else()
    set(MM_WEB_DEPS "$ENV{HOME}/.cache/marksman-web-deps/prefix")
  endif()
endif()
set(MM_WEB_DEPS "${MM_WEB_DEPS}" CACHE PATH "The wasm libraries built by scripts/web/build-deps")

if(NOT EMSCRIPTEN_ROOT)
  find_program(MM_EMCC emcc REQUIRED)
  get_filename_component(MM_EMCC_REAL "${MM_EMCC}" REALPATH)
  get_filename_component(EMSCRIPTEN_ROOT "${MM_EMCC_REAL}" DIRECTORY)
endif()
include("${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

list(APPEND CMAKE_FIND_ROOT_PATH "${MM_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${MM_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${MM_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
