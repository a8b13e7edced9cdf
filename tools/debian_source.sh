# Debian's own source packages, fetched through a private apt configuration
# (the system's apt sources are left as they are, the deb-src entries live
# under $deps/apt) and built with CMake. Sourced by the scripts that build
# libraries from them (tools/web.sh, tools/windows.sh); they set deps (the
# folder the sources go to) and source_log_name (the word their messages
# begin with) first, and time their steps with timed.

# Prints how long a step took, so CI's log shows where the time goes.
timed() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "$source_log_name: $name took $((SECONDS - start)) s" >&2
}

apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -qq)

private_apt_update() {
  [ -f "$apt_dir/updated.stamp" ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local key=/usr/share/keyrings/debian-archive-keyring.gpg
  { echo "deb-src [signed-by=$key] http://deb.debian.org/debian $codename main"
    echo "deb-src [signed-by=$key] http://deb.debian.org/debian $codename-updates main"
    echo "deb-src [signed-by=$key] http://deb.debian.org/debian-security $codename-security main"; } > "$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update
  touch "$apt_dir/updated.stamp"
}

# Fetches and unpacks a Debian source package (with Debian's patches) into
# $deps/src/<pkg> and prints that folder. The upstream version must be the
# one the caller's build options were written for; a Debian revision (a
# security fix) may differ.
fetch_source() {
  local pkg=$1 version=$2 dir=$deps/src/$1
  if [ ! -d "$dir/unpacked" ]; then
    private_apt_update
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" source "$pkg" >/dev/null 2>"$dir/apt.log") \
      || { cat "$dir/apt.log" >&2; exit 1; }
    local tree
    tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
    case "$(basename "$tree")" in
      *-"$version") ;;
      *) echo "$source_log_name: expected $pkg $version, Debian gave $(basename "$tree")" >&2; exit 1 ;;
    esac
    mv "$tree" "$dir/unpacked"
  fi
  echo "$dir/unpacked"
}

# A library's configure checks cost one compile and link each with the cross
# compiler, a few seconds apiece: SDL2 alone runs about 150. Their results
# depend only on that compiler, so they are kept in
# $checks_dir/<pkg>-checks.cmake under a line naming it ($checks_key) and
# preloaded (cmake -C) while it matches; without such a file (or with
# $full_checks set) the checks run and their results are written there, to be
# committed. The caller sets checks_dir, checks_key, checks_compiler (its
# name in words) and full_checks.
checks_file() { echo "$checks_dir/$1-checks.cmake"; }

checks_preload() {
  local file
  file=$(checks_file "$1")
  [ -z "${full_checks:-}" ] && [ -f "$file" ] && grep -qx "# $checks_key" "$file" && echo "-C$file"
  return 0
}

record_checks() {
  local pkg=$1 cache=$deps/build/$1/CMakeCache.txt file
  file=$(checks_file "$pkg")
  mkdir -p "$(dirname "$file")"
  { echo "# The configure checks' results for Debian's $pkg source package built with"
    echo "# $checks_compiler, preloaded by tools/$source_log_name.sh (which wrote this file) to save their time."
    echo "# $checks_key"
    sed -n 's/^\(HAVE_[A-Za-z0-9_]*\|LIBC_IS_[A-Z_]*\|STDC_HEADERS\):INTERNAL=\(.*\)$/set(\1 "\2" CACHE INTERNAL "")/p' "$cache"
  } > "$file"
}

# build_library PKG VERSION OPTION...: builds one library from Debian's source
# with CMake into $prefix, static, once. The caller sets prefix, jobs and
# library_cmake (the command that configures for its target, with the options
# every library gets). The stamp holds the library's options: one built with
# others is built again. It names no folder, so a clone that links these
# libraries (tools/checks/40-reproducible.sh) finds them ready.
build_library() {
  local pkg=$1 version=$2
  shift 2
  local stamp=$deps/$pkg.stamp options="$*" lock
  # Builds that share the libraries (a clone that links them) take turns.
  exec {lock}>"$deps/$pkg.lock"
  flock "$lock"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$options" ]; then
    exec {lock}>&-
    return
  fi
  local src preload
  src=$(fetch_source "$pkg" "$version")
  preload=$(checks_preload "$pkg")
  rm -rf "$deps/build/$pkg"
  nice -n 10 "${library_cmake[@]}" ${preload:+"$preload"} -S "$src" -B "$deps/build/$pkg" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$pkg.log" 2>&1 \
    || { tail -n 40 "$deps/$pkg.log" >&2; exit 1; }
  [ -n "$preload" ] || record_checks "$pkg"
  nice -n 10 cmake --build "$deps/build/$pkg" -j"$jobs" --target install >>"$deps/$pkg.log" 2>&1 \
    || { tail -n 40 "$deps/$pkg.log" >&2; exit 1; }
  echo "$options" >"$stamp"
  exec {lock}>&-
}

# build_text_libraries: FreeType and SDL2_ttf, built alike for every target:
# none of FreeType's optional helpers (the program's fonts are plain
# TrueType) and no HarfBuzz.
build_text_libraries() {
  timed "FreeType" build_library freetype 2.12.1+dfsg \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
  timed "SDL2_ttf" build_library libsdl2-ttf 2.20.1+dfsg \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
