# The Debian package, made by CPack's DEB generator from what `cmake --install` installs under
# /usr: dependencies computed from the binaries by dpkg-shlibdeps, plus the fonts the window maps
# its faces to. stage.cmake adds what Debian asks of an installed package (copyright, changelog,
# compressed manual pages, lintian overrides) to the staged tree and strips the programs before
# it is packed.
# tools/package.sh drives it; `cpack` in a configured build tree does the same with its flags.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marbelin)
set(CPACK_PACKAGE_VENDOR "The Marbelin developers")
set(CPACK_PACKAGE_CONTACT "The Marbelin developers <marbelin@marbelin.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # marbelin_<version>-<release>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Both faces draw Hebrew, DejaVu Sans Arabic; Noto CJK draws Chinese, Japanese and Korean.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-noto-cjk")
# Qt's Wayland platform: without it Qt aborts in a Wayland session that has no X server, and
# with it the program runs as a native Wayland client.
# Qt's own catalogues: the texts of Qt's dialogs (the open dialog's "Look in:", "Open",
# "Cancel") in the user's language; the program's own texts ship with it (po/).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill yourself on the questions and answers of a quiz file")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Marbelin asks the questions of a quiz file one at a time and checks every
typed answer exactly against the stored one. A quiz is plain text, one
question a line, the answer first and the question after a colon.
.
It drills in file order, at random or by question number, keeps the score,
lets a wrong verdict be counted as right, lists the wrong answers and drills
them again. It writes nothing.
.
The package also holds marbelin-check, which shows how a quiz file will be
drilled and warns about mistakes an editor does not show, and sample
quizzes.")

# Read by stage.cmake (CPack passes every CPACK_ variable on to it).
set(CPACK_MARBELIN_DEBIAN_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_MARBELIN_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_MARBELIN_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/stage.cmake)

include(CPack)
