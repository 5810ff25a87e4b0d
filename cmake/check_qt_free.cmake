# Fails when a source file under one of FOLDERS includes a Qt header.
#   cmake -DFOLDERS="dir;dir" -P check_qt_free.cmake
# A folder that does not exist yet is skipped.

set(qt_include "#[ \t]*include[ \t]*[<\"](Qt[A-Za-z0-9]*/|Qt[A-Za-z0-9]*[>\"]|Q[A-Z][A-Za-z0-9]*[>\"]|q[a-z0-9_]*\\.h[>\"])")

set(found "")
set(checked 0)
foreach(folder IN LISTS FOLDERS)
    if(NOT IS_DIRECTORY ${folder})
        continue()
    endif()
    file(GLOB_RECURSE sources ${folder}/*.h ${folder}/*.hpp ${folder}/*.cpp ${folder}/*.cc)
    foreach(source IN LISTS sources)
        math(EXPR checked "${checked} + 1")
        file(STRINGS ${source} lines REGEX "${qt_include}")
        foreach(line IN LISTS lines)
            string(APPEND found "\n  ${source}: ${line}")
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "No source file found under: ${FOLDERS}")
endif()
if(found)
    message(FATAL_ERROR "A Qt-free library includes a Qt header:${found}")
endif()
message(STATUS "${checked} files include no Qt header")
