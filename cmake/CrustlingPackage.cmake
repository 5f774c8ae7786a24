# The Debian package, made by `cpack -G DEB` (scripts/package.sh configures the tree for it).
# The package's fields come from packaging/CMakeLists.txt's settings (home page, maintainer).

set(CPACK_PACKAGE_NAME crustling)
set(CPACK_PACKAGE_VENDOR "Crustling developers")
set(CPACK_PACKAGE_CONTACT "${CRUSTLING_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pizza-cooking game for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "A touch game for young children about making one pizza from start to
finish, in seven short levels: gathering the ingredients, mixing the dough,
rolling the base and brushing on the sauces, cutting the toppings,
decorating the pizza, baking it and eating it. Played with a mouse or a
finger.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CRUSTLING_HOMEPAGE}")
# dpkg-shlibdeps adds to Depends the libraries the program links; the art set's font is a
# link into fonts-comfortaa.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-comfortaa)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The example config, installed beside the docs, is the package's /etc/crustling.conf:
# a conffile, the administrator's once installed.
file(WRITE ${CMAKE_BINARY_DIR}/debian-control/conffiles "/etc/crustling.conf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian-control/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CrustlingPackageFiles.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
