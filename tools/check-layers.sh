#!/usr/bin/env bash
# Which folders each folder's code may include, bottom to top. A header-only
# include upwards never shows at link time, so this reads the includes
# themselves. Usage: check-layers.sh [SOURCE_DIR]; exit 1 on any stray include.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A allowed=(
  # World gathers the play state, so its header names the parts' own types.
  [world]="world playfield solutions"
  [playfield]="playfield world"
  [solutions]="solutions playfield world"
  [rules]="rules solutions playfield world"
  [rewind]="rewind rules solutions playfield world"
  [scores]="scores solutions playfield world"
  [assets]="assets"
  [display]="display playfield assets world"
  [sound]="sound playfield assets world"
  [editor]="editor rules solutions playfield world"
  [shell]="shell solver rewind rules scores sound solutions playfield world"
  [solver]="solver rules solutions playfield world"
  [tools]="tools solver rewind rules solutions playfield world display assets"
)

status=0
for folder in "${!allowed[@]}"; do
  # The Qt parts (<folder>/qt) sit above every Qt-free folder and are left out.
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$line: $folder may not include $target/"; status=1 ;;
    esac
  done < <(grep -rnE '^#include "[a-z]+/' --include='*.h' --include='*.cpp' "$folder" | grep -v "^$folder/\([a-z]*/\)\?qt/" || true)
done
# Qt stays in the Qt parts: no Qt header and no Qt part below them.
while IFS= read -r line; do
  echo "$line: Qt-free code may not include Qt"; status=1
done < <(grep -rnE '^#include (<Q|"[a-z]+/qt/)' --include='*.h' --include='*.cpp' "${!allowed[@]}" | grep -v '/qt/[^:]*:' || true)
exit $status
