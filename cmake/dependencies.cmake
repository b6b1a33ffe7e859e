# The scripts build the libraries into a cache that all checkouts share (see scripts/lib/setup.sh). It is searched
# last, so expat_ROOT, CURL_ROOT, GTest_ROOT or CMAKE_PREFIX_PATH choose other copies.
if(DEFINED ENV{ZXCAT_CACHE})
    set(default_cache "$ENV{ZXCAT_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(default_cache "$ENV{XDG_CACHE_HOME}/zxcat")
else()
    set(default_cache "$ENV{HOME}/.cache/zxcat")
endif()
set(ZXCAT_CACHE "${default_cache}" CACHE PATH "Where the scripts keep the dependencies")
list(APPEND CMAKE_PREFIX_PATH "${ZXCAT_CACHE}/deps")

find_package(expat CONFIG REQUIRED)
find_package(CURL CONFIG REQUIRED)
if(BUILD_TESTING)
    find_package(GTest CONFIG REQUIRED)
endif()

# Debian's own CMake packages for these two would put /usr/include on the cross compiler's path.
function(zx_find_header_library name header)
    find_path(${name}_INCLUDE_DIR ${header} REQUIRED NO_SYSTEM_ENVIRONMENT_PATH NO_CMAKE_SYSTEM_PATH)
    add_library(${name}::${name} INTERFACE IMPORTED)
    target_include_directories(${name}::${name} INTERFACE "${${name}_INCLUDE_DIR}")
endfunction()

zx_find_header_library(nlohmann_json nlohmann/json.hpp)
zx_find_header_library(CLI11 CLI/CLI.hpp)
