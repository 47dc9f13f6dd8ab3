# The compile and link flags Debian builds its packages with, from
# dpkg-buildflags with every hardening feature on: fortified libc calls, the
# stack protector, a read-only GOT resolved at start (-z relro -z now),
# format-string errors, and the source folder mapped away so the programs
# hold no build path. The game, the tools and the tests are built this way,
# so what CI tests is what the package ships. Sanitizer and fuzzing builds
# bring their own instrumentation and go without.
option(ZEMBRILOTE_DEBIAN_FLAGS "Build with Debian's hardened flags (dpkg-buildflags)" ON)

if(ZEMBRILOTE_DEBIAN_FLAGS AND NOT ZEMBRILOTE_SANITIZE AND NOT ZEMBRILOTE_FUZZ)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    set(zem_debian_flags)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed; configure with -DZEMBRILOTE_DEBIAN_FLAGS=OFF")
      endif()
      set(zem_debian_${kind} "${flags}")
    endforeach()
    # Added in front of the build type's own flags, which come later on the
    # command line and so keep their say over the optimisation level.
    string(PREPEND CMAKE_CXX_FLAGS "${zem_debian_CPPFLAGS} ${zem_debian_CXXFLAGS} ")
    string(PREPEND CMAKE_EXE_LINKER_FLAGS "${zem_debian_LDFLAGS} ")
    string(PREPEND CMAKE_SHARED_LINKER_FLAGS "${zem_debian_LDFLAGS} ")
    message(STATUS "Debian build flags: ${zem_debian_CPPFLAGS} ${zem_debian_CXXFLAGS} | ${zem_debian_LDFLAGS}")
  else()
    message(STATUS "dpkg-buildflags not found: built without Debian's hardened flags")
  endif()
endif()
