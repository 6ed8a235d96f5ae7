#!/bin/sh
# Checks the forge's workflow files (.github/workflows/) against the schema of GitHub's workflow
# files with action-validator, installed beside this script by "sh setup.sh test" at the version
# package-lock.json pins: each workflow must pass, and each broken one of broken/, each with a
# fault a hand may make, must fail, so that a validator which passes anything fails here too.
# usage: sh tests/workflows/check-workflows.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
validator="$here/node_modules/.bin/action-validator"
[ -x "$validator" ] || {
    echo "check-workflows.sh: no $validator; install it with: npm ci --prefix tests/workflows" >&2
    exit 1
}
passes=0
failures=0
pass() { echo "ok: $*"; passes=$((passes + 1)); }
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

set -- "$here"/../../.github/workflows/*.yml
[ -f "$1" ] || fail "no workflow file in .github/workflows"
for workflow in "$@"; do
    [ -f "$workflow" ] || continue
    name=.github/workflows/$(basename "$workflow")
    if "$validator" "$workflow"; then pass "$name is a valid workflow"; else fail "$name is not a valid workflow"; fi
done
for workflow in "$here"/broken/*.yml; do
    name=tests/workflows/broken/$(basename "$workflow")
    if "$validator" "$workflow" >/dev/null 2>&1; then fail "$name passes, broken as it is"
    else pass "$name is rejected: $(sed -n '1s/^# //p' "$workflow")"; fi
done
echo "workflows: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
