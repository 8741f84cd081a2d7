# Makes the Windows Installer package from the files that CPack staged, with wixl. CPack's
# External generator runs it (see CMakeLists.txt) with the variables of CPackConfig.cmake.

# Windows Installer reads a version as major.minor.build, each below 256, 256 and 65536; the
# build number leaves room for the next one (see below).
if(NOT CPACK_PACKAGE_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$"
        OR CMAKE_MATCH_1 GREATER 255 OR CMAKE_MATCH_2 GREATER 255 OR CMAKE_MATCH_3 GREATER 65534)
    message(FATAL_ERROR "\"${CPACK_PACKAGE_VERSION}\" is no version for a Windows Installer "
        "package: it takes major.minor.build, at most 255.255.65534")
endif()
# The installer replaces every version up to its own, its own included, so that a package
# rebuilt without a new version replaces the installed one too. wixl drops IncludeMaximum, so
# the bound is given as the next build number, which the upgrade table excludes.
math(EXPR next_build "${CMAKE_MATCH_3} + 1")
set(replaced_below ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${next_build})

# Apps & features shows the size that the package gives, in KiB, which Windows Installer
# would otherwise work out for itself and Wine leaves at 0: the staged files', rounded up.
file(GLOB_RECURSE staged_files LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*)
set(staged_bytes 0)
foreach(staged_file IN LISTS staged_files)
    file(SIZE ${staged_file} size)
    math(EXPR staged_bytes "${staged_bytes} + ${size}")
endforeach()
math(EXPR size_kib "(${staged_bytes} + 1023) / 1024")

# wixl finds the files by paths relative to the folder it runs in, and takes no absolute one.
set(package ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
file(COPY_FILE ${CPACK_VORNIC_ICON} ${CPACK_TOPLEVEL_DIRECTORY}/vornic-bar.ico)
file(RELATIVE_PATH staged ${CPACK_TOPLEVEL_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY})
execute_process(
    COMMAND ${CPACK_VORNIC_WIXL} --arch x86
        -D Version=${CPACK_PACKAGE_VERSION} -D ReplacedBelow=${replaced_below}
        -D StagingDir=${staged} -D Icon=vornic-bar.ico -D SizeKiB=${size_kib}
        -o ${package} ${CPACK_VORNIC_WXS}
    WORKING_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
# A package that did not come out is a failure too, whatever wixl's exit status.
if(NOT status EQUAL 0 OR NOT EXISTS ${package})
    message(FATAL_ERROR "wixl could not make ${package}:\n${output}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${package})
