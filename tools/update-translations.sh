#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts of the Qt side (every
# tr(), QT_TR_NOOP and QT_TRANSLATE_NOOP, the catalogue of the Qt-free code's
# texts included). Usage: update-translations.sh [SOURCE_DIR] [TS_FILE...];
# with no TS_FILE it updates every shipped one in place.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shift || true
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
cd "$root"
. "$root/tools/lib/translation-sources.sh"
mapfile -t sources < <(qt_sources)
if [ $# -eq 0 ]; then set -- translations/zembrilote_*.ts; fi
"$lupdate" -silent -locations none -no-obsolete -I "$root" "${sources[@]}" -ts "$@"
