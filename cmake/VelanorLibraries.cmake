# Each library shows its users its own folder and nothing else.
#
# Sources name a header by its folder ("engine/game.h"), so the folder's
# parent has to be on the include path. The repository root would show every
# folder to every target; instead each folder gets an include root of its own
# in the build tree, holding one link named like the folder. A target then
# sees exactly the folders of the libraries it links, and a wrong-way include
# (display/ reaching into engine/, say) fails to compile.
function(velanor_library_folder target)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(root ${PROJECT_BINARY_DIR}/include/${folder})
    if(NOT EXISTS ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# The game's own libraries that know nothing of Qt: no moc runs on them.
# Each one's folder is recorded for the check that none includes a Qt header.
function(velanor_qt_free target)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    set_property(GLOBAL APPEND PROPERTY VELANOR_QT_FREE_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
