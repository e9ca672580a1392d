#!/usr/bin/env bash
# The plug-in depends only on the contract, zlib and libjpeg: no source under plugin/ or
# platform/ may include the stand-in host, the tools or the tests, or system headers that only
# POSIX has.
set -euo pipefail
source_dir=$1
found=$(grep -rnE '#include +["<](host|tools|tests)/|#include +<(unistd|dlfcn|pthread)\.h>|#include +<sys/' \
  "$source_dir/plugin" "$source_dir/platform" --include='*.h' --include='*.cpp' || true)
if [[ -n $found ]]; then
  printf 'the plug-in reaches outside its dependencies:\n%s\n' "$found" >&2
  exit 1
fi
echo "plug-in dependencies: ok"
