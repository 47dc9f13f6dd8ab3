# Plays the stored solution of every shipped room: each room must carry one
# and be solved by it, and room 17's, the demo at the start of every game,
# must run 30 to 90 seconds at the normal 50 ms per step.
# Run as: cmake -DTOOL=zembrilote-rooms -DROOMS=ROOMS.DAT -P verify_rooms.cmake
execute_process(COMMAND ${TOOL} list ${ROOMS} OUTPUT_VARIABLE listing RESULT_VARIABLE list_rc)
if(NOT list_rc EQUAL 0)
  message(FATAL_ERROR "list failed:\n${listing}")
endif()
string(REGEX MATCHALL "[^\n]+" rooms "${listing}")
list(LENGTH rooms room_count)
if(room_count LESS 40)
  message(FATAL_ERROR "only ${room_count} rooms in ${ROOMS}")
endif()

execute_process(COMMAND ${TOOL} verify ${ROOMS} OUTPUT_VARIABLE report RESULT_VARIABLE verify_rc)
message("${report}")
if(NOT verify_rc EQUAL 0)
  message(FATAL_ERROR "a stored solution does not solve its room")
endif()
string(REGEX MATCHALL "solved in [0-9]+ steps" solved "${report}")
list(LENGTH solved solved_count)
if(NOT solved_count EQUAL room_count)
  message(FATAL_ERROR "${solved_count} of ${room_count} rooms are solved by a stored solution")
endif()

string(REGEX MATCH "room 17 [^\n]*solved in ([0-9]+) steps" demo "${report}")
if(NOT demo OR CMAKE_MATCH_1 LESS 600 OR CMAKE_MATCH_1 GREATER 1800)
  message(FATAL_ERROR "the demo (room 17) must take 600 to 1800 steps: ${demo}")
endif()
