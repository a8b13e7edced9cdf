#!/usr/bin/env bash
# Two builders, one result: makes the release's downloads (tools/release.sh:
# the .deb, the web zip and the source tarball) in this tree and, at the same
# time, in a second clone at another path, with another umask, time zone and
# locale, and asks for the same bytes in every file. On a difference it
# prints where, from diffoscope.
#
# What a second machine would change and what this covers:
# - the path of the tree and of every build folder: covered (the second clone
#   builds the program and the package and links the web version anew);
# - the time, the umask, TZ, the locale: covered;
# - the web libraries (SDL2, FreeType, SDL2_ttf) built from Debian's sources:
#   they take minutes, so the second clone links the same build-web/deps, after
#   checking that no byte in them names the folder they were built in (with
#   their file names mapped, where they are built is all that could differ);
# - the user, the host name and the number of cores: not varied here; no
#   build step reads the first two, and make's order does not change the output
#   of any one compile or link;
# - the Windows version: its own build (tools/windows.sh) is not run twice here.
# Without uncommitted changes the first build is this tree's, reusing what
# tools/test.sh built before (build-package/, build-web/); otherwise both
# builds are of the last commit, in two fresh clones.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
start=$SECONDS

fail() {
  echo "FAIL: reproducible: $*" >&2
  exit 1
}

WORK=$(mktemp -d /tmp/bramsvig-reproducible.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
downloads=(deb web source)

# The web libraries are shared by the builds only if they are free of the
# path they were built at.
mkdir -p build-web/deps
deps=$(cd -P build-web/deps && pwd)
if compgen -G "$deps/prefix/lib/*.a" >/dev/null; then
  if grep -l -a -F -e "$deps/" -e "$root/build-web/deps/" "$deps"/prefix/lib/*.a >"$WORK/named" 2>/dev/null; then
    fail "the web libraries name the folder they were built in ($deps): $(tr '\n' ' ' <"$WORK/named")"
  fi
fi

# Clones the commit checked out here into $1, with the web libraries linked.
clone_at() {
  local dir=$1
  mkdir -p "$(dirname "$dir")"
  git clone -q --no-checkout "$root" "$dir"
  git -C "$dir" checkout -q --detach "$(git rev-parse HEAD)"
  mkdir -p "$dir/build-web"
  ln -s "$deps" "$dir/build-web/deps"
}

if [ -z "$(git status --porcelain)" ]; then
  first=$root
else
  echo "reproducible: this tree has uncommitted changes; comparing two builds of the last commit"
  first=$WORK/first/bramsvig
  clone_at "$first"
fi
# The two builds run at once: they write nothing they share (the web
# libraries, if not built yet, are built by one while the other waits), and
# the first mostly finds its builds done, while the second starts afresh.
echo "reproducible: first build in $first"
bash "$first/tools/release.sh" "${downloads[@]}" >"$WORK/first.log" 2>&1 &
first_pid=$!

second=$WORK/a/much/longer/path/to/another/clone/bramsvig
(umask 002 && clone_at "$second")
echo "reproducible: second build in $second (umask 002, TZ=Pacific/Chatham, LANG=C)"
second_rc=0
(umask 002 && TZ=Pacific/Chatham LANG=C LC_ALL='' bash "$second/tools/release.sh" "${downloads[@]}") \
  >"$WORK/second.log" 2>&1 || second_rc=$?
wait "$first_pid" || { tail -40 "$WORK/first.log" >&2; fail "the first release run failed"; }
[ "$second_rc" -eq 0 ] || { tail -40 "$WORK/second.log" >&2; fail "the second release run failed"; }

if cmp -s "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"; then
  echo "reproducible: both builds gave the same files:"
  sed 's/^/  /' "$first/dist/SHA256SUMS"
  echo "reproducible: ok ($((SECONDS - start)) s)"
  exit 0
fi

echo "reproducible: the builds differ:" >&2
diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" >&2 || true
while read -r _ file; do
  cmp -s "$first/dist/$file" "$second/dist/$file" && continue
  echo "== where $file differs (diffoscope; - first, + second):" >&2
  diffoscope --no-progress --text "$WORK/$file.diff" "$first/dist/$file" "$second/dist/$file" >/dev/null 2>&1 || true
  # The tree of the members that differ, then the start of the details.
  grep -E '^[│ ]*(├──|--- |\+\+\+ )' "$WORK/$file.diff" | head -40 >&2 || true
  head -60 "$WORK/$file.diff" >&2
done <"$first/dist/SHA256SUMS"
fail "two builds of the same commit differ"
