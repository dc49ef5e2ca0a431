#!/usr/bin/env bash
# scripts/release with a throw-away key: it refuses what it must, and otherwise writes an
# archive and a manifest that its own check installed from a loopback mirror.
set -euo pipefail
repo=$1
tools="$repo/build/cmake/desktop/tools"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0
check() { # check NAME COMMAND...: counts a passing or failing check
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name" >&2; fi
}
refuses() { # refuses TEXT ARGS...: the script exits 1 saying TEXT
  local text=$1
  shift
  local out status=0
  out=$("$repo/scripts/release" "$@" 2>&1) || status=$?
  [[ $status == 1 && "$out" == *"$text"* ]] || { echo "$out" >&2; return 1; }
}

"$tools/tervala-release" keygen "$tmp/trial.key" >/dev/null
check "no key" refuses "no key file" --out "$tmp/none"
check "an unreadable key" refuses "cannot read the key file" --key "$tmp/missing.key" --out "$tmp/none"
check "a key other than the build's" refuses "not this build's update public key" --key "$tmp/trial.key" --out "$tmp/none"
cp "$tmp/trial.key" "$repo/build/trial-inside.key"
check "a key inside the source tree" refuses "inside the source tree" --key "$repo/build/trial-inside.key" --any-key --out "$tmp/none"
rm -f "$repo/build/trial-inside.key"
check "nothing written when refused" test ! -e "$tmp/none"

out="$tmp/out"
log=$("$repo/scripts/release" --key "$tmp/trial.key" --any-key --notes "Trial" --out "$out" 2>&1) ||
  { echo "$log" >&2; echo "0 passed, 1 failed"; exit 1; }
version=$(tr -d '[:space:]' <"$repo/VERSION")
target=$(sed -n 's/^TERVALA_TARGET:[A-Z]*=//p' "$repo/build/cmake/CMakeCache.txt")
archive="$out/tervala-$version-$target.tar.gz"
manifest="$out/update-$target.json"
check "the check ran" grep -q "checked by installing it from a loopback mirror" <<<"$log"
check "the archive is there" test -s "$archive"
check "Tervala.app is its only top-level entry" test "$(tar -tzf "$archive" | cut -d/ -f1 | sort -u)" = "Tervala.app"
check "the manifest names the archive" node -e '
  const [file, size, version, target] = process.argv.slice(1);
  const m = JSON.parse(require("node:fs").readFileSync(file, "utf8"));
  const ok = m.version === version && m.notes === "Trial" && m.size === Number(size) &&
    m.url.endsWith("/clients/tervala-" + version + "-" + target + ".tar.gz") && typeof m.signature === "string";
  process.exit(ok ? 0 : 1);
' "$manifest" "$(stat -c %s "$archive")" "$version" "$target"
check "the private key is nowhere in the output" bash -c '! grep -rqF "$(cat "$1")" "$2"' _ "$tmp/trial.key" "$out"
echo "$passed passed, $failed failed"
((failed == 0))
