# A static library only pulls in the objects a program asks for, so a call
# into a layer the library does not name can go unnoticed while another part
# of the program happens to pull that layer in. The link check links the
# whole library (every object) against what it names and nothing else: a
# call upwards fails the build there.
function(zembrilote_link_check lib)
  add_executable(${lib}_link_check ${PROJECT_SOURCE_DIR}/cmake/link_check_main.cpp)
  target_link_libraries(${lib}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  set_target_properties(${lib}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/link-checks)
endfunction()
