# The library's side of the host link that both targets compile, the stand-ins' library and
# DECREAL.EXE: the function table, host services and argument transfer, dispatch, the adapters
# and the entry point. Relative to host/.
set(DECREAL_HOST_LINK_SOURCES
  function_table.cpp
  host_services.cpp
  dispatch.cpp
  adapters.cpp
  entry_point.cpp
)
