# Compiles one catalogue: cmake -DPO=fr.po -DMO=.../crustling.mo -P compile_po.cmake
# msgfmt -c checks the header, the plural forms and that every format keeps its
# arguments; any problem stops the build. Written beside MO, then renamed.
if(NOT PO OR NOT MO)
  message(FATAL_ERROR "compile_po.cmake needs -DPO=FILE and -DMO=FILE")
endif()
find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt (Debian's gettext) is missing")
endif()
get_filename_component(dir "${MO}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${MSGFMT}" -c -o "${MO}.tmp" "${PO}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE "${MO}.tmp")
  message(FATAL_ERROR "${PO} is broken:\n${err}")
endif()
file(RENAME "${MO}.tmp" "${MO}")
