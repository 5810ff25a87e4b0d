# The libraries marked velanor_qt_free know nothing of Qt. The first test
# checks their folders; the second shows that the check finds a Qt include at all.
get_property(velanor_qt_free_folders GLOBAL PROPERTY VELANOR_QT_FREE_FOLDERS)
list(REMOVE_DUPLICATES velanor_qt_free_folders)
add_test(NAME QtFree.LibrariesBelowTheWindowIncludeNoQtHeader
    COMMAND ${CMAKE_COMMAND} "-DFOLDERS=${velanor_qt_free_folders}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_qt_free.cmake)
add_test(NAME QtFree.ThePlantedQtIncludeIsFound
    COMMAND ${CMAKE_COMMAND} "-DFOLDERS=${PROJECT_SOURCE_DIR}/cmake/qt_free_fixture"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_qt_free.cmake)
set_tests_properties(QtFree.ThePlantedQtIncludeIsFound PROPERTIES
    PASS_REGULAR_EXPRESSION "includes a Qt header:.*planted\\.h: #include <QString>")
