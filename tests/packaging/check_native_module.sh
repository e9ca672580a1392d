#!/usr/bin/env bash
# check_native_module.sh <nm> <module>
# The native plug-in must be a shared module named "Zelta Writer.so" whose only defined
# dynamic symbol is PluginMain: the host resolves nothing else, and every other visible
# symbol could clash with the host's.
set -euo pipefail
nm=$1
module=$2
failures=0
fail() { printf 'FAIL: %s\n' "$*"; failures=$((failures + 1)); }

[[ $(basename "$module") == "Zelta Writer.so" ]] || fail "module is named $(basename "$module")"
symbols=$("$nm" -D --defined-only "$module" | awk '{ print $NF }' | sort -u)
[[ $symbols == PluginMain ]] || fail "defines [${symbols//$'\n'/, }] instead of [PluginMain]"
"$nm" -D --defined-only "$module" | grep -Eq '^[0-9a-f]+ T PluginMain$' \
  || fail "PluginMain is not a defined function"

if ((failures > 0)); then
  exit 1
fi
echo "Zelta Writer.so: exports only PluginMain"
