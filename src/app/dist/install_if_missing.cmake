# Copies SOURCE to TARGET only when TARGET does not exist: the user's own
# settings are never replaced by the defaults.
if(NOT EXISTS "${TARGET}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
