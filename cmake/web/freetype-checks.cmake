# The configure checks' results for Debian's freetype source package built with
# Emscripten, preloaded by tools/web.sh (which wrote this file) to save their time.
# emcc 3.1.6
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
