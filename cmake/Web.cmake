# The web build's program and site: the program links as bramsvig.js plus
# bramsvig.wasm, its embedded files come as bramsvig.data, and the target
# bramsvig_site gathers them with the page from web/ into one folder of
# static files (BRAMSVIG_WEB_SITE).
set(BRAMSVIG_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Folder of the web build's static files")

# A program Emscripten links as NAME.js beside NAME.wasm. Debian's
# Emscripten runs its JavaScript optimiser with the machine's node, which may
# not look where Debian keeps node-acorn.
function(bramsvig_js_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endfunction()

# The panel's captions drawn at build time (tools/captions), with the same
# SDL_ttf and FreeType the other builds draw them with at run time, built for
# Node.js: the page then runs no font engine and fetches no font. Sets
# out_var to the generated table's source; the tool links the panel and the
# given widget sources with the FreeType fonts.
function(bramsvig_drawn_captions out_var)
  set(widget_sources ${ARGN})
  add_executable(bramsvig-captions ${PROJECT_SOURCE_DIR}/tools/captions/main.cpp
                 ${PROJECT_SOURCE_DIR}/app/panel.cpp ${widget_sources}
                 ${PROJECT_SOURCE_DIR}/app/widgets/font_freetype.cpp)
  target_include_directories(bramsvig-captions PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bramsvig-captions PRIVATE media_core PkgConfig::SDL2 PkgConfig::SDL2_TTF)
  target_link_options(bramsvig-captions PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    # Node.js 18 and later have fetch(), which this Emscripten would use for
    # the .wasm beside the script; read at once, it needs none.
    -sWASM_ASYNC_COMPILATION=0)
  bramsvig_js_program(bramsvig-captions)
  find_program(BRAMSVIG_NODE NAMES node nodejs REQUIRED)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/prebuilt_captions.cpp)
  file(GLOB font_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/fonts/*.ttf)
  add_custom_command(OUTPUT ${table}
    COMMAND ${BRAMSVIG_NODE} $<TARGET_FILE:bramsvig-captions> ${PROJECT_SOURCE_DIR}/assets ${table}
    DEPENDS bramsvig-captions ${font_files}
    COMMENT "Drawing the panel's captions"
    VERBATIM)
  set(${out_var} ${table} PARENT_SCOPE)
endfunction()

function(bramsvig_web_site target)
  bramsvig_js_program(${target})
  # SDL's audio and its context resume call these JavaScript helpers; the
  # SDL2 that Emscripten would build itself asks for them the same way. The
  # list goes through a file, as a "$" would not survive the build tool.
  set(js_helpers "${CMAKE_CURRENT_BINARY_DIR}/${target}_js_helpers.json")
  file(WRITE "${js_helpers}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    # The program reads no file (its files come as bramsvig.data, handed over
    # in memory): without Emscripten's file system the page loads 40 KB less
    # script and starts without building one.
    -sFILESYSTEM=0
    -sALLOW_MEMORY_GROWTH=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${js_helpers})

  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  # The program's icon is the page's (32) and the installed web app's (192
  # and 512, the sizes browsers ask a manifest for).
  set(icon_commands)
  set(icon_files)
  foreach(size 32 192 512)
    set(icon "${PROJECT_SOURCE_DIR}/assets/icons/${size}x${size}/dk.gryderne.Bramsvig.png")
    list(APPEND icon_files "${icon}")
    list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icon}" "${BRAMSVIG_WEB_SITE}/icon-${size}.png")
  endforeach()
  # The embedded files come as two files of their own (cmake/Embed.cmake):
  # what the intro needs, and what comes after it.
  get_target_property(data bramsvig_assets BRAMSVIG_DATA_FILE)
  get_target_property(later_data bramsvig_assets BRAMSVIG_LATER_DATA_FILE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(finish "${PROJECT_SOURCE_DIR}/tools/web/finish_site.py")
  add_custom_target(bramsvig_site ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BRAMSVIG_WEB_SITE}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files}
            "$<TARGET_FILE:${target}>" "$<TARGET_FILE_DIR:${target}>/${target}.wasm" "${BRAMSVIG_WEB_SITE}/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${data}" "${BRAMSVIG_WEB_SITE}/${target}.data"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${later_data}" "${BRAMSVIG_WEB_SITE}/${target}-later.data"
    ${icon_commands}
    # Sizes, the service worker's version and the compressed forms.
    COMMAND Python3::Interpreter "${finish}" "${BRAMSVIG_WEB_SITE}"
    DEPENDS ${target} "${data}" "${later_data}" ${page_files} ${icon_files} "${finish}"
    COMMENT "Gathering the web site in ${BRAMSVIG_WEB_SITE}"
    VERBATIM)
endfunction()
