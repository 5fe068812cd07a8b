# What a Windows build takes beyond Debian's JUCE, which is built to use the Linux system's own
# zlib, libpng and libjpeg and ships none of their sources:
# - zlib from Debian's libz-mingw-w64-dev;
# - libpng and libjpeg-turbo cross-built here as static libraries from Debian's source packages,
#   which scripts/install-deps.sh unpacks into KADRO_WINDOWS_LIBRARY_SOURCES;
# - the VST 2.4 interface from fst's headers alone (a copy in the build tree: /usr/include would
#   put the build machine's own system headers before MinGW's);
# - JUCE options for codecs that are neither needed nor available for Windows here.

include (ExternalProject)

set (KADRO_WINDOWS_LIBRARY_SOURCES "/usr/local/src/kadro-windows" CACHE PATH
     "Debian's libpng1.6 and libjpeg-turbo sources, unpacked (scripts/install-deps.sh)")

find_library (KADRO_MINGW_ZLIB NAMES libz.a REQUIRED)  # the static one, not the import library
find_path (KADRO_MINGW_ZLIB_INCLUDE zlib.h REQUIRED)

foreach (library libpng1.6 libjpeg-turbo)
    if (NOT EXISTS "${KADRO_WINDOWS_LIBRARY_SOURCES}/${library}/CMakeLists.txt")
        message (FATAL_ERROR "${library}'s sources were not found in ${KADRO_WINDOWS_LIBRARY_SOURCES} "
                             "(scripts/install-deps.sh unpacks them there)")
    endif()
endforeach()

set (_kadro_libs "${CMAKE_BINARY_DIR}/windows-libraries")
file (MAKE_DIRECTORY "${_kadro_libs}/include" "${_kadro_libs}/lib")

set (_kadro_library_args
    -DCMAKE_TOOLCHAIN_FILE=${KADRO_MINGW_TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>  # never installed; libjpeg-turbo needs a real path here
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

if (CCACHE_PROGRAM)
    list (APPEND _kadro_library_args -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
endif()

# Only the static library targets are built; StageWindowsLibrary.cmake copies the library and the
# headers JUCE includes.
ExternalProject_Add (kadro_libpng
    SOURCE_DIR "${KADRO_WINDOWS_LIBRARY_SOURCES}/libpng1.6"
    CMAKE_ARGS ${_kadro_library_args}
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
        -DZLIB_LIBRARY=${KADRO_MINGW_ZLIB} -DZLIB_INCLUDE_DIR=${KADRO_MINGW_ZLIB_INCLUDE}
    BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target png_static
    INSTALL_COMMAND "${CMAKE_COMMAND}" -DLIBRARY=png -DSOURCE=<SOURCE_DIR> -DBINARY=<BINARY_DIR>
                    -DDESTINATION=${_kadro_libs} -P "${CMAKE_CURRENT_LIST_DIR}/StageWindowsLibrary.cmake"
    BUILD_BYPRODUCTS "${_kadro_libs}/lib/libpng16.a")

ExternalProject_Add (kadro_libjpeg
    SOURCE_DIR "${KADRO_WINDOWS_LIBRARY_SOURCES}/libjpeg-turbo"
    CMAKE_ARGS ${_kadro_library_args}
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
    BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target jpeg-static
    INSTALL_COMMAND "${CMAKE_COMMAND}" -DLIBRARY=jpeg -DSOURCE=<SOURCE_DIR> -DBINARY=<BINARY_DIR>
                    -DDESTINATION=${_kadro_libs} -P "${CMAKE_CURRENT_LIST_DIR}/StageWindowsLibrary.cmake"
    BUILD_BYPRODUCTS "${_kadro_libs}/lib/libjpeg.a")

# Linked wherever JUCE's modules compile, as Debian's JUCE links the system's libraries on Linux.
add_library (kadro_windows_image_libraries INTERFACE)
target_include_directories (kadro_windows_image_libraries SYSTEM INTERFACE "${_kadro_libs}/include" "${KADRO_MINGW_ZLIB_INCLUDE}")
target_link_libraries (kadro_windows_image_libraries INTERFACE
    "${_kadro_libs}/lib/libpng16.a" "${_kadro_libs}/lib/libjpeg.a" "${KADRO_MINGW_ZLIB}")
add_dependencies (kadro_windows_image_libraries kadro_libpng kadro_libjpeg)

target_link_libraries (juce_graphics INTERFACE kadro_windows_image_libraries)
target_link_libraries (juce_core INTERFACE kadro_windows_image_libraries)  # zlib

target_compile_definitions (juce_audio_formats INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)

# fst's VST 2.4 headers under the path JUCE includes them by.
set (KADRO_VST2_HEADERS "${CMAKE_BINARY_DIR}/fst")
file (GLOB _kadro_fst_headers /usr/include/pluginterfaces/fst/*.h)
file (COPY ${_kadro_fst_headers} DESTINATION "${KADRO_VST2_HEADERS}/pluginterfaces/vst2.x")
