# Run by CPack after staging, before packing, on the files as the package holds them
# (under /usr): the example config moves from the docs to /etc/crustling.conf, and the
# font's link into fonts-comfortaa becomes relative, as Debian wants within /usr.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(file share/doc/crustling/crustling.conf share/crustling/assets/timerfont.ttf)
  if(NOT IS_SYMLINK "${staged}/usr/${file}" AND NOT EXISTS "${staged}/usr/${file}")
    message(FATAL_ERROR "The package has no /usr/${file} (staged in ${staged})")
  endif()
endforeach()
file(MAKE_DIRECTORY "${staged}/etc")
file(RENAME "${staged}/usr/share/doc/crustling/crustling.conf" "${staged}/etc/crustling.conf")

set(font "${staged}/usr/share/crustling/assets/timerfont.ttf")
file(READ_SYMLINK "${font}" target)
file(RELATIVE_PATH relative /usr/share/crustling/assets "${target}")
file(REMOVE "${font}")
file(CREATE_LINK "${relative}" "${font}" SYMBOLIC)
