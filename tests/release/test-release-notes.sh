#!/bin/sh
# packaging/release/release-notes.sh on the changelog beside this script: each version's notes are
# its section, whole, up to the next version's heading and no further, and a version with no
# section, or with two, fails and prints nothing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
notes="$here/../../packaging/release/release-notes.sh"
changelog="$here/changelog.md"
passes=0
failures=0
check() {
    if eval "$2"; then echo "ok: $1"; passes=$((passes + 1))
    else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
notes_of() { sh "$notes" "$1" "$changelog"; }
fails() { ! out=$(notes_of "$1" 2>/dev/null) && [ -z "$out" ]; }

newest='## 1.0.0 (2027-01-04)

### English

- The newest version.

```
## 9.9.9 (a heading in fenced code starts no section)
```'
check "the newest version's section, a heading in fenced code and all" '[ "$(notes_of 1.0.0)" = "$newest" ]'
check "a version whose name starts another's gets its own section, without the blank lines that end it" \
    '[ "$(notes_of 1.0)" = "## 1.0 (2026-12-20)

- A version whose name starts the next one'"'"'s." ]'
check "a version with no section fails" 'fails 1.0.1'
check "a heading inside fenced code is no version" 'fails 9.9.9'
check "a version with two sections fails" 'fails 0.1.0'
echo "release notes: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
