#!/usr/bin/env bash
# scripts/linux-install with PREFIX: a prefix the user cannot write to is refused with a message
# that names it and the form that works, before anything is written; a writable one installs and
# uninstalls. Runs as an unprivileged user when started as root (root may write anywhere).
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/scripts"
cp "$source_dir/scripts/linux-install" "$work/scripts/"

# A bundle with the parts the script reads.
id=dev.tervala.client.prefixtest
bundle="$work/Tervala.app"
mkdir -p "$bundle/Contents/MacOS" "$bundle/Contents/Resources"
printf '#!/bin/sh\n' >"$bundle/Contents/MacOS/Tervala"
chmod 755 "$bundle/Contents/MacOS/Tervala"
printf '<plist><dict>\n<key>CFBundleIdentifier</key>\n<string>%s</string>\n</dict></plist>\n' "$id" \
  >"$bundle/Contents/Info.plist"
touch "$bundle/Contents/Resources/$id.svg" "$bundle/Contents/Resources/$id.png"

mkdir -p "$work/locked" "$work/open"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  chown 65534:65534 "$work/open"
else
  chmod 555 "$work/locked"
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# command, prefix, expected status, text expected in the standard error ("" for none)
while IFS='|' read -r command prefix expected text; do
  set +e
  err=$(cd "$work" && env PREFIX="$prefix" "${as_user[@]}" scripts/linux-install $command 2>&1 >/dev/null)
  status=$?
  set -e
  [[ $status -eq $expected ]] || fail "$command PREFIX=$prefix: status $status, expected $expected ($err)"
  [[ -z "$text" || "$err" == *"$text"* ]] || fail "$command PREFIX=$prefix: '$err' lacks '$text'"
done <<CASES
install $bundle|$work/locked|1|cannot write to $work/locked/share (PREFIX=$work/locked)
install $bundle|$work/locked|1|sudo make install PREFIX=$work/locked
install $bundle|$work/locked/deeper/still|1|cannot write to $work/locked/deeper/still/share
uninstall|$work/locked|1|sudo make uninstall PREFIX=$work/locked
install $bundle|$work/open|0|
uninstall|$work/open|0|
CASES

# Nothing was written under the refused prefix.
[[ -z "$(ls -A "$work/locked")" ]] || fail "the refused prefix was written to: $(ls -A "$work/locked")"
# The writable one got its entry and lost it again.
[[ ! -e "$work/open/share/applications/$id.desktop" ]] || fail "uninstall left the desktop entry"

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "linux-install PREFIX checks passed"
