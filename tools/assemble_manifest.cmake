# Joins the generators' parts into the art set's manifest.
#   cmake -DPARTS_DIR=DIR -DOUT=FILE -P assemble_manifest.cmake
# Written under a temporary name and renamed, so the manifest is never half one.
set(text "# The art set: every file the game reads. The program checks them at start.\n")
string(APPEND text "# picture NAME WIDTH HEIGHT | sound NAME | particles NAME | font NAME\n")
foreach(part pictures.txt sounds.txt copied.txt)
  if(NOT EXISTS ${PARTS_DIR}/${part})
    message(FATAL_ERROR "manifest part ${PARTS_DIR}/${part} is missing")
  endif()
  file(READ ${PARTS_DIR}/${part} body)
  string(APPEND text "${body}")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})
