# The browser build: the web host, and each program as a page's .js and .wasm.
add_library(host_web STATIC
    ${CMAKE_SOURCE_DIR}/hosts/web/web_host.cpp
    ${CMAKE_SOURCE_DIR}/hosts/web/web_input.cpp
    ${CMAKE_SOURCE_DIR}/hosts/web/web_keys.cpp)
target_include_directories(host_web PUBLIC ${CMAKE_SOURCE_DIR}/hosts/web)
target_link_libraries(host_web PUBLIC screenkit_machine)

function(zantor_web_program program)
    set_target_properties(${program} PROPERTIES SUFFIX ".js")
    target_link_options(${program} PRIVATE
        -fexceptions
        -sASYNCIFY
        "-sASYNCIFY_IMPORTS=['web_wait']"
        -sASYNCIFY_STACK_SIZE=65536
        -sINITIAL_MEMORY=33554432
        -sALLOW_MEMORY_GROWTH=1
        -sENVIRONMENT=web
        -sEXIT_RUNTIME=0
        -sFILESYSTEM=0
        "-sEXPORTED_RUNTIME_METHODS=['callMain']"
        --js-library ${CMAKE_SOURCE_DIR}/hosts/web/web_library.js)
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/hosts/web/web_library.js)
endfunction()
