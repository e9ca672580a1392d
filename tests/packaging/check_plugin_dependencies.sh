#!/usr/bin/env bash
# The plug-in depends only on the contract, zlib and libjpeg: no source under plugin/ or
# platform/ may include the stand-in host, the tools or the tests, or system headers that only
# POSIX has. The units that talk to the file system itself are the exception for the POSIX
# headers: each has a Windows branch beside its POSIX one.
set -euo pipefail
source_dir=$1
system_units=(plugin/writer/new_file_sink.cpp plugin/writer/file_replacement.cpp)
found=$(grep -rnE '#include +["<](host|tools|tests)/' \
  "$source_dir/plugin" "$source_dir/platform" --include='*.h' --include='*.cpp' || true)
posix=$(cd "$source_dir" && grep -rnE '#include +<(unistd|dlfcn|pthread|fcntl)\.h>|#include +<sys/' \
  plugin platform --include='*.h' --include='*.cpp' || true)
for unit in "${system_units[@]}"; do
  if ! grep -q '^#if defined(_WIN32)' "$source_dir/$unit"; then
    found+=$'\n'"$unit: a system unit without a Windows branch"
  fi
  posix=$(grep -v "^$unit:" <<<"$posix" || true)
done
found+=${posix:+$'\n'$posix}
found=$(sed '/^$/d' <<<"$found")
if [[ -n $found ]]; then
  printf 'the plug-in reaches outside its dependencies:\n%s\n' "$found" >&2
  exit 1
fi
echo "plug-in dependencies: ok"
