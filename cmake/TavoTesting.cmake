include(GoogleTest)

# tavo_add_test_suite(<name> SOURCES <files...> LIBRARIES <targets...>)
# One GoogleTest executable per subsystem; each test case runs as its own ctest
# entry under Qt's offscreen platform.
function(tavo_add_test_suite name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
    target_link_libraries(${name} PRIVATE tavo_test_main ${ARG_LIBRARIES}
                          GTest::gtest GTest::gmock Qt6::Test)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 30
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
