# The in-memory metafile writer shared by the tests and the fuzzer's corpus
# generator. Included from each of them; defined once.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/BmpWriter.cmake)
add_library(kadrolet_metafile_writer STATIC
    ${CMAKE_CURRENT_LIST_DIR}/MetafileWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetafileSamples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TechnicalDrawing.cpp)
target_link_libraries(kadrolet_metafile_writer
    PUBLIC kadrolet_bmp_writer
    PRIVATE kadrolet_warnings)
