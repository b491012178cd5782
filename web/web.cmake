# The WebAssembly build (configured with web/toolchain.cmake, `make web`): one single-threaded
# module drawing through WebGL 2, its assets and fonts packed beside it, the store on IndexedDB.
# Included by the top CMakeLists before the targets; mm_web_app() then finishes the game's target.

set(MM_WEB_OUTPUT_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page, the module and the assets go")

# Everything is linked into the one module: a browser opens no libraries of its own.
set(MM_WINDOW_MODULE OFF CACHE BOOL "" FORCE)

# C++ exceptions as wasm's own (the game catches parse errors); the GL code takes the GLES path.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
add_compile_definitions(MM_GLES)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")  # <coroutine> for emscripten's libc++

# Emscripten's JS optimiser needs Debian's acorn (in /usr/share/nodejs), which a node from
# elsewhere does not search: the links run with it on NODE_PATH.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# The fonts the game's font list names, packed at the same paths.
set(MM_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)

function(mm_web_app target)
  set(opts
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
    -sMINIFY_HTML=0  # emscripten 3.1.6 as Debian ships it calls its HTML minifier wrongly
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain']"
    # SDL2's audio code calls runtime helpers it does not declare (listed in a file: their names
    # start with $, which the shell would eat).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime_helpers.json"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  foreach(font IN LISTS MM_WEB_FONTS)
    if(EXISTS "${font}")
      list(APPEND opts "SHELL:--preload-file ${font}@${font}")  # SHELL: keeps the repeated flag
    else()
      message(WARNING "font ${font} not found (scripts/install-deps --web installs it)")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE ${opts})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${MM_WEB_OUTPUT_DIR}"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
endfunction()
