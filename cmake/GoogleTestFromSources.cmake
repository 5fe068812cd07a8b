# GoogleTest built from Debian's sources (the googletest package, which libgtest-dev brings), for
# the trees whose architecture Debian ships no GoogleTest for: the i386 and the Windows trees.
# Defines GTest::gtest.
set (KADRO_GOOGLETEST_SOURCES "/usr/src/googletest/googletest" CACHE PATH "GoogleTest's sources")

if (NOT TARGET GTest::gtest)
    set (INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory ("${KADRO_GOOGLETEST_SOURCES}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()
