# The in-memory BMP/icon writer shared by the tests, the benchmark and the
# fuzzer's corpus generator. Included from each of them; defined once.
include_guard(GLOBAL)
add_library(kadrolet_bmp_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/BmpWriter.cpp)
target_include_directories(kadrolet_bmp_writer PUBLIC ${PROJECT_SOURCE_DIR})
