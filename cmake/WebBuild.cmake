# The browser build (emscripten, the `web` preset): where its libraries come from and how the page
# is linked. The targets made here carry the names the native packages give theirs, so the rest of
# the build reads the same for both.

# Bullet and SQLite, built for WebAssembly from Debian's source packages by tools/setup --web.
set(ANTSWARM_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH
    "Bullet and SQLite built for WebAssembly (by tools/setup --web)")
foreach(library sqlite3 BulletDynamics BulletCollision LinearMath)
  if(NOT EXISTS ${ANTSWARM_WEB_DEPS}/lib/lib${library}.a)
    message(FATAL_ERROR "${ANTSWARM_WEB_DEPS}/lib/lib${library}.a is missing: run tools/setup --web, which "
                        "builds Bullet and SQLite for WebAssembly from Debian's source packages")
  endif()
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${ANTSWARM_WEB_DEPS}/lib/libsqlite3.a
                                                 INTERFACE_INCLUDE_DIRECTORIES ${ANTSWARM_WEB_DEPS}/include)
set(BULLET_INCLUDE_DIRS ${ANTSWARM_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES ${ANTSWARM_WEB_DEPS}/lib/libBulletDynamics.a ${ANTSWARM_WEB_DEPS}/lib/libBulletCollision.a
                     ${ANTSWARM_WEB_DEPS}/lib/libLinearMath.a)

# The header-only libraries are the system's own (Debian's glm, nlohmann-json and stb), reached
# through a folder of links: the system's include folder itself would bring glibc's headers in
# place of emscripten's.
set(ANTSWARM_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${ANTSWARM_HOST_HEADERS})
foreach(folder glm nlohmann stb)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/setup")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${ANTSWARM_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ANTSWARM_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ANTSWARM_HOST_HEADERS})
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ANTSWARM_HOST_HEADERS}/stb)

# OpenGL ES 3 (WebGL 2) and OpenAL are emscripten's own: headers in its system folder, the rest
# chosen at link time.
add_library(OpenGL::GL INTERFACE IMPORTED)
set(OPENAL_LIBRARY openal)
set(OPENAL_INCLUDE_DIR "")

# Linking runs emscripten's JavaScript tools under the system's node, which does not look in
# Debian's module folder by itself; the preset says so too, but a build started another way
# (cmake --build build/web) must link all the same.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# nlohmann::json reports bad content by throwing, and the game catches it: exceptions stay on
# (emscripten ignores them by default). libc++ 13 has coroutines only as std::experimental, which
# clang 14 still takes for C++20's, with a warning per coroutine.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The game's sounds are made at build time by soundgen, built here for the machine doing the build.
find_program(ANTSWARM_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(ANTSWARM_SOUNDGEN ${CMAKE_BINARY_DIR}/host/soundgen)
add_custom_command(OUTPUT ${ANTSWARM_SOUNDGEN}
                   COMMAND ${ANTSWARM_HOST_CXX} -std=c++20 -O2 -o ${ANTSWARM_SOUNDGEN}
                           ${PROJECT_SOURCE_DIR}/tools/soundgen/soundgen.cpp
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/soundgen/soundgen.cpp
                   COMMENT "Building soundgen for this machine")

# antswarm_web_page(TARGET SOUNDS...): links TARGET as the page's antswarm.js and antswarm.wasm,
# with the content, the generated SOUNDS (files) and the fonts packed into antswarm.data at the
# paths the game reads them from, and puts the page (web/index.html) beside them.
function(antswarm_web_page target)
  set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  foreach(font ${fonts})
    if(NOT EXISTS ${font})
      message(FATAL_ERROR "${font} is missing: run tools/setup (fonts-dejavu-core)")
    endif()
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${font}@${font}")
  endforeach()
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  list(FILTER content EXCLUDE REGEX "\\.md$")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -lopenal -lidbfs.js -lhtml5
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content/sounds@/content-generated/sounds")
  # What tools/test-web plays in the page: the recorded level-1 input and the drawing test's scene,
  # at their places in the repository (a few kilobytes once compressed).
  set(test_files ${PROJECT_SOURCE_DIR}/tests/web/Level1.input.json
                 ${PROJECT_SOURCE_DIR}/tests/app/fixtures/drawing/Drawing.scene.json)
  foreach(file ${test_files})
    file(RELATIVE_PATH place ${PROJECT_SOURCE_DIR} ${file})
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${file}@/${place}")
  endforeach()
  # The data file is written by the link: content, sounds and fonts relink the page when they change.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content} ${ARGN} ${fonts} ${test_files})

  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
                     DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html
                     COMMENT "Copying the page")
  add_custom_target(${target}_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
endfunction()

# Every object file of our libraries is linked (cmake/AntswarmTargets.cmake); CMake knows how to
# ask for that of GNU-style linkers but has no entry for emscripten's, which takes the same flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
