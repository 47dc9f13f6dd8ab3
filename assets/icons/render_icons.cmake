# cmake -DRSVG_CONVERT=... -DSVG=icon.svg -DOUT=prefix -DSIZES=16,32 -P render_icons.cmake
# writes prefix-16.png, prefix-32.png, ... from the SVG.
string(REPLACE "," ";" sizes "${SIZES}")
foreach(size IN LISTS sizes)
  execute_process(
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${OUT}-${size}.png ${SVG}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not draw ${SVG} at ${size} px")
  endif()
endforeach()
