# Each layer of the program is its own library, and a layer's headers are seen only by the
# targets linked to it: the include root a layer hands out holds nothing but a link to its own
# folder (<root>/core/finance -> src/core/finance). An include against the direction of the
# layers therefore fails to compile instead of quietly working.
#
# quorvant_include_root(<target> <name> <folder>): <target>'s headers are included as
# "<name>/<file>.h" from <folder>.
function(quorvant_include_root target name folder)
    set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# quorvant_core_layer(<name> [DEPENDS <layer>...]): the library quorvant_<name> built from
# src/core/<name>, linked to the named lower layers only.
function(quorvant_core_layer name)
    cmake_parse_arguments(LAYER "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
    add_library(quorvant_${name} STATIC ${sources})
    quorvant_include_root(quorvant_${name} core/${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    foreach(lower ${LAYER_DEPENDS})
        target_link_libraries(quorvant_${name} PUBLIC quorvant_${lower})
    endforeach()
endfunction()
