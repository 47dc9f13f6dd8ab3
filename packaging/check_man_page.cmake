# cmake -DGROFF=groff -DPAGE=page.6 -P check_man_page.cmake: the page formats
# with every groff warning on and none given.
execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
  RESULT_VARIABLE failed ERROR_VARIABLE warnings)
if(failed OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}:\n${warnings}")
endif()
