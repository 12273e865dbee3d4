# The settings every build of the suite shares (host, Windows, browser, fuzzing): the language,
# the warnings, the floating-point rule, the program list and the drawing library's sources.
#   set(QORIN_DEFAULT_BUILD_TYPE Release)    # optional, before the include; RelWithDebInfo if unset
#   include(${CMAKE_CURRENT_SOURCE_DIR}/../cmake/Qorin.cmake)
include_guard(GLOBAL)

get_filename_component(QORIN_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The six programs, one folder each. tools/lib.sh reads this line for the scripts.
set(QORIN_PROGRAMS Qorin1 Qorin2 Qorin3 Qorin4 Qorin5 Qorin6)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  if(NOT QORIN_DEFAULT_BUILD_TYPE)
    set(QORIN_DEFAULT_BUILD_TYPE RelWithDebInfo)
  endif()
  set(CMAKE_BUILD_TYPE ${QORIN_DEFAULT_BUILD_TYPE})
endif()

option(QORIN_WERROR "Treat warnings as errors" OFF)
# The same input must give the same frames everywhere: no fused multiply-add, no fast math.
# Only for C and C++: the Windows build also compiles resource scripts.
set(cFamily $<COMPILE_LANGUAGE:C,CXX>)
add_compile_options($<${cFamily}:-Wall> $<${cFamily}:-Wextra> $<${cFamily}:-ffp-contract=off>)
if(QORIN_WERROR)
  add_compile_options($<${cFamily}:-Werror>)
endif()

# The drawing library (GDI rasterizer and picture loader): what every build draws with.
file(GLOB QORIN_GDI_SOURCES CONFIGURE_DEPENDS ${QORIN_SOURCE_DIR}/platform/gdi/*.cpp)
function(qorin_gdi_library name)
  add_library(${name} STATIC ${QORIN_GDI_SOURCES})
  target_include_directories(${name} PUBLIC ${QORIN_SOURCE_DIR}/platform/include ${QORIN_SOURCE_DIR}/platform)
  target_include_directories(${name} SYSTEM PUBLIC /usr/include/stb)
  target_link_libraries(${name} PUBLIC m)
  # Span fills and copies are the bulk of every frame: let the compiler vectorise them.
  target_compile_options(${name} PRIVATE -O3)
endfunction()
