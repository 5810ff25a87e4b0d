# The libraries below the window know nothing of Qt. The first test checks
# their folders; the second shows that the check finds a Qt include at all.
set(velanor_qt_free_folders
    ${PROJECT_SOURCE_DIR}/engine
    ${PROJECT_SOURCE_DIR}/display
    ${PROJECT_SOURCE_DIR}/files
    ${PROJECT_SOURCE_DIR}/solver)
add_test(NAME QtFree.LibrariesBelowTheWindowIncludeNoQtHeader
    COMMAND ${CMAKE_COMMAND} "-DFOLDERS=${velanor_qt_free_folders}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_qt_free.cmake)
add_test(NAME QtFree.ThePlantedQtIncludeIsFound
    COMMAND ${CMAKE_COMMAND} "-DFOLDERS=${PROJECT_SOURCE_DIR}/cmake/qt_free_fixture"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_qt_free.cmake)
set_tests_properties(QtFree.ThePlantedQtIncludeIsFound PROPERTIES
    PASS_REGULAR_EXPRESSION "includes a Qt header:.*planted\\.h: #include <QString>")
