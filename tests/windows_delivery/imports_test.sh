#!/usr/bin/env bash
# The shipped gyrodial.exe imports nothing that came after Windows 7: a
# program that imports a missing function does not even start, with no word
# of its own. The per-monitor resolution calls of Windows 10 and the
# shell's of 8.1 are looked up at run time instead (ui/toolkit/win32/dpi.*),
# and no DLL of the API sets that Windows 8 brought is named.
# Usage: imports_test.sh OBJDUMP SHIPPED.exe
set -euo pipefail
objdump=$1 shipped=$2
# "DLL FUNCTION" a line, from the import tables objdump prints.
imports=$("$objdump" -p "$shipped" |
  awk '/DLL Name:/ { dll = $3; next }
       /^\tDLL Name|^$/ { next }
       dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print dll, $3 }')
[ "$(wc -l <<<"$imports")" -gt 20 ] || { echo "no import table read from $shipped"; exit 1; }
late=$(grep -Ei ' (.*ForDpi|GetDpiFor.*|.*DpiAwarenessContext.*|EnableNonClientDpiScaling|GetSystemDpiForProcess)$|^(shcore|api-ms-win-[^ ]*)\.dll ' <<<"$imports" || true)
if [ -n "$late" ]; then
  echo "gyrodial.exe imports what Windows before 10 lacks:"
  echo "$late"
  exit 1
fi
echo "imports: $(wc -l <<<"$imports") functions of $(cut -d' ' -f1 <<<"$imports" | sort -u | tr '\n' ' ')"
