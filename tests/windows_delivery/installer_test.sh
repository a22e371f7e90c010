#!/usr/bin/env bash
# The installer under wine, as an administrator would run it from a script:
# a silent install (/S) into a fresh prefix puts the program (the same
# bytes as shipped), its licence and the uninstaller into the 64-bit
# Program Files, a shortcut into the all-users Start menu, and the
# uninstall entry with every value into the 64-bit registry (and nothing
# into the 32-bit view); the silent uninstall that entry names takes all
# of it away again.
# Usage: installer_test.sh TEMPLATE PREFIX SETUP.exe SHIPPED.exe VERSION
set -euo pipefail
template=$1 prefix=$2 setup=$3 shipped=$4 version=$5
source "$(dirname "$0")/wine_lib.sh"
# The uninstaller goes on after the one started returns: the server ends
# two seconds after the last program, and `wineserver -w` waits for that.
wine_prefix "$template" "$prefix" 2

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gyrodial'
folder=$(wine_drive_c "Program Files/Gyrodial")
shortcut=$(wine_drive_c "ProgramData/Microsoft/Windows/Start Menu/Programs/Gyrodial.lnk")
faults=0
fault() { echo "$*"; faults=$((faults + 1)); }

# The values of the uninstall entry as reg lists them, "NAME TYPE VALUE"
# a line; one value of them, empty if missing.
entry_now() {
  values=$(wine64 reg query "$key" 2>/dev/null | tr -d "\r") || values=
}
reg_value() {
  awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print; exit }' <<<"$values"
}

wine64 "$setup" /S
"$WINESERVER" -w

# The files, in the 64-bit Program Files.
for file in gyrodial.exe LICENSE.txt uninstall.exe; do
  [ -f "$folder/$file" ] || fault "not installed: Program Files/Gyrodial/$file"
done
[ -f "$folder/gyrodial.exe" ] && ! cmp -s "$folder/gyrodial.exe" "$shipped" &&
  fault "the installed gyrodial.exe is not the shipped one"
[ -e "$(wine_drive_c "Program Files (x86)/Gyrodial")" ] && fault "installed into Program Files (x86)"

# The shortcut, and that it starts the installed program.
if [ -f "$shortcut" ]; then
  grep -aq 'C:\\Program Files\\Gyrodial\\gyrodial.exe' "$shortcut" ||
    fault "the Start menu shortcut does not start C:\\Program Files\\Gyrodial\\gyrodial.exe"
else
  fault "no Start menu shortcut: $(find "$WINEPREFIX/drive_c" -iname '*.lnk' | tr '\n' ' ')"
fi

# The uninstall entry, value by value.
entry_now
exe='C:\Program Files\Gyrodial\gyrodial.exe'
uninstaller='C:\Program Files\Gyrodial\uninstall.exe'
expected=(
  "DisplayName|Gyrodial"
  "DisplayVersion|$version"
  "Publisher|Gyrodial developers"
  "DisplayIcon|$exe,0"
  "InstallLocation|C:\\Program Files\\Gyrodial"
  "UninstallString|\"$uninstaller\""
  "QuietUninstallString|\"$uninstaller\" /S"
  "URLInfoAbout|https://gyrodial.org/"
  "HelpLink|mailto:developers@gyrodial.org"
  "Contact|developers@gyrodial.org"
  "NoModify|0x1"
  "NoRepair|0x1"
)
for entry in "${expected[@]}"; do
  name=${entry%%|*} want=${entry#*|}
  got=$(reg_value "$name")
  [ "$got" = "$want" ] || fault "uninstall entry $name: '$got', expected '$want'"
done
# The size in KiB: at least that of the program.
size=$(reg_value EstimatedSize)
exe_kib=$(($(stat -c %s "$shipped") / 1024))
[ -n "$size" ] && [ $((size)) -ge "$exe_kib" ] ||
  fault "uninstall entry EstimatedSize: '$size', expected at least $exe_kib (KiB)"
wine64 reg query "$key" /reg:32 >/dev/null 2>&1 && fault "uninstall entry in the 32-bit registry"
[ "$faults" -eq 0 ] || { echo "install: $faults faults"; exit 1; }
echo "installed: files, Start menu shortcut, uninstall entry"

# Uninstall as Apps and Features would, silently: the command the entry gives.
quiet=$(reg_value QuietUninstallString)
program=${quiet#\"}
program=${program%%\"*}
wine64 "$program" ${quiet##*\" }
"$WINESERVER" -w

[ -e "$folder" ] && fault "left behind: $(find "$folder" | tr '\n' ' ')"
[ -e "$shortcut" ] && fault "left behind: the Start menu shortcut"
wine64 reg query "$key" >/dev/null 2>&1 && fault "left behind: the uninstall entry"
[ "$faults" -eq 0 ] || { echo "uninstall: $faults faults"; exit 1; }
echo "uninstalled: nothing left"
