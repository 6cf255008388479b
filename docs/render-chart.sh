#!/usr/bin/env bash
# Draws what each menu's storage costs from the JSON that menu-bench writes: two log-log panels,
# the time of one listing pass and the time per item, against the number of items, one line per
# kind of menu in the results and one for each reference walk, with guides for the slopes n and
# n squared. The SVG carries its text as text.
# Usage: docs/render-chart.sh BENCH_JSON [OUTPUT.svg]   by default docs/bench-chart.svg.
# Installs Debian's gnuplot-nox and jq, without recommended packages, when they are missing and it
# runs as root.
set -euo pipefail
docs=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: render-chart.sh BENCH_JSON [OUTPUT.svg]" >&2; exit 2; }
input=$(realpath "$1")
output=$(realpath -m "${2:-${docs}/bench-chart.svg}")

missing=()
command -v gnuplot >/dev/null || missing+=(gnuplot-nox)
command -v jq >/dev/null || missing+=(jq)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "render-chart: needs Debian's ${missing[*]} (sudo apt-get install --no-install-recommends ${missing[*]})" >&2
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT

# The series: one for every kind in the results (each family Pass<Kind>, in the order the results
# list them), then the references: the range adapter over the cafe and the standard containers.
# A kind's series is titled by its words below, or by its benchmark's name when it has none, so a
# new kind is drawn without a change here.
declare -A words=(
  ["Pass<PancakehouseMenu>"]="pancake house: linked list, walked from its head at every step"
  ["Pass<CafeMenu>"]="cafe: array of 20, walked by index"
  ["Pass<DinerMenu>"]="diner: hash table of 20, scanned on from the last place handed out"
)
references=(
  "RangePass<CafeMenu>|cafe through itemsOf(): a range-for over the same iterator"
  "Walk<std::vector<MenuItem>>|std::vector, range-for (reference)"
  "Walk<std::list<MenuItem>>|std::list, range-for (reference)"
)
# Each kind's line style, in turn (beyond the last, from the first again), then the references'.
kind_styles=(
  'lc rgb "#c0392b" lw 2.5 pt 7 ps 0.7'
  'lc rgb "#2471a3" lw 2.5 pt 5 ps 0.7'
  'lc rgb "#7d3c98" lw 2.5 pt 9 ps 0.8'
  'lc rgb "#117a65" lw 2.5 pt 3 ps 0.8'
  'lc rgb "#d35400" lw 2.5 pt 15 ps 0.7'
)
reference_styles=(
  'lc rgb "#2471a3" lw 1.5 pt 4 ps 0.7 dt 2'
  'lc rgb "#1e8449" lw 2 pt 13 ps 0.7 dt 4'
  'lc rgb "#b9770e" lw 2 pt 11 ps 0.7 dt 4'
)
series=()
styles=()
while IFS= read -r family; do
  series+=("${family}|${words[${family}]:-${family}}")
  styles+=("${kind_styles[$(( ${#styles[@]} % ${#kind_styles[@]} ))]}")
done < <(jq -r '[.benchmarks[] | select(.run_type == "iteration") | .name | sub("/.*"; "")
                 | select(test("^Pass<"))] | reduce .[] as $f ([]; if index([$f]) then . else . + [$f] end)
                | .[]' "${input}")
[ ${#series[@]} -gt 0 ] || { echo "render-chart: no runs of any Pass<...> in ${input}" >&2; exit 1; }
series+=("${references[@]}")
styles+=("${reference_styles[@]}")

# One file per series, "items nanoseconds-per-pass" a line, from the plain runs of each pass.
for index in "${!series[@]}"; do
  family=${series[${index}]%%|*}
  jq -r --arg family "${family}" '
    def ns: if .time_unit == "ns" then 1 elif .time_unit == "us" then 1e3
            elif .time_unit == "ms" then 1e6 else 1e9 end;
    .benchmarks[]
    | select(.run_type == "iteration" and (.name | startswith($family + "/")))
    | [(.name | ltrimstr($family + "/") | tonumber), .cpu_time * ns] | @tsv' "${input}" |
    sort -n >"${work}/${index}.tsv"
  [ -s "${work}/${index}.tsv" ] || { echo "render-chart: no runs of ${family} in ${input}" >&2; exit 1; }
done

context=$(jq -r '.context | "\(.processor // "unknown processor"), \(.usable_processors // .num_cpus) of its \(.num_cpus) cores; \(.compiler // "unknown compiler"); \(.date[0:10])"' "${input}")

{
  cat <<GNUPLOT
set terminal svg size 1200,560 dynamic font "sans,13" background "white"
set output "${output}"
set logscale xy 2
set format x "%g"
set format y "%g"
set grid xtics ytics lc rgb "#dddddd"
set key top left reverse Left font "sans,11" spacing 1.1
set xlabel "items on the menu"
set xrange [1:1024]
set multiplot layout 1,2 title "What one listing pass costs, by how the menu stores its items\n{/*0.8 ${context//\"/\\\"}}"
GNUPLOT
  for index in "${!styles[@]}"; do
    echo "set style line $((index + 1)) ${styles[${index}]}"
  done
  cat <<GNUPLOT
set style line 99 lc rgb "#888888" lw 1.2 dt 2
set ylabel "nanoseconds per pass"
set format y "10^{%L}"
set logscale y 10
set yrange [0.3:1e7]
plot 1*x ls 99 title "slope n", 1*x**2 ls 99 dt 3 title "slope n²", \\
GNUPLOT
  for index in "${!series[@]}"; do
    printf '  "%s" using 1:2 with linespoints ls %d title "%s"' "${work}/${index}.tsv" $((index + 1)) "${series[${index}]#*|}"
    [ "${index}" -lt $((${#series[@]} - 1)) ] && printf ', \\\n' || printf '\n'
  done
  cat <<GNUPLOT
set ylabel "nanoseconds per item"
set yrange [0.1:1e5]
set key top left
plot 1 ls 99 title "pass of slope n", 1*x ls 99 dt 3 title "pass of slope n²", \\
GNUPLOT
  for index in "${!series[@]}"; do
    printf '  "%s" using 1:($2/$1) with linespoints ls %d notitle' "${work}/${index}.tsv" $((index + 1))
    [ "${index}" -lt $((${#series[@]} - 1)) ] && printf ', \\\n' || printf '\n'
  done
  echo "unset multiplot"
} >"${work}/chart.gp"
gnuplot "${work}/chart.gp"
echo "render-chart: wrote ${output}"
