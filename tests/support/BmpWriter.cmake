# The in-memory BMP/icon writer shared by the tests, the benchmark and the
# fuzzer's corpus generator. Included from each of them; defined once.
include_guard(GLOBAL)
add_library(kadrolet_bmp_writer STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BmpWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FaxWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StreamWriter.cpp)
# PNG and JPEG streams for the files that embed them.
target_link_libraries(kadrolet_bmp_writer
    PUBLIC kadrolet_source_root PkgConfig::KADROLET_CODECS
    PRIVATE kadrolet_warnings)
