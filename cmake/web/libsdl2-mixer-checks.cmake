# The configure checks' results for Debian's libsdl2-mixer source package built with
# Emscripten, preloaded by tools/web.sh (which wrote this file) to save their time.
# emcc 3.1.6
