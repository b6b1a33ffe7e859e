# The kinds of target in this project. Each takes its sources from its folder, so there are no lists to maintain.

# zx_glob(<variable> <pattern> <folder>...): the matching files in and below the folders.
function(zx_glob variable pattern)
    list(TRANSFORM ARGN APPEND "/${pattern}" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${files} PARENT_SCOPE)
endfunction()

# Adds every folder directly below the current one that has a CMakeLists.txt.
function(zx_add_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory("${folder}")
    endforeach()
endfunction()

# zx_target_code(<target> <precompiled header> <folder>...): compiles the folders' .cpp files into the target.
function(zx_target_code target pch)
    zx_glob(sources *.cpp ${ARGN})
    if(NOT sources)
        set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    endif()
    target_sources(${target} PRIVATE ${sources})
    target_precompile_headers(${target} REUSE_FROM ${pch})
    # A static library need not wait for the ones that it links.
    set_target_properties(${target} PROPERTIES OPTIMIZE_DEPENDENCIES ON DEFINE_SYMBOL "")
endfunction()

# zx_compile_resources(<variable> <folder>...): compiles the folders' .rc files, which are UTF-8, and lists the objects.
# CMake's own rule would notice neither a changed header nor a changed icon or page.
function(zx_compile_resources variable)
    zx_glob(scripts *.rc ${ARGN})
    set(objects "")
    foreach(script IN LISTS scripts)
        cmake_path(GET script PARENT_PATH folder)
        zx_glob(embedded * "${folder}")
        list(FILTER embedded EXCLUDE REGEX "\\.(cpp|h)$")
        file(RELATIVE_PATH name "${CMAKE_CURRENT_SOURCE_DIR}" "${script}")
        string(MAKE_C_IDENTIFIER "${name}" name)
        set(object "${CMAKE_CURRENT_BINARY_DIR}/${name}.obj")
        set(includes "-I${folder}" "-I${PROJECT_SOURCE_DIR}/src" "-I${PROJECT_SOURCE_DIR}")
        add_custom_command(OUTPUT "${object}"
            COMMAND "${CMAKE_CXX_COMPILER}" -xc -DRC_INVOKED ${includes} -MM -MT "${object}" -MF "${object}.d" "${script}"
            COMMAND "${CMAKE_RC_COMPILER}" --codepage=65001 ${includes} -O coff "${script}" "${object}"
            DEPENDS "${script}" ${embedded}
            DEPFILE "${object}.d"
            COMMENT "Compiling resources ${script}"
            VERBATIM)
        list(APPEND objects "${object}")
    endforeach()
    set(${variable} ${objects} PARENT_SCOPE)
endfunction()

# zx_add_layer(<name> [<library>...]): the static library of a folder of src/.
function(zx_add_layer name)
    add_library(${name} STATIC)
    zx_target_code(${name} system_pch .)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# zx_add_delay_import(<target> <file.def>): a library through which the DLL that the file names is loaded on first use.
function(zx_add_delay_import target definition)
    cmake_path(ABSOLUTE_PATH definition)
    set(library "${CMAKE_CURRENT_BINARY_DIR}/lib${target}.a")
    add_custom_command(OUTPUT "${library}"
        COMMAND "${CMAKE_DLLTOOL}" --kill-at --input-def "${definition}" --output-delaylib "lib${target}.a"
        DEPENDS "${definition}"
        VERBATIM)
    add_custom_target(${target}_archive DEPENDS "${library}")
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${library}")
    add_dependencies(${target} ${target}_archive)
    # The support library must follow on the link line, or the runtime's __delayLoadHelper2 is taken for ours.
    target_link_libraries(${target} INTERFACE qz)
endfunction()

# zx_add_standin(<name> DLL|EXE|LIBRARY [FOLDERS <folder>...] [LIBRARIES <library>...] [DEPENDS <binary>...])
#
# Builds bin/<name>.dll, bin/<name>.exe (a console program that starts at wmain) or a static library from FOLDERS, by
# default the current one. A binary also takes their .rc and .def files. DEPENDS names what it loads at run time.
function(zx_add_standin name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS;LIBRARIES;DEPENDS")
    if(NOT arg_FOLDERS)
        set(arg_FOLDERS .)
    endif()

    if(kind STREQUAL "DLL")
        add_library(${name} SHARED)
        set_target_properties(${name} PROPERTIES PREFIX "")
    elseif(kind STREQUAL "EXE")
        add_executable(${name})
        target_link_options(${name} PRIVATE -municode)
    elseif(kind STREQUAL "LIBRARY")
        add_library(${name} STATIC)
    else()
        message(FATAL_ERROR "${name}: the kind of a stand-in is DLL, EXE or LIBRARY, not ${kind}")
    endif()
    zx_target_code(${name} system_pch ${arg_FOLDERS})

    if(kind STREQUAL "LIBRARY")
        target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
        set_property(GLOBAL APPEND PROPERTY ZXCAT_STANDIN_LIBRARIES ${name})
    else()
        zx_compile_resources(resources ${arg_FOLDERS})
        zx_glob(exports *.def ${arg_FOLDERS})
        target_sources(${name} PRIVATE ${resources} ${exports})
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
        add_dependencies(standins ${name})
    endif()
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
endfunction()

# zx_add_test_suite([LIBRARIES <library>...] [DEPENDS <binary>...] [TIMEOUT <seconds>] [PROCESS_PER_CASE])
#
# Builds bin/test_<folder>.exe from the current folder, with the module's resources. Each fixture becomes one CTest
# test and runs in one process, within TIMEOUT; with PROCESS_PER_CASE, each of its cases does.
function(zx_add_test_suite)
    cmake_parse_arguments(PARSE_ARGV 0 arg "PROCESS_PER_CASE" "TIMEOUT" "LIBRARIES;DEPENDS")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME suite)
    set(target test_${suite})

    add_executable(${target})
    zx_target_code(${target} test_pch .)
    zx_compile_resources(resources .)
    target_sources(${target} PRIVATE ${resources})
    target_link_libraries(${target} PRIVATE test_support ${arg_LIBRARIES} module_resources)
    if(arg_DEPENDS)
        add_dependencies(${target} ${arg_DEPENDS})
    endif()

    zx_call_from_ctest(${target}
        "zx_register_tests(${suite} \"$<TARGET_FILE:${target}>\" ${arg_TIMEOUT} ${arg_PROCESS_PER_CASE})")
endfunction()

# zx_add_shell_tests(<script> TIMEOUT <seconds>)
#
# Adds tests to the current folder's suite: each function of the script that is named Fixture.Case. The script is run
# in a sandbox, with that name as its argument.
function(zx_add_shell_tests script)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "")
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME suite)
    zx_call_from_ctest(${script}
        "zx_register_shell_tests(${suite} \"${CMAKE_CURRENT_SOURCE_DIR}/${script}\" ${arg_TIMEOUT})")
endfunction()

# zx_call_from_ctest(<name> <call>): has CTest call a function of register_tests.cmake when it collects the tests.
function(zx_call_from_ctest name call)
    set(registration "${CMAKE_CURRENT_BINARY_DIR}/register_${name}.cmake")
    file(GENERATE OUTPUT "${registration}"
        CONTENT "include(\"${PROJECT_SOURCE_DIR}/cmake/register_tests.cmake\")\n${call}\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${registration}")
endfunction()
