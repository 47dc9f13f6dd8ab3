#!/usr/bin/env bash
# The layers, read from the build files: a folder's Qt-free code may include
# only its own folder and the folders its libraries link, directly or
# through others (each CMakeLists.txt names what its library uses), and the
# links may not come back round to a folder. A header-only include upwards
# never shows at link time, so this reads the includes themselves. Nothing
# Qt-free includes Qt or a Qt part. The README's layout table must name each
# folder's direct links. Usage: check-layers.sh [-v] [SOURCE_DIR]; -v prints
# what each folder may include; exit 1 on any stray include, loop or table.
set -euo pipefail
verbose=
root="$(dirname "$0")/.."
for arg in "$@"; do
  if [ "$arg" = -v ]; then verbose=-v; else root=$arg; fi
done
cd "$root"

folders=(base playfield world solutions rules rewind scores assets display sound editor shell solver tools)

# Targets defined in each folder's build files (its subfolders included),
# and what each Qt-free target links.
declare -A folderOf=() links=()
for folder in "${folders[@]}"; do
  while IFS= read -r file; do
    text=$(tr '\n' ' ' <"$file")
    while read -r target; do
      [ -n "$target" ] && folderOf[$target]=$folder
    done < <(grep -oE 'add_(library|executable)\( *[A-Za-z0-9_-]+' <<<"$text" | sed -E 's/.*\( *//')
    while read -r call; do
      set -- $call
      target=$1; shift
      case $target in *_qt) continue ;; esac
      links[$target]="${links[$target]:-} $*"
    done < <(grep -oE 'target_link_libraries\([^)]*\)' <<<"$text" | sed -E 's/target_link_libraries\(//; s/\)$//')
  done < <(find "$folder" -name CMakeLists.txt -not -path '*/qt/*')
done

# Folder edges: a target of folder F links a folder's library or target.
declare -A uses=()
for target in "${!links[@]}"; do
  from=${folderOf[$target]:-}
  [ -n "$from" ] || continue
  for dep in ${links[$target]}; do
    to=${folderOf[$dep]:-}
    [ -n "$to" ] && [ "$to" != "$from" ] && uses[$from]="${uses[$from]:-} $to"
  done
done

status=0
declare -A allowed=()
for folder in "${folders[@]}"; do
  # Everything reachable from the folder's own links.
  reached=" "
  todo=(${uses[$folder]:-})
  while [ ${#todo[@]} -gt 0 ]; do
    next=${todo[0]}; todo=("${todo[@]:1}")
    case "$reached" in *" $next "*) continue ;; esac
    reached="$reached$next "
    todo+=(${uses[$next]:-})
  done
  case "$reached" in
    *" $folder "*) echo "$folder/: its links come back round to it:$reached"; status=1 ;;
  esac
  allowed[$folder]="$folder$reached"
  [ "$verbose" = -v ] && echo "$folder may include: ${allowed[$folder]}"
done

# The README's layout table says what each folder uses: its direct links.
while IFS='|' read -r _ name _ said _; do
  folder=$(sed -E 's/[ `]//g; s|/$||' <<<"$name")
  case " ${folders[*]} " in *" $folder "*) ;; *) continue ;; esac
  want=$(tr ',' '\n' <<<"$said" | tr -d ' ' | { grep -v '^$' || true; } | sort -u | tr '\n' ' ')
  have=$(tr ' ' '\n' <<<"${uses[$folder]:-}" | { grep -v '^$' || true; } | sort -u | tr '\n' ' ')
  if [ "$want" != "$have" ]; then
    echo "README.md: the layout table says $folder/ uses '${want% }', its build files link '${have% }'"; status=1
  fi
done < <(grep -E '^\| `[a-z]+/` \|' README.md)

for folder in "${folders[@]}"; do
  # The Qt parts (<folder>/qt) sit above every Qt-free folder and are left out.
  while IFS= read -r line; do
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$line: $folder may not include $target/ (its library does not link it)"; status=1 ;;
    esac
  done < <(grep -rnE '^#include "[a-z]+/' --include='*.h' --include='*.cpp' "$folder" | grep -v "^$folder/\([a-z]*/\)\?qt/" || true)
done
# Qt stays in the Qt parts: no Qt header and no Qt part below them.
while IFS= read -r line; do
  echo "$line: Qt-free code may not include Qt"; status=1
done < <(grep -rnE '^#include (<Q|"[a-z]+/qt/)' --include='*.h' --include='*.cpp' "${folders[@]}" | grep -v '/qt/[^:]*:' || true)
exit $status
