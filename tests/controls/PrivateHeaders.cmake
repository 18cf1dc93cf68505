# Fails when code outside the controls library reaches into its Qt side:
# the controls' public headers, the engine, the resources, the main window
# and the entry include nothing from platform/controls/qt/, and the public
# headers, the engine and the main window include no Qt header.
# Usage: cmake -DSOURCE_DIR=... -P PrivateHeaders.cmake
file(GLOB public_headers ${SOURCE_DIR}/platform/controls/*.h)
file(GLOB_RECURSE layer_files
    ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
    ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp
    ${SOURCE_DIR}/resources/*.h ${SOURCE_DIR}/resources/*.cpp
    ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
set(failures "")
foreach(file IN LISTS public_headers layer_files)
    file(STRINGS ${file} private REGEX "^#include [\"<]platform/controls/qt/")
    if(private)
        string(APPEND failures "${file}: ${private}\n")
    endif()
endforeach()
file(GLOB_RECURSE qt_free
    ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
    ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp)
foreach(file IN LISTS public_headers qt_free)
    file(STRINGS ${file} qt REGEX "^#include <Q")
    if(qt)
        string(APPEND failures "${file}: ${qt}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "Private or Qt headers included where they must not be:\n${failures}")
endif()
