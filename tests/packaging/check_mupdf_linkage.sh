#!/usr/bin/env bash
# MuPDF is AGPL: only zelta-import may link it. Usage: NM IMPORTER FILE... where FILE are the
# programs, modules and libraries that must not hold or need MuPDF's symbols. The importer
# must hold them, so that the check is known to see MuPDF where it is.
set -euo pipefail
nm_tool=$1
importer=$2
shift 2
mupdf_symbols='(fz_new_context_imp|pdf_open_document|fz_run_page|pdf_run_page_contents)$'
# (The symbol lists are read whole: grep -q would end nm early, which pipefail reports.)
if ! grep -qE " $mupdf_symbols" <<<"$("$nm_tool" -C "$importer" 2>/dev/null)"; then
  echo "the check cannot see MuPDF in $importer" >&2
  exit 1
fi
failed=0
for file in "$@"; do
  if grep -qE "[ ]+[TtUuWw] $mupdf_symbols" <<<"$("$nm_tool" -C "$file" 2>/dev/null)"; then
    echo "$file links MuPDF, which only zelta-import may link" >&2
    failed=1
  fi
done
[[ $failed == 0 ]] && echo "MuPDF linkage: only zelta-import"
exit $failed
