#!/usr/bin/env bash
# Makes the downloads of a release into dist/, from the commit checked out:
#   bramsvig_VERSION_amd64.deb            the Debian package (CPack, in build-package/)
#   bramsvig-VERSION-web.zip              the web version's static site (tools/web.sh)
#   bramsvig-VERSION-windows-x86_64.zip   the Windows version (tools/windows.sh)
#   bramsvig-VERSION.tar.gz               the source (git archive)
#   SHA256SUMS                            their checksums, for sha256sum -c
#   tools/release.sh [deb] [web] [windows] [source]   only these (default: all)
# Whoever builds the same commit gets the same bytes, wherever and whenever:
# every time inside is the last commit's (SOURCE_DATE_EPOCH), the archives
# list their files in one order with fixed owners and modes, and the
# compilers write no build path (cmake/Reproducible.cmake, tools/web.sh).
# VERSION is the project's version in CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dist=$root/dist
start=$SECONDS

die() {
  echo "release: $*" >&2
  exit 1
}

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(deb web windows source)
for what in "${wanted[@]}"; do
  case "$what" in
    deb|web|windows|source) ;;
    *) echo "usage: tools/release.sh [deb] [web] [windows] [source]" >&2; exit 2 ;;
  esac
done
wants() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

bash tools/deps.sh release
# A release is a commit: files that are not committed would go into the
# builds (the build globs its sources and assets) but not into the source.
[ -z "$(git status --porcelain)" ] || {
  git status --short >&2
  die "the working tree differs from the last commit; commit or stash first"
}

# What else differs between builders must not reach the files.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export TZ=UTC LC_ALL=C.UTF-8
umask 022

# The package's build also tells the version: CMake reads it from project().
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBRAMSVIG_TESTS=OFF \
  -DBRAMSVIG_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
[ -n "$version" ] || die "CMake told no project version"
echo "release: Bramsvig $version from commit $(git rev-parse --short HEAD), dated $(date -d "@$SOURCE_DATE_EPOCH" -R)"

mkdir -p "$dist"
rm -f "$dist"/bramsvig[_-]* "$dist/SHA256SUMS"
made=()

# Prints how long a step took.
timed() {
  local name=$1 step_start=$SECONDS
  shift
  "$@"
  echo "release: $name took $((SECONDS - step_start)) s" >&2
}

# Runs a step with its output in build-package/<name>.log, shown if it fails.
logged() {
  local log=$root/build-package/$1.log
  shift
  "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; die "$* failed (all of it in $log)"; }
}

make_deb() {
  logged build nice -n 10 cmake --build build-package --target bramsvig -j"$(nproc)"
  rm -f build-package/bramsvig_*.deb
  (cd build-package && logged cpack cpack -G DEB)
  local deb
  deb=bramsvig_${version}_$(dpkg --print-architecture).deb
  [ -f "build-package/$deb" ] || die "cpack made no build-package/$deb"
  cp "build-package/$deb" "$dist/"
  made+=("$deb")
}

# A zip of a folder that is the same on every machine: the entries sorted,
# every time the commit's, modes by kind rather than by umask, and no
# owners or extra times (-X).
zip_folder() {
  local parent=$1 folder=$2 out=$3
  find "$parent/$folder" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  find "$parent/$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$out"
  (cd "$parent" && find "$folder" -type f | sort | zip -X -D -q -9 "$out" -@)
}

make_web() {
  local out=${BRAMSVIG_WEB_BUILD:-$root/build-web}
  # The site is gathered anew, so no file of an older build goes along.
  rm -rf "$out/site"
  bash tools/web.sh
  local name=bramsvig-$version-web stage
  stage=$(mktemp -d)
  cp -r "$out/site" "$stage/$name"
  zip_folder "$stage" "$name" "$dist/$name.zip"
  rm -rf "$stage"
  made+=("$name.zip")
}

make_windows() {
  local name=bramsvig-$version-windows-x86_64.zip
  if [ ! -f tools/windows.sh ]; then
    echo "release: MISSING $name: this tree has no Windows build (tools/windows.sh); going on without it" >&2
    return
  fi
  bash tools/windows.sh
  local zip=${BRAMSVIG_WINDOWS_BUILD:-$root/build-windows}/$name
  [ -f "$zip" ] || die "tools/windows.sh left no $zip"
  cp "$zip" "$dist/"
  made+=("$name")
}

make_source() {
  local name=bramsvig-$version
  # git archive dates every entry with the commit; gzip -n adds no name or time.
  git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$dist/$name.tar.gz"
  made+=("$name.tar.gz")
}

for what in deb web windows source; do
  wants "$what" && timed "$what" "make_$what"
done

[ ${#made[@]} -gt 0 ] || die "nothing was made"
(cd "$dist" && sha256sum "${made[@]}" >SHA256SUMS)
echo "release: in $dist, after $((SECONDS - start)) s:"
(cd "$dist" && for file in "${made[@]}" SHA256SUMS; do printf '  %-40s %9d bytes\n' "$file" "$(stat -c %s "$file")"; done)
cat "$dist/SHA256SUMS"
