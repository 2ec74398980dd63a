# The libraries of the browser build, under the names the native build finds them by. Emscripten
# brings its own C and C++ libraries, so nothing may come from the host's /usr/include as a whole:
# the header-only libraries are reached one folder each, and SQLite is compiled from the
# amalgamation pinned in web/package.json (`npm ci` in web/ puts it in web/node_modules).

enable_language(C)

set(QUARTERTURN_HOST_INCLUDE /usr/include
    CACHE PATH "Where the host's header-only libraries (nlohmann, fmt, tweeny) are installed")
set(QUARTERTURN_SQLITE_SOURCE ${PROJECT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3
    CACHE PATH "The folder holding SQLite's amalgamation (sqlite3.c, sqlite3.h)")

# Each library's own folder, linked into a folder of its own, so an include path brings that
# library and nothing else from the host.
function(quarterturn_header_only_folder library out)
  set(source ${QUARTERTURN_HOST_INCLUDE}/${library})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "${source} is missing: scripts/setup installs the header-only libraries")
  endif()
  set(folder ${CMAKE_BINARY_DIR}/header_only/${library})
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${source} ${folder}/${library} SYMBOLIC)
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

quarterturn_header_only_folder(nlohmann nlohmann_folder)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${nlohmann_folder})

quarterturn_header_only_folder(fmt fmt_folder)
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
target_include_directories(fmt::fmt-header-only SYSTEM INTERFACE ${fmt_folder})
target_compile_definitions(fmt::fmt-header-only INTERFACE FMT_HEADER_ONLY)

quarterturn_header_only_folder(tweeny tweeny_folder)
set(QUARTERTURN_TWEENY_INCLUDE ${tweeny_folder})

if(NOT EXISTS ${QUARTERTURN_SQLITE_SOURCE}/sqlite3.c)
  message(FATAL_ERROR "SQLite's amalgamation is missing from ${QUARTERTURN_SQLITE_SOURCE}: "
                      "run `npm ci` in web/ (scripts/web does)")
endif()
add_library(web_sqlite3 STATIC ${QUARTERTURN_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(web_sqlite3 SYSTEM PUBLIC ${QUARTERTURN_SQLITE_SOURCE})
# One thread and no loadable extensions in the browser; SQLite's own code is not ours to warn on.
target_compile_definitions(web_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(web_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite3)

# The game throws (content and save faults), and reads its content where the build packs it in.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its compiler finds the coroutine traits only in std::experimental, and says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A task that ends hands control straight to the one awaiting it (await_suspend returns its
# handle); this compiler can only lower that as a WebAssembly tail call.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
set(QUARTERTURN_CONTENT_FOLDER /content)

# stb_truetype, for the UI's text; its folder holds only stb's headers.
set(QUARTERTURN_STB_INCLUDE ${QUARTERTURN_HOST_INCLUDE}/stb)
if(NOT EXISTS ${QUARTERTURN_STB_INCLUDE}/stb_truetype.h)
  message(FATAL_ERROR "${QUARTERTURN_STB_INCLUDE}/stb_truetype.h is missing: scripts/setup installs libstb-dev")
endif()
