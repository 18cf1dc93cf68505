# Makes the en_US.UTF-8 locale from the C library's sources in a folder of
# the build, for tests that run under it through LOCPATH: a system need not
# have generated it, and without it the C library quietly keeps the C locale.
# Usage: cmake -DLOCALES=DIR -P EnglishLocale.cmake
file(MAKE_DIRECTORY ${LOCALES})
execute_process(COMMAND localedef -i en_US -f UTF-8 ${LOCALES}/en_US.UTF-8
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot make the locale en_US.UTF-8 (scripts/install-deps.sh test "
                        "installs locales, the C library's locale sources): ${status} ${errors}")
endif()
