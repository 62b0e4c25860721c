#!/usr/bin/env bash
# check-page-alignment.sh LIBRARY...: fails when any LOAD segment of a library is aligned to less
# than 16 KB. A phone with 16 KB memory pages (arm64, Android 15 on) cannot load such a library,
# and Google Play takes no app that ships one; a 16 KB-aligned library loads on 4 KB pages too.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: check-page-alignment.sh LIBRARY..." >&2; exit 2; }

failed=0
for library in "$@"; do
  # A LOAD line of readelf -lW ends with the segment's alignment.
  alignments="$(readelf -lW "$library" | awk '$1 == "LOAD" { print $NF }')"
  if [ -z "$alignments" ]; then
    echo "$library: no LOAD segments"
    failed=1
  fi
  below=()
  for alignment in $alignments; do
    (( alignment >= 0x4000 )) || below+=("$alignment")
  done
  if [ ${#below[@]} -gt 0 ]; then
    echo "$library: LOAD segments aligned to ${below[*]}, below 16 KB (0x4000)"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "every LOAD segment of $# libraries is aligned to 16 KB or more"
exit "$failed"
