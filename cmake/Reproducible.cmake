# The same commit built at any path gives the same bytes: file names that the
# compiler writes into objects (__FILE__ in assertions, debug information) are
# named from the source tree and the build tree, never from where they lie on
# the builder's disk. The build tree's map comes last, so that it wins where
# the build tree lies inside the source tree (GCC and Clang both use the most
# specific, respectively the last, matching map).
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>")
