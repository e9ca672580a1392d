#!/usr/bin/env bash
# check_windows_module.sh <objdump> <module>
# The Windows plug-in must be a 32-bit DLL named "Zelta Writer.aip" that exports only the
# undecorated PluginMain and imports nothing beyond KERNEL32 and msvcrt: the C++ runtime,
# zlib and libjpeg are linked in statically, and other system DLLs are loaded at run time.
# It must carry its resources: the plug-in property list 16000 and the dialog templates
# 16050, 16051 and 16200.
set -euo pipefail
objdump=$1
module=$2
failures=0
fail() { printf 'FAIL: %s\n' "$*"; failures=$((failures + 1)); }

[[ $(basename "$module") == "Zelta Writer.aip" ]] || fail "module is named $(basename "$module")"
headers=$("$objdump" -p "$module")

grep -q 'file format pei-i386' <<<"$headers" || fail "not a 32-bit PE image"
awk '/^Characteristics/ { in_flags = 1; next } in_flags && /^[^ \t]/ { exit }
     in_flags && $1 == "DLL" { found = 1 } END { exit !found }' <<<"$headers" \
  || fail "not a DLL"

imports=$(awk '/DLL Name:/ { print $3 }' <<<"$headers" | sort -u)
while read -r dll; do
  [[ -z $dll ]] && continue
  case ${dll,,} in
    kernel32.dll | msvcrt.dll) ;;
    *) fail "imports $dll" ;;
  esac
done <<<"$imports"

exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { in_table = 1; next }
               in_table && /^[ \t]*\[/ { print $NF; next }
               in_table { exit }' <<<"$headers")
[[ $exports == PluginMain ]] || fail "exports [${exports//$'\n'/, }] instead of [PluginMain]"

# Resource directory: type entries at one indentation, their ids one level deeper.
resources=$(awk '
  function hex(text,   i, value) {
    sub(/^0x/, "", text); value = 0
    for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", tolower(substr(text, i, 1))) - 1
    return value
  }
  /^The \.rsrc Resource Directory section/ { in_rsrc = 1; next }
  in_rsrc && /^[ \t]*$/ { exit }
  in_rsrc && match($0, /^[0-9a-f]+ +Entry: /) {
    prefix = substr($0, 1, RLENGTH); sub(/Entry: $/, "", prefix)
    depth = length(prefix) - index(prefix, " ")
    rest = substr($0, RLENGTH + 1)
    if (rest ~ /^name: /) { sub(/^name: \[[^]]*\]: /, "", rest); sub(/,.*/, "", rest); key = rest }
    else { sub(/^ID: /, "", rest); sub(/,.*/, "", rest); key = hex(rest) }
    if (type_depth == "" || depth <= type_depth) { type_depth = depth; type = key }
    else if (depth == type_depth + 2) print type "/" key
  }' <<<"$headers")
for wanted in PIPL/16000 5/16050 5/16051 5/16200; do
  grep -qx "$wanted" <<<"$resources" || fail "resource $wanted missing (found: ${resources//$'\n'/ })"
done

if ((failures > 0)); then
  exit 1
fi
echo "Zelta Writer.aip: DLL, exports PluginMain, imports ${imports//$'\n'/ }, resources present"
