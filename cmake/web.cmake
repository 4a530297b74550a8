# The browser build (emscripten): the libraries come from scripts/web-deps, built from Debian's
# source packages, under the same target names the desktop build finds with pkg-config.
set(KERBSIDE_WEB_DEPS "" CACHE PATH "The browser build's libraries (the prefix scripts/web-deps prints)")
if(NOT EXISTS "${KERBSIDE_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "No browser libraries at '${KERBSIDE_WEB_DEPS}': run scripts/web-deps and pass "
                        "-DKERBSIDE_WEB_DEPS=<the folder it prints> (make web does both)")
endif()

function(kerbside_web_library name include)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(libs)
    foreach(lib ${ARGN})
        if(lib MATCHES "^lib")
            list(APPEND libs "${KERBSIDE_WEB_DEPS}/lib/${lib}")
        else()
            list(APPEND libs ${lib})
        endif()
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${KERBSIDE_WEB_DEPS}/${include}"
        INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# One thread: the store commits in its frame's end, the music is made at once.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# WebGL2 comes with emscripten's GL library, chosen by the link flags below.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
kerbside_web_library(SQLite::SQLite3 include libsqlite3.a)
kerbside_web_library(PkgConfig::SDL2 include/SDL2 libSDL2.a)
kerbside_web_library(PkgConfig::BULLET include/bullet libBulletDynamics.a libBulletCollision.a libLinearMath.a)
# ImGui's SDL backend needs SDL after it on the link line.
kerbside_web_library(PkgConfig::IMGUI include/imgui libimgui.a PkgConfig::SDL2)
kerbside_web_library(PkgConfig::STB include/stb)

# libc++ 13 lacks <coroutine> and std::bit_cast: cmake/web/include supplies them.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# EM_ASM names its arguments $0, $1...
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions)

# Link settings of the game's page: WebGL2, a growing heap, the files of IndexedDB, the fonts
# embedded where the desktop finds them, the page's entry points. The library functions go through
# a response file: CMake would mangle their `$`.
set(KERBSIDE_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the page's fonts are taken from")
set(web_functions "${CMAKE_BINARY_DIR}/web_library_functions.rsp")
file(WRITE ${web_functions} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(KERBSIDE_WEB_LINK_OPTIONS
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_kerbside_sim,_kerbside_page_hidden,_kerbside_controls,_kerbside_query"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/desktop/browser/page/kerbside_pre.js"
    "SHELL:--embed-file ${KERBSIDE_WEB_FONT_DIR}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--embed-file ${KERBSIDE_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "@${web_functions}")
# kerbside-sim under node, reading scripts from the real disk (the wasm-vs-native benchmark).
set(KERBSIDE_WEB_SIM_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
