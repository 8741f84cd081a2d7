# The Windows build's tests are built with the MinGW toolchain and run under Wine. Each run of
# Wine uses a prefix inside this build folder, made on first use.
set(VORNIC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources (Debian's googletest package), built here with the same toolchain")
if(NOT EXISTS ${VORNIC_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources at ${VORNIC_GOOGLETEST_SOURCE}: install googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VORNIC_GOOGLETEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL SYSTEM)

set(wine_run ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
set(VORNIC_WINE_PREFIXES ${CMAKE_BINARY_DIR}/wine)
set(realwin_dir ${PROJECT_SOURCE_DIR}/tests/realwin)
# Every test program that CTest starts runs under Wine in the shared prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_run} ${VORNIC_WINE_PREFIXES}/tests)

# One Wine server has one foreground window for all its programs, whatever X server each
# one shows on, so tests that show windows in the same prefix take turns.
set(wine_desktop_lock RESOURCE_LOCK wine_desktop)
