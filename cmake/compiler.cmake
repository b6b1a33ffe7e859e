# Compiler and linker settings. All targets have the same, which is what lets them share precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# When it optimises, GCC 12 gives these warnings about correct uses of std::string and std::optional.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow \
-Wno-stringop-overread -Wno-maybe-uninitialized")
# Wine's debugger, which prints the backtrace of a crash, reads no DWARF later than 4.
set(CMAKE_CXX_FLAGS_CHECKED "-O0 -gdwarf-4 -g1 -D_GLIBCXX_ASSERTIONS -fstack-protector-strong \
-fsanitize=undefined -fsanitize-undefined-trap-on-error -Wa,-mbig-obj")

add_compile_definitions(UNICODE _UNICODE NOMINMAX STRICT WINVER=0x0601 _WIN32_WINNT=0x0601)
add_compile_options(
    -pipe -Wall -Wextra -Wshadow=local -Wformat=2 -Wno-format-nonliteral -Wduplicated-cond -Wlogical-op
    -Wno-missing-field-initializers # Windows records are written {sizeof(record)}
    -Wno-cast-function-type         # the result of GetProcAddress has to be cast
)
include_directories("${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")

# __FILE__ is relative to the root, whether the compiler gets an absolute path or ccache's relative one.
file(RELATIVE_PATH relative_root "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${relative_root}=")

# No compiler runtime DLL; exports are those of the .def file alone, undecorated; the same sources give the same file.
add_link_options(-static LINKER:--exclude-all-symbols,--kill-at,--enable-stdcall-fixup,--no-insert-timestamp)

# A binary imports only from those that it uses.
string(JOIN " -l" CMAKE_CXX_STANDARD_LIBRARIES -lkernel32 user32 gdi32 advapi32 shell32 shlwapi ole32 oleaut32 uuid
    comctl32 comdlg32 uxtheme winspool ws2_32 iphlpapi version psapi rpcrt4 crypt32 bcrypt dbghelp)

# Thin archives name their objects where ordinary ones copy them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# These settings let one checkout use what another has compiled.
find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()

# zx_add_precompiled_header(<target> HEADERS <header>... [LIBRARIES <library>...])
function(zx_add_precompiled_header target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LIBRARIES")
    add_library(${target} OBJECT "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
    list(TRANSFORM arg_HEADERS REPLACE ".+" "<\\0>")
    target_precompile_headers(${target} PRIVATE ${arg_HEADERS})

    # GCC never writes the same precompiled header twice, so ccache is given a checksum of what goes into it.
    # It hashes the compiler and the options itself.
    string(SHA256 checksum "${arg_HEADERS} ${CMAKE_CXX_COMPILER_VERSION} ${GTest_DIR} ${GTest_VERSION}")
    file(CONFIGURE OUTPUT "CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum" CONTENT "${checksum}")
endfunction()

# winsock2.h must come before windows.h.
set(ZXCAT_SYSTEM_HEADERS
    winsock2.h ws2tcpip.h windows.h commctrl.h ocidl.h oleauto.h
    algorithm array atomic chrono cstdint cstring filesystem functional map memory mutex optional set span sstream
    stdexcept string string_view thread unordered_map utility variant vector)
zx_add_precompiled_header(system_pch HEADERS ${ZXCAT_SYSTEM_HEADERS})
