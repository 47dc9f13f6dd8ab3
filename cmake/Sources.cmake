# Source files are picked up by folder so that adding a file needs no list edit.
# Convention: <subsystem>/*.cpp belongs to the Qt-free engine (display/*.cpp to
# the Qt-free display library); <subsystem>/qt/*.cpp is Qt code for the game.
set(ZEMBRILOTE_ENGINE_FOLDERS playfield rules solutions scores shell sound editor assets)

function(zembrilote_glob out)
  set(result)
  foreach(pattern IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
    list(APPEND result ${found})
  endforeach()
  list(SORT result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()
