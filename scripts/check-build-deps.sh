#!/usr/bin/env bash
# Checks that scripts/install-deps.sh installs everything a build read.
#
#   scripts/check-build-deps.sh BUILD_DIR [--install-deps FILE] [--list]
#
# Lists every file from outside the source tree that the build in BUILD_DIR
# read: the headers of ninja's dependency log, the files the CMake configure
# step loaded (package configurations, modules), the programs and libraries
# named by the generated build files, and the programs the configure step
# found. Finds the Debian package of each (dpkg -S) and fails unless every
# file comes from a package in the list of install-deps.sh (or FILE) or one
# pulled in by them without recommends, as `apt-get install
# --no-install-recommends` would on a fresh machine. Essential packages are on
# every Debian system and pass.
# --list prints every file with its package.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR [--install-deps FILE] [--list]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
build=$(cd "$1" && pwd)
shift
src=$(cd "$(dirname "$0")/.." && pwd)
deps_file=$src/scripts/install-deps.sh
list=0
while [ $# -gt 0 ]; do
  case $1 in
    --install-deps) [ $# -ge 2 ] || usage; deps_file=$2; shift 2 ;;
    --list) list=1; shift ;;
    *) usage ;;
  esac
done
[ -f "$build/build.ninja" ] || { echo "check-build-deps: $build is not a configured Ninja build folder" >&2; exit 2; }
[ -f "$build/.ninja_deps" ] || { echo "check-build-deps: $build has no dependency log; build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- 1. The files the build read from outside the tree -----------------------
inside() {  # reads paths, drops those inside the source or build tree
  awk -v s="$src/" -v b="$build/" 'index($0, s) != 1 && index($0, b) != 1'
}
{
  # Headers of every compiled object, as the compiler reported them.
  ninja -C "$build" -t deps | awk '/^    \// { print $1 }'
  # What the configure step loaded: CMake lists every file it read as an input
  # of the rule that re-runs it.
  awk '/^build build\.ninja[ :]/ { on = 1 }
       on { for (i = 1; i <= NF; i++) if ($i ~ /^\//) print $i; if ($NF != "$") on = 0 }' "$build/build.ninja"
  # Programs and libraries named by the build statements and rules (compilers,
  # linked libraries, code generators).
  cat "$build/build.ninja" "$build"/CMakeFiles/rules.ninja \
    $(find "$build" -name AutogenInfo.json -not -path '*/Testing/*' 2>/dev/null) |
    grep -o -E '(^|[] ="=;:,(])/[^] ";:,$)]+' | sed 's/^[^/]*//' || true
  # The programs the configure step found and ran (pkg-config, the compilers,
  # the archiver). Libraries of the cache are left out: CMake's find modules
  # note optional ones the build never links.
  sed -n 's/^[A-Za-z0-9_]*:FILEPATH=\(\/.*\)$/\1/p' "$build/CMakeCache.txt" | while IFS= read -r f; do
    case $f in *.so | *.so.* | *.a) ;; *) [ -x "$f" ] && printf '%s\n' "$f" ;; esac
  done
} | sed 's|/\./|/|g' | sort -u | inside > "$work/candidates"

# Keep existing regular files (a folder or a link to one names no single package).
: > "$work/files"
while IFS= read -r f; do
  [ -f "$f" ] && printf '%s\n' "$f" >> "$work/files"
done < "$work/candidates"
[ -s "$work/files" ] || { echo "check-build-deps: found no files outside the tree in $build" >&2; exit 2; }

# --- 2. Their Debian packages ---------------------------------------------------
# dpkg -S knows a file by the path it was installed under: try the path as
# named, then without "..", then with links resolved (alternatives), then the
# other side of the merged /usr.
variants() {
  local f=$1 n r
  n=$(realpath -s -m "$f")
  r=$(readlink -f "$f")
  printf '%s\n' "$f"
  [ "$n" = "$f" ] || printf '%s\n' "$n"
  [ "$r" = "$f" ] || [ "$r" = "$n" ] || printf '%s\n' "$r"
  for p in "$n" "$r"; do
    case $p in
      /usr/lib/* | /usr/bin/* | /usr/sbin/*) printf '%s\n' "${p#/usr}" ;;
      /lib/* | /bin/* | /sbin/*) printf '%s\n' "/usr$p" ;;
    esac
  done
}
: > "$work/queries"
while IFS= read -r f; do
  variants "$f" | while IFS= read -r v; do printf '%s\t%s\n' "$f" "$v"; done
done < "$work/files" >> "$work/queries"
cut -f2 "$work/queries" | sort -u > "$work/paths"
# One dpkg call for every path; "pkg[:arch][, pkg...]: /path" per owned path.
xargs -d '\n' dpkg-query -S < "$work/paths" 2>/dev/null | grep -v '^diversion ' |
  awk -F': ' '{ path = substr($0, length($1) + 3); n = split($1, pk, ", ");
                for (i = 1; i <= n; i++) { sub(/:.*/, "", pk[i]); print path "\t" pk[i] } }' |
  sort -u > "$work/owners" || true
