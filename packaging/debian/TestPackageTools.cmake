# The tools packaging/debian/test-package.sh runs beyond Debian's essential ones, and git, which
# lists the files of the clone copied for the second build, checked in CMake's
# script mode before "make test-package" builds anything. The package test cannot be left out
# of the target that runs it, so a missing tool stops it here.
# usage: cmake -P packaging/debian/TestPackageTools.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/TestTools.cmake)
set(TESSOVAR_REQUIRE_ALL_TESTS ON)
tessovar_find_tools(package_test_tools ${TESSOVAR_X_SESSION_TOOLS}
  git lintian objdump dpkg-architecture fc-list desktop-file-validate appstreamcli man lexgrog
  xdotool xwininfo xprop)
tessovar_tools_found(have_tools "the package test (packaging/debian/test-package.sh)" ${package_test_tools})
