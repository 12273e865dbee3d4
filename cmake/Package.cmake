# The Debian package (./qorin package, CPack's DEB generator): the programs in /usr/lib/qorin,
# their pictures in /usr/share/qorin/{en,ru}, launchers qorin1 .. qorin6 on the PATH, a desktop
# entry and the generator's icons per program, and the AppStream metadata with the runner's
# screenshot. Included from the top CMakeLists.txt after the programs are defined.
# The sanitizer build is for the tests alone: it packs nothing.
if(QORIN_SANITIZE)
  return()
endif()
set(QORIN_PACKAGE_PREFIX /usr)
set(QORIN_LIB_DIR ${QORIN_PACKAGE_PREFIX}/lib/qorin)
set(QORIN_SHARE_DIR ${QORIN_PACKAGE_PREFIX}/share/qorin)
set(QORIN_WEB_URL "https://qorin.example.org" CACHE STRING
    "the project's web address; the AppStream screenshot is published under it as screenshots/qorin3.png")
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_BINARY_DIR}/packaging)
set(picturesDir ${CMAKE_BINARY_DIR}/pictures)

install(TARGETS ${QORIN_PROGRAMS} RUNTIME DESTINATION lib/qorin)
install(DIRECTORY ${picturesDir}/en ${picturesDir}/ru DESTINATION share/qorin)

# The launcher, and qorin1 .. qorin6 as links to it: the name it is called by gives the program.
configure_file(${packaging}/qorin-launch ${staged}/qorin-launch @ONLY)
install(PROGRAMS ${staged}/qorin-launch DESTINATION lib/qorin)

# The menu entries, from the table of titles.
file(STRINGS ${packaging}/titles.txt titleLines ENCODING UTF-8 REGEX "^Qorin[1-6]\\|")
set(QORIN_LAUNCHABLES "")
foreach(line ${titleLines})
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 program)
  if(NOT program IN_LIST QORIN_PROGRAMS)
    continue()
  endif()
  list(GET fields 1 nameEn)
  list(GET fields 2 nameRu)
  list(GET fields 3 commentEn)
  list(GET fields 4 commentRu)
  string(TOLOWER ${program} command)
  file(CREATE_LINK ../lib/qorin/qorin-launch ${staged}/${command} SYMBOLIC)
  install(FILES ${staged}/${command} DESTINATION bin)
  file(WRITE ${staged}/org.qorin.${program}.desktop
"[Desktop Entry]
Type=Application
Name=${nameEn}
Name[ru]=${nameRu}
Comment=${commentEn}
Comment[ru]=${commentRu}
Keywords=${program};physics;waves;
Keywords[ru]=${program};физика;волны;
Exec=${command}
Icon=org.qorin.Qorin
Terminal=false
Categories=Education;Science;Physics;
")
  install(FILES ${staged}/org.qorin.${program}.desktop DESTINATION share/applications)
  string(APPEND QORIN_LAUNCHABLES "  <launchable type=\"desktop-id\">org.qorin.${program}.desktop</launchable>\n")
endforeach()
string(STRIP "${QORIN_LAUNCHABLES}" QORIN_LAUNCHABLES)
set(QORIN_LAUNCHABLES "  ${QORIN_LAUNCHABLES}")
configure_file(${packaging}/org.qorin.Qorin.metainfo.xml.in ${staged}/org.qorin.Qorin.metainfo.xml @ONLY)
install(FILES ${staged}/org.qorin.Qorin.metainfo.xml DESTINATION share/metainfo)

foreach(size 16 24 32 48 64 128 256)
  install(FILES ${picturesDir}/icons/hicolor/${size}x${size}/qorin.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME org.qorin.Qorin.png)
endforeach()

# The screenshot: Qorin3's README frame, made by the runner from the built program.
if(TARGET Qorin3)
  set(screenshot ${staged}/screenshots/frame-30.png)
  add_custom_command(
    OUTPUT ${screenshot}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/screenshots
    COMMAND ${CMAKE_COMMAND} -E env QORIN_VIDEO=headless QORIN_SIZE=1024x768
            QORIN_SCRIPT=${PROJECT_SOURCE_DIR}/docs/qorin3.script QORIN_FRAMES=30 QORIN_SHOT=30
            QORIN_OUT=${staged}/screenshots $<TARGET_FILE:Qorin3>
    WORKING_DIRECTORY ${picturesDir}/en/Qorin3
    DEPENDS Qorin3 pictures ${PROJECT_SOURCE_DIR}/docs/qorin3.script
    COMMENT "Taking the package's screenshot with the runner"
    VERBATIM)
  add_custom_target(package_screenshot ALL DEPENDS ${screenshot})
  install(FILES ${screenshot} DESTINATION share/qorin/screenshots RENAME qorin3.png)
endif()

# One manual page for the six launchers: qorin1.1, and the other five names linked to it.
configure_file(${packaging}/qorin.1 ${staged}/qorin1.1 @ONLY)
add_custom_command(
  OUTPUT ${staged}/qorin1.1.gz
  COMMAND gzip -9nf -k ${staged}/qorin1.1
  DEPENDS ${staged}/qorin1.1
  VERBATIM)
add_custom_target(package_manual ALL DEPENDS ${staged}/qorin1.1.gz)
install(FILES ${staged}/qorin1.1.gz DESTINATION share/man/man1)
foreach(n 2 3 4 5 6)
  file(CREATE_LINK qorin1.1.gz ${staged}/qorin${n}.1.gz SYMBOLIC)
  install(FILES ${staged}/qorin${n}.1.gz DESTINATION share/man/man1)
endforeach()

install(FILES ${packaging}/copyright DESTINATION share/doc/qorin)
# Debian wants the changelog compressed with gzip -9n (no name, no time), so that builds repeat;
# a package of its own sources (no Debian revision) names it changelog.gz.
set(changelog ${staged}/changelog)
file(WRITE ${changelog} "qorin (${PROJECT_VERSION}) stable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- The Qorin developers <qorin@example.org>  Sun, 13 Dec 2026 00:00:00 +0000
")
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND gzip -9nf -k ${changelog}
  DEPENDS ${changelog}
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION share/doc/qorin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorin)
set(CPACK_PACKAGE_VENDOR "The Qorin developers")
set(CPACK_PACKAGE_CONTACT "The Qorin developers <qorin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated, full-screen demonstrations of waves and light")
set(CPACK_PACKAGE_DESCRIPTION "Six demonstrations for teaching waves and light, each filling
the screen and steered with the mouse: standing waves, the polarization of a
transverse wave, a travelling electromagnetic wave, the polarization of light
from two components, a standing electromagnetic wave, and light at a boundary
between vacuum and a medium. Each has its own menu entry and command, qorin1
to qorin6, with English and Russian pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${QORIN_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QORIN_WEB_URL})
# Shared libraries by dpkg-shlibdeps; the font files the text is drawn with are no library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
include(CPack)
