# The Windows build's executables (tools/windows.sh): one .exe that runs
# alone, with no DLL beside it (libgcc, libstdc++ and winpthread linked in),
# in the windowed subsystem (no console window on a double-click), with no
# time stamp in its header, so that the same sources give the same bytes.
function(bramsvig_windows_static target)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -mwindows -s
    -Wl,--no-insert-timestamp)
endfunction()

# The program's resources besides: the icon (the Linux icons' sizes, as PNG
# entries), the version information (from the project's version) and the
# manifest (per-monitor DPI awareness: the picture is scaled sharply by the
# program itself, and Windows must not blur it again).
function(bramsvig_windows_program target)
  bramsvig_windows_static(${target})
  set(dir ${PROJECT_SOURCE_DIR}/cmake/windows)
  set(generated ${PROJECT_BINARY_DIR}/generated/windows)
  file(GLOB icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icons/*/*.png)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT ${generated}/bramsvig.ico
    COMMAND Python3::Interpreter ${dir}/make_ico.py ${generated}/bramsvig.ico ${icons}
    DEPENDS ${dir}/make_ico.py ${icons}
    COMMENT "Making the icon"
    VERBATIM)
  set(BRAMSVIG_VERSION_PATCH ${PROJECT_VERSION_PATCH})
  if(NOT BRAMSVIG_VERSION_PATCH)
    set(BRAMSVIG_VERSION_PATCH 0)
  endif()
  set(BRAMSVIG_ICON ${generated}/bramsvig.ico)
  set(BRAMSVIG_MANIFEST ${dir}/bramsvig.manifest)
  configure_file(${dir}/bramsvig.rc.in ${generated}/bramsvig.rc @ONLY)
  set_source_files_properties(${generated}/bramsvig.rc PROPERTIES
    OBJECT_DEPENDS "${generated}/bramsvig.ico;${dir}/bramsvig.manifest")
  target_sources(${target} PRIVATE ${generated}/bramsvig.rc)
endfunction()
