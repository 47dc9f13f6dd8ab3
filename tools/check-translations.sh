#!/usr/bin/env bash
# Fails when a shipped translation is behind the sources: lupdate is run
# against the Qt side into scratch copies of translations/*.ts, and any
# entry left unfinished (a new or changed text), vanished or obsolete (a
# text gone from the sources) fails the check. Each shipped language also
# needs its help file, with the same anchors and key-table rows as the
# source help, made from the source help as it is now: its first line names
# the source's SHA-256 ("<!-- translated from zembrilotehelp.hlp, sha256 H -->"),
# so any edit of the source help asks for its translations to follow.
# Usage: check-translations.sh [SOURCE_DIR]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$root"

. "$root/tools/lib/translation-sources.sh"
mapfile -t sources < <(qt_sources)
help=shell/qt/zembrilotehelp.hlp
anchors() { grep -o '<a name="[^"]*"' "$1" | sort; }
rows() { grep -o '<tr>' "$1" | wc -l; }
source_hash=$(sha256sum "$help" | cut -c1-64)

status=0
shopt -s nullglob
shipped=(translations/zembrilote_*.ts)
[ ${#shipped[@]} -gt 0 ] || { echo "no translations/zembrilote_*.ts"; exit 1; }
for ts in "${shipped[@]}"; do
  lang=${ts#translations/zembrilote_}; lang=${lang%.ts}
  copy="$scratch/$(basename "$ts")"
  cp "$ts" "$copy"
  # Obsolete entries are kept here, so a text gone from the sources shows.
  "$lupdate" -silent -locations none -I "$root" "${sources[@]}" -ts "$copy"
  unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
  gone=$(grep -cE 'type="(vanished|obsolete)"' "$copy" || true)
  if [ "$unfinished" -gt 0 ] || [ "$gone" -gt 0 ]; then
    echo "$ts: $unfinished unfinished or new, $gone no longer in the sources (run tools/update-translations.sh and translate):"
    grep -B3 -E 'type="(unfinished|vanished|obsolete)"' "$copy" | grep '<source>' | sed 's/^ */  /'
    status=1
  elif ! cmp -s "$ts" "$copy"; then
    echo "$ts: not as lupdate writes it (run tools/update-translations.sh)"
    diff "$ts" "$copy" | head -20
    status=1
  fi
  translated="shell/qt/zembrilotehelp_$lang.hlp"
  if [ ! -f "$translated" ]; then
    echo "$translated: missing (every shipped language has its help)"
    status=1
  elif ! head -1 "$translated" | grep -qF "sha256 $source_hash "; then
    echo "$translated: made from another version of $help (see git log -p $help);"
    echo "  translate the change, then set its first line to: <!-- translated from $(basename "$help"), sha256 $source_hash -->"
    status=1
  elif [ "$(anchors "$help")" != "$(anchors "$translated")" ] || [ "$(rows "$help")" != "$(rows "$translated")" ]; then
    echo "$translated: its sections or key rows differ from $help (translate what changed there)"
    diff <(anchors "$help") <(anchors "$translated") || true
    status=1
  fi
done
[ $status -eq 0 ] && echo "translations complete: ${shipped[*]}"
exit $status
