# Writes the build's version (scripts/version.sh) into a header, at every build, touching the
# header only when the version changed so that an unchanged tree rebuilds nothing.
#   cmake -DSOURCE=<tree> -DOUT=<header> -P build_version.cmake
execute_process(COMMAND bash ${SOURCE}/scripts/version.sh OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR version STREQUAL "")
  set(version "unknown")
endif()
set(text "// Written by cmake/build_version.cmake; not in the trace, which must not change from commit to commit.\n#pragma once\n#define SKY_BUILD_VERSION \"${version}\"\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
