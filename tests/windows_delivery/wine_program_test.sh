#!/usr/bin/env bash
# wine_program against a stand-in for wine that behaves as a table says:
# a start that wine ends before the program ran (exit status 1, no output)
# is tried once more, and only that; a program's own failure, silent or
# not, stands as it is, tried once.
set -uo pipefail
# shellcheck source=tests/lib/wine_env.sh
source "$(dirname "$0")/../lib/wine_env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The stand-in: its Nth start does what line N of $work/plan says
# ("STATUS OUTPUT...", the output on standard error if it starts with
# "err:"), and each start appends a line to $work/starts.
WINE=$work/wine
cat >"$WINE" <<'STUB'
#!/usr/bin/env bash
dir=$(dirname "$0")
echo start >>"$dir/starts"
read -r status output < <(sed -n "$(wc -l <"$dir/starts")p" "$dir/plan")
case $output in
  err:*) echo "$output" >&2 ;;  # on standard error
  ?*) echo "$output" ;;
esac
exit "$status"
STUB
chmod +x "$WINE"

faults=0
# plan (one start a line) | status wanted | standard output wanted |
# starts wanted
cases=(
  "1|0 ran|0|ran|2"
  "1|1|1||2"
  "1 ran|1|ran|1"
  "0 ran|0|ran|1"
  "2|2||1"
  "3 crashed|3|crashed|1"
  "1 err:failed|1||1"
)
for k in "${cases[@]}"; do
  IFS='|' read -r -a f <<<"$k"
  n=$((${#f[@]} - 3))
  printf '%s\n' "${f[@]:0:n}" >"$work/plan"
  rm -f "$work/starts"
  status=0
  output=$(wine_program "$work/log" test.exe 2>"$work/err") || status=$?
  starts=$(wc -l <"$work/starts")
  if [ "$status" != "${f[n]}" ] || [ "$output" != "${f[n+1]}" ] || [ "$starts" != "${f[n+2]}" ]; then
    echo "plan [${f[*]:0:n}]: status $status, output [$output], $starts starts;" \
         "wanted ${f[n]}, [${f[n+1]}], ${f[n+2]}"
    faults=$((faults + 1))
  fi
  if [ "$starts" = 2 ] && ! grep -q "^wine ended test.exe before it ran" "$work/err"; then
    echo "plan [${f[*]:0:n}]: started again without saying so"
    faults=$((faults + 1))
  fi
  if [[ ${f[*]:0:n} == *err:* ]] && ! grep -q "^err:" "$work/err"; then
    echo "plan [${f[*]:0:n}]: its standard error not passed on as such"
    faults=$((faults + 1))
  fi
done
[ "$faults" -eq 0 ] && echo "ok: ${#cases[@]} cases"
[ "$faults" -eq 0 ]
