# The libraries' headers, compiled once for every target.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled PUBLIC Qt6::Widgets Boost::headers)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <functional> <map> <memory> <optional> <ranges> <variant> <vector>
    <boost/multiprecision/cpp_int.hpp> <QDate> <QDir> <QHash> <QPointer> <QStringList> <QWidget>)

function(use_precompiled_header target)
    target_link_libraries(${target} PRIVATE Qt6::Widgets Boost::headers)
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# add_layer(FOLDER [LIBRARY...]) makes the library of one folder of src/.
#
# Layers are added bottom up. Each links to, and sees the headers of, only those added before
# it: its include path holds nothing but links to their folders, so an include that points
# upwards does not compile.
function(add_layer folder)
    cmake_path(GET folder FILENAME name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        return()
    endif()

    set(headers ${PROJECT_BINARY_DIR}/include/${name})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${headers}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${headers}/${folder} RESULT linked SYMBOLIC)
    if(NOT linked EQUAL 0)
        set(headers ${CMAKE_CURRENT_SOURCE_DIR}) # No links on this file system, so no check.
    endif()

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${headers})
    target_link_libraries(${name} PUBLIC ${layer_below} PRIVATE ${ARGN})
    use_precompiled_header(${name})
    set(layer_below ${name} PARENT_SCOPE)
endfunction()
