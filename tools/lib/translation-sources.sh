# The sources whose texts the translations carry, for tools/update-translations.sh
# and tools/check-translations.sh (sourced, from the source folder): the Qt
# parts (<folder>/qt), the program and the menu table (shell/menu_items.h, whose
# captions the window translates), tests left out. Outside a git checkout,
# every such file under the source folder.
qt_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- '*/qt/*.cpp' '*/qt/*.h' 'app/*.cpp' shell/menu_items.h
  else
    find . -path ./build\* -prune -o \( -path '*/qt/*.cpp' -o -path '*/qt/*.h' -o -path './app/*.cpp' -o -path ./shell/menu_items.h \) -print | sed 's|^\./||'
  fi | grep -v '^tests/' | sort
}
