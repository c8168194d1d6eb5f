#!/bin/sh
# Source coverage of the fuzz targets' committed corpora: builds every replay target with
# clang's -fprofile-instr-generate into build/coverage, replays each target's committed
# corpus (with --kept also the inputs a fuzzing run kept in build/fuzz/corpus/<target>), and
# prints the lines covered of each file of src/ as a Markdown table, with the total last.
# Run from the top of the repository: fuzz/coverage.sh [--kept] [TARGET...]
set -eu

kept=no
if [ "${1:-}" = "--kept" ]; then
    kept=yes
    shift
fi

build=build/coverage
# Absolute: the targets work in scratch folders of their own.
profiles=$(pwd)/$build/profiles
find_tool() {
    for candidate in "$1" "$1-14" "/usr/lib/llvm-14/bin/$1"; do
        if command -v "$candidate" >/dev/null 2>&1; then
            echo "$candidate"
            return
        fi
    done
    echo "fuzz/coverage.sh: $1 is missing; install clang and llvm" >&2
    exit 1
}
clang=$(find_tool clang++)
profdata=$(find_tool llvm-profdata)
cov=$(find_tool llvm-cov)

targets=${*:-$(sed -n 's/^marvo_fuzz_target(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt)}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$clang" \
    -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
    -DMARVO_BUILD_BENCH=OFF >/dev/null
replays=""
for t in $targets; do
    replays="$replays ${t}_replay"
done
# shellcheck disable=SC2086
cmake --build "$build" -j "${JOBS:-6}" --target marvo_data $replays >/dev/null

rm -rf "$profiles"
mkdir -p "$profiles"
objects=""
for t in $targets; do
    corpora="fuzz/corpus/$t"
    if [ $kept = yes ] && [ -d "build/fuzz/corpus/$t" ] && [ -n "$(ls -A "build/fuzz/corpus/$t")" ]; then
        corpora="$corpora build/fuzz/corpus/$t"
    fi
    # shellcheck disable=SC2086
    LLVM_PROFILE_FILE="$profiles/$t-%p.profraw" "$build/fuzz/${t}_replay" $corpora \
        >/dev/null 2>&1 || echo "fuzz/coverage.sh: $t stopped on an input" >&2
    objects="$objects -object $build/fuzz/${t}_replay"
done
"$profdata" merge -sparse "$profiles"/*.profraw -o "$build/fuzz.profdata"

# shellcheck disable=SC2086
"$cov" export -summary-only -instr-profile "$build/fuzz.profdata" $objects |
    python3 -c '
import json, os, sys
top = os.getcwd() + "/src/"
rows = []
for f in json.load(sys.stdin)["data"][0]["files"]:
    if not f["filename"].startswith(top):
        continue
    lines = f["summary"]["lines"]
    rows.append((f["filename"][len(top):], lines["covered"], lines["count"]))
rows.sort()
print("| file | lines | covered |")
print("|---|---|---|")
for name, covered, count in rows:
    print("| src/%s | %d | %.1f %% |" % (name, count, 100.0 * covered / count if count else 100.0))
covered = sum(r[1] for r in rows)
count = sum(r[2] for r in rows)
print("| all of src/ | %d | %.1f %% |" % (count, 100.0 * covered / count))
'
