# The web build's program and site: the program links as bramsvig.js plus
# bramsvig.wasm, its embedded files come as bramsvig.data, and the target
# bramsvig_site gathers them with the page from web/ into one folder of
# static files (BRAMSVIG_WEB_SITE).
set(BRAMSVIG_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Folder of the web build's static files")

function(bramsvig_web_site target)
  # Debian's Emscripten runs its JavaScript optimiser with the machine's
  # node, which may not look where Debian keeps node-acorn.
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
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
  # The embedded files come as a file of their own (cmake/Embed.cmake).
  get_target_property(data bramsvig_assets BRAMSVIG_DATA_FILE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(finish "${PROJECT_SOURCE_DIR}/tools/web/finish_site.py")
  add_custom_target(bramsvig_site ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BRAMSVIG_WEB_SITE}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files}
            "$<TARGET_FILE:${target}>" "$<TARGET_FILE_DIR:${target}>/${target}.wasm" "${BRAMSVIG_WEB_SITE}/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${data}" "${BRAMSVIG_WEB_SITE}/${target}.data"
    ${icon_commands}
    # Sizes, the service worker's version and the compressed forms.
    COMMAND Python3::Interpreter "${finish}" "${BRAMSVIG_WEB_SITE}"
    DEPENDS ${target} "${data}" ${page_files} ${icon_files} "${finish}"
    COMMENT "Gathering the web site in ${BRAMSVIG_WEB_SITE}"
    VERBATIM)
endfunction()
