# Locates Debian's JUCE 7 package. Its version file refuses 32-bit projects, so a 32-bit build
# includes the package's config file directly; the module sources are architecture-neutral.
if (CMAKE_SIZEOF_VOID_P EQUAL 4)
    file (GLOB _kadro_juce_config "/usr/lib/x86_64-linux-gnu/cmake/JUCE-*/JUCEConfig.cmake")
    if (NOT _kadro_juce_config)
        message (FATAL_ERROR "JUCE's CMake package was not found (install juce-modules-source)")
    endif()
    list (GET _kadro_juce_config 0 _kadro_juce_config)
    include ("${_kadro_juce_config}")
else()
    find_package (JUCE CONFIG REQUIRED)
endif()

# JUCE's recommended LTO links single-threaded; let the linker use all cores.
set (KADRO_LTO_FLAGS $<$<CONFIG:Release>:-flto=auto>)
