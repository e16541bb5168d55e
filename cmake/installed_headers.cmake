# The installed copy of <decreal/host_link.hpp> and of the machine headers it builds on.
#
# In the source tree the machine headers live in platform/ and include each other as
# "platform/NAME", found from the project root. A consumer has only <prefix>/include on its path,
# so they are installed as <decreal/internal/platform/NAME> and every such include in the copies
# is written that way. The set is what <decreal/host_link.hpp> reaches, followed include by
# include, so a new one is picked up without a list to keep.
function(decreal_stage_installed_headers stage_dir)
  set(pending include/decreal/host_link.hpp)
  set(done "")
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST done)
      continue()
    endif()
    list(APPEND done ${header})
    set(source ${PROJECT_SOURCE_DIR}/${header})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "^#include \"(platform/[a-z_]+\\.hpp)\"$")
        message(FATAL_ERROR "decreal: ${header} includes other than platform headers: ${line}")
      endif()
      list(APPEND pending ${CMAKE_MATCH_1})
    endforeach()
    file(READ ${source} text)
    string(REGEX REPLACE "#include \"platform/([a-z_]+\\.hpp)\"" "#include <decreal/internal/platform/\\1>" text "${text}")
    if(header MATCHES "^platform/")
      set(target ${stage_dir}/decreal/internal/${header})
      set(text "// Internal to decreal: installed for <decreal/host_link.hpp>; include that instead.\n${text}")
    else()
      string(REGEX REPLACE "^include/" "" target ${header})
      set(target ${stage_dir}/${target})
    endif()
    # Written only when it changed, so that a reconfigure does not touch what is up to date.
    file(WRITE ${target}.new "${text}")
    file(COPY_FILE ${target}.new ${target} ONLY_IF_DIFFERENT)
    file(REMOVE ${target}.new)
  endwhile()
endfunction()
