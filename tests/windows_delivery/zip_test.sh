#!/usr/bin/env bash
# The portable zip: exactly the folder Gyrodial-VERSION with the shipped
# gyrodial.exe (the same bytes) and the licence with Windows line ends.
# Usage: zip_test.sh ZIP VERSION SHIPPED.exe
set -euo pipefail
zip=$1 version=$2 shipped=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
expected="Gyrodial-$version/LICENSE.txt
Gyrodial-$version/gyrodial.exe"
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listed" = "$expected" ] || { echo "the zip holds:"; echo "$listed"; exit 1; }
unzip -q "$zip" -d "$out"
cmp "$out/Gyrodial-$version/gyrodial.exe" "$shipped"
licence=$out/Gyrodial-$version/LICENSE.txt
grep -q 'Permission is hereby granted' "$licence" || { echo "LICENSE.txt is not the licence"; exit 1; }
# Every line ends in CR LF.
if tr -d '\r' <"$licence" | cmp -s - "$licence" || grep -q $'[^\r]$' "$licence"; then
  echo "LICENSE.txt does not have Windows line ends"; exit 1
fi
echo "$zip: the program and the licence"
