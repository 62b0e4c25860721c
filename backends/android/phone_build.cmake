# The phone's build, with the NDK's CMake toolchain (the example app's Gradle build runs it; by
# hand: cmake -DCMAKE_TOOLCHAIN_FILE=$NDK/build/cmake/android.toolchain.cmake ...): the game
# library libmakeover.so (target makeover_android) and what it needs. The NDK brings zlib, JNI,
# GLESv2, the log and the asset manager. What the desktop takes from Debian's packages is built
# here from source: stb_image from its header (MAKEOVER_STB_INCLUDE_DIR: the folder holding
# stb/stb_image.h; Debian's libstb-dev puts it in /usr/include), pugixml from its sources
# (MAKEOVER_PUGIXML_SOURCE_DIR: the folder holding src/pugixml.cpp, as pugixml's source
# package has it). The library links with 16 KB-aligned segments whatever the NDK's default
# (makeover_phone_library, backends/android/CMakeLists.txt).
set(MAKEOVER_STB_INCLUDE_DIR "/usr/include" CACHE PATH "The folder holding stb/stb_image.h")
set(MAKEOVER_PUGIXML_SOURCE_DIR "" CACHE PATH "The folder holding pugixml's src/pugixml.cpp")
if(NOT EXISTS "${MAKEOVER_STB_INCLUDE_DIR}/stb/stb_image.h")
  message(FATAL_ERROR "The phone's build needs stb's stb_image.h: set MAKEOVER_STB_INCLUDE_DIR "
                      "to the folder that holds stb/stb_image.h")
endif()
if(NOT EXISTS "${MAKEOVER_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
  message(FATAL_ERROR "The phone's build needs pugixml's sources: set MAKEOVER_PUGIXML_SOURCE_DIR "
                      "to the folder that holds src/pugixml.cpp")
endif()

# Only the header is taken: the desktop's own include folder must not reach the NDK's compiler.
configure_file(${MAKEOVER_STB_INCLUDE_DIR}/stb/stb_image.h
               ${CMAKE_BINARY_DIR}/third_party/stb/stb_image.h COPYONLY)
add_library(makeover_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_image_implementation.c)
target_include_directories(makeover_stb SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/third_party)
add_library(PkgConfig::STB ALIAS makeover_stb)

add_library(makeover_pugixml STATIC ${MAKEOVER_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
target_include_directories(makeover_pugixml SYSTEM PUBLIC ${MAKEOVER_PUGIXML_SOURCE_DIR}/src)
add_library(pugixml::pugixml ALIAS makeover_pugixml)

find_package(ZLIB REQUIRED)

# Another compiler than the one our code is checked with here: its warnings are shown, and do
# not stop the phone's build.
set(MAKEOVER_WARNINGS -Wall -Wextra)

# The folders of the desktop alone.
set(MAKEOVER_DESKTOP_ONLY backends/headless backends/sdl content player)
