# SPDX-FileCopyrightText: 2026 Hutchbook developers
# SPDX-License-Identifier: MIT

# The Debian package, made by ./scripts/package: cpack in a build tree
# configured with HUTCH_FARM_IN_USER_DATA on and the prefix /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hutchbook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hutchbook developers")
set(CPACK_PACKAGE_CONTACT "${HUTCH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "records of a rabbit farm (Russian interface)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Hutchbook keeps the books of a rabbit farm: the herd with pedigrees and\n"
    "cages, matings with a kinship check, kindlings, fostering and weaning,\n"
    "young stock, weighings and vaccinations with reminders, write-offs, a work\n"
    "plan, feed, income and expenses.  One farmer, one computer, one Firebird\n"
    "database file opened through the embedded engine.  The interface is in\n"
    "Russian.")
set(CPACK_PACKAGE_FILE_NAME "hutchbook_${PROJECT_VERSION}_amd64")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HUTCH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HUTCH_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the executable links come from dpkg-shlibdeps; what it loads
# at run time without linking it is named here, once.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-ibase, firebird3.0-server-core, qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")

include(CPack)
