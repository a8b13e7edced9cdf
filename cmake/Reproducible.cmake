# A release built at any path gives the same bytes: file names that the
# compiler writes into objects (__FILE__ in assertions, debug information) are
# named from the source tree and the build tree, never from where they lie on
# the builder's disk. The build tree's map comes last, so that it wins where
# the build tree lies inside the source tree (GCC takes the last matching map,
# Clang the longest). Builds with debug information for this machine keep the
# real paths, where a debugger and the sanitizers' reports find the sources.
set(BRAMSVIG_RELEASE_CONFIG "$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<CONFIG:Release,MinSizeRel>>")
add_compile_options(
  "$<${BRAMSVIG_RELEASE_CONFIG}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
  "$<${BRAMSVIG_RELEASE_CONFIG}:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>")
