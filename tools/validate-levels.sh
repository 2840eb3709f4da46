#!/bin/sh
# The validation run: the built-in driver plays all fifty levels through the real binary (the
# EveryLevel tests), two at a time, and a table gives each level's time and, for the timed
# levels, its limit and the margin left. Usage: tools/validate-levels.sh [BUILD_DIR]
set -eu
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s.%N)
for shard in 0 1; do
    GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=$shard "$build/tests/mudhaul_tests" --gtest_filter='Levels/EveryLevel.*' \
        --gtest_output="xml:$out/run$shard.xml" >"$out/log$shard" 2>&1 &
    eval "pid$shard=\$!"
done
failed=0
wait "$pid0" || failed=1
wait "$pid1" || failed=1
[ "$failed" = 0 ] || { cat "$out"/log*; echo "validation run failed"; exit 1; }
end=$(date +%s.%N)
python3 - "$out/run0.xml" "$out/run1.xml" <<'PY'
import re, sys, xml.etree.ElementTree as ET
print(f"{'level':<16}{'seconds':>9}{'limit':>7}{'margin':>8}")
cases = [case for path in sys.argv[1:] for case in ET.parse(path).iter('testcase')]
order = lambda case: (re.sub(r'\d+$', '', case.get('name')), int(re.search(r'\d+$', case.get('name')).group()))
modes = ['Cargo', 'TimedCargo', 'Parking', 'TimedParking', 'Stunt']
cases.sort(key=lambda case: (modes.index(order(case)[0].split('/')[-1]), order(case)[1]))
for case in cases:
    props = {p.get('name'): p.get('value') for p in case.iter('property')}
    props.update({k: v for k, v in case.attrib.items() if k in ('seconds', 'limit_seconds')})
    name = case.get('name').split('/')[-1]
    if 'seconds' not in props:
        print(f"{name:<16}{'skipped':>9}")
        continue
    seconds = float(props['seconds'])
    line = f"{name:<16}{seconds:9.1f}"
    if 'limit_seconds' in props:
        limit = float(props['limit_seconds'])
        line += f"{limit:7.0f}{100 * (limit - seconds) / limit:7.0f}%"
    print(line)
PY
echo "wall time: $(echo "$end - $start" | bc) s"