# The owner of a file: the owner of its first variant that has one.
awk -F'\t' 'NR == FNR { owner[$1] = owner[$1] (owner[$1] == "" ? "" : " ") $2; next }
            { if (($1 in done)) next; if ($2 in owner) { n = split(owner[$2], o, " ");
              for (i = 1; i <= n; i++) print $1 "\t" o[i]; done[$1] = 1 } }' \
  "$work/owners" "$work/queries" | sort -u > "$work/file-packages"
cut -f1 "$work/file-packages" | sort -u | comm -23 "$work/files" - > "$work/unowned"

# --- 3. What install-deps.sh installs, with its dependencies -------------------
listed=$(sed -n '/^packages=(/,/^)/p' "$deps_file" | sed -e 's/^packages=(//' -e 's/)$//' -e 's/#.*//' |
  tr -s ' \t' '\n\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$' | sort -u)
[ -n "$listed" ] || { echo "check-build-deps: no package list (packages=( ... )) in $deps_file" >&2; exit 2; }
# One apt-cache call for the whole closure of the run.
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
  --no-enhances $listed 2> "$work/apt-errors" | awk '/^[^ ]/ { gsub(/[<>]/, ""); sub(/:.*/, ""); print }' |
  sort -u > "$work/closure" || true
if [ ! -s "$work/closure" ]; then
  echo "check-build-deps: apt-cache knows none of the listed packages (run apt-get update):" >&2
  cat "$work/apt-errors" >&2
  exit 2
fi
printf '%s\n' $listed >> "$work/closure"
dpkg-query -W -f='${Package} ${Essential}\n' 2>/dev/null | awk '$2 == "yes" { print $1 }' >> "$work/closure"
sort -u -o "$work/closure" "$work/closure"

if [ $list -eq 1 ]; then
  # Every file with its package, and whether the package is installed by the list.
  awk -F'\t' 'NR == FNR { ok[$1] = 1; next } { print $2 (($2 in ok) ? "" : " (missing)") "\t" $1 }' \
    "$work/closure" "$work/file-packages" | sort
fi

# --- 4. Verdict --------------------------------------------------------------------
cut -f2 "$work/file-packages" | sort -u > "$work/used"
# A file shipped by several packages is there when one of them is; the others
# are not needed.
awk -F'\t' 'NR == FNR { ok[$1] = 1; next } ($2 in ok) { have[$1] = 1 } { owners[$1] = owners[$1] "\n" $0 }
             END { for (f in owners) if (!(f in have)) printf "%s", substr(owners[f], 1) "\n" }' \
  "$work/closure" "$work/file-packages" | sed '/^$/d' | sort -u > "$work/lacking"
cut -f2 "$work/lacking" | sort -u > "$work/missing"
nfiles=$(wc -l < "$work/files")
nused=$(wc -l < "$work/used")
status=0
if [ -s "$work/missing" ]; then
  status=1
  echo "check-build-deps: the build read files of $(wc -l < "$work/missing") Debian package(s) that" \
    "$(basename "$deps_file") neither installs nor pulls in without recommends:"
  while IFS= read -r p; do
    n=$(awk -F'\t' -v p="$p" '$2 == p' "$work/lacking" | wc -l)
    first=$(awk -F'\t' -v p="$p" '$2 == p { print $1 }' "$work/lacking" | head -n 3 | sed -z 's/\n$//; s/\n/, /g')
    echo "  $p: $n file(s), e.g. $first"
  done < "$work/missing"
  echo "A fresh machine lacks them: add them to the package list of scripts/install-deps.sh."
fi
if [ -s "$work/unowned" ]; then
  status=1
  echo "check-build-deps: the build read $(wc -l < "$work/unowned") file(s) that no Debian package installed:"
  sed 's/^/  /' "$work/unowned" | head -n 20
  echo "A fresh machine lacks them: build only from Debian packages."
fi
if [ $status -eq 0 ]; then
  echo "check-build-deps: $nfiles files from outside the tree, from $nused Debian packages, all installed by" \
    "$(basename "$deps_file") ($(printf '%s\n' $listed | wc -l) packages listed, $(wc -l < "$work/closure") with" \
    "their dependencies and the essential ones)."
fi
exit $status
