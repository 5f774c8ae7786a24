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
# dpkg-shlibdeps fills in Depends from the libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
