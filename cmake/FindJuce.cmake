# Loads Debian's JUCE 7.0.5 from a copy of its modules that carries our mends.
#
# The copy is made at configure time in the build tree from /usr/share/juce/modules, then every
# patch in cmake/juce-patches/ is applied to it in file-name order (each has its reason in a .md
# file of the same name). Debian's installed modules are never changed. A patch that does not
# apply (another JUCE version) stops the configuration. The copy is remade only when the patches
# change.
#
# The package's CMake scripts are loaded the way its JUCEConfig.cmake loads them, but without
# find_package: its version file refuses 32-bit projects, and under a cross toolchain
# find_package searches only the target's root. juceaide is the build machine's own program.

set (KADRO_JUCE_VERSION 7.0.5)
set (KADRO_JUCE_PACKAGE_DIR "/usr/lib/x86_64-linux-gnu/cmake/JUCE-${KADRO_JUCE_VERSION}" CACHE PATH
     "Debian's JUCE CMake package")
set (KADRO_JUCE_INSTALLED_MODULES "/usr/share/juce/modules" CACHE PATH "Debian's JUCE modules")
set (KADRO_JUCEAIDE "/usr/lib/x86_64-linux-gnu/juce/juceaide" CACHE FILEPATH "Debian's juceaide")

foreach (required "${KADRO_JUCE_PACKAGE_DIR}/JUCEUtils.cmake" "${KADRO_JUCE_INSTALLED_MODULES}/juce_core/juce_core.h"
                  "${KADRO_JUCEAIDE}")
    if (NOT EXISTS "${required}")
        message (FATAL_ERROR "JUCE ${KADRO_JUCE_VERSION} was not found: ${required} is missing "
                             "(install juce-modules-source and juce-modules-source-data)")
    endif()
endforeach()

find_program (KADRO_PATCH patch REQUIRED)

set (_kadro_juce_copy "${CMAKE_BINARY_DIR}/juce/modules")
file (GLOB _kadro_juce_patches CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/juce-patches/*.patch")
list (SORT _kadro_juce_patches)
set_property (DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_kadro_juce_patches})

# The stamp names the JUCE version and the exact patches the copy carries.
set (_kadro_juce_stamp_text "JUCE ${KADRO_JUCE_VERSION} from ${KADRO_JUCE_INSTALLED_MODULES}\n")
foreach (patch_file IN LISTS _kadro_juce_patches)
    file (SHA256 "${patch_file}" _kadro_patch_hash)
    get_filename_component (_kadro_patch_name "${patch_file}" NAME)
    string (APPEND _kadro_juce_stamp_text "${_kadro_patch_name} ${_kadro_patch_hash}\n")
endforeach()

set (_kadro_juce_stamp "${CMAKE_BINARY_DIR}/juce/patched.stamp")
set (_kadro_juce_stamp_found "")
if (EXISTS "${_kadro_juce_stamp}")
    file (READ "${_kadro_juce_stamp}" _kadro_juce_stamp_found)
endif()

if (NOT _kadro_juce_stamp_found STREQUAL _kadro_juce_stamp_text)
    message (STATUS "Copying JUCE's modules to ${_kadro_juce_copy} and applying our mends")
    file (REMOVE_RECURSE "${CMAKE_BINARY_DIR}/juce")
    file (COPY "${KADRO_JUCE_INSTALLED_MODULES}/" DESTINATION "${_kadro_juce_copy}")

    foreach (patch_file IN LISTS _kadro_juce_patches)
        execute_process (
            COMMAND "${KADRO_PATCH}" --batch --forward --fuzz=0 --no-backup-if-mismatch -p1
                    -d "${_kadro_juce_copy}" -i "${patch_file}"
            RESULT_VARIABLE _kadro_patch_result
            OUTPUT_VARIABLE _kadro_patch_output
            ERROR_VARIABLE _kadro_patch_output)

        if (NOT _kadro_patch_result EQUAL 0)
            message (FATAL_ERROR "The JUCE mend ${patch_file} does not apply to JUCE's modules in "
                                 "${KADRO_JUCE_INSTALLED_MODULES}: is this JUCE ${KADRO_JUCE_VERSION}?\n"
                                 "${_kadro_patch_output}")
        endif()
    endforeach()

    file (WRITE "${_kadro_juce_stamp}" "${_kadro_juce_stamp_text}")
endif()

# What the package's JUCEConfig.cmake does, with the patched copy in place of its module path.
include ("${KADRO_JUCE_PACKAGE_DIR}/LV2_HELPER.cmake")

if (NOT TARGET juce::juceaide)
    add_executable (juce::juceaide IMPORTED)
    set_target_properties (juce::juceaide PROPERTIES IMPORTED_LOCATION "${KADRO_JUCEAIDE}")
endif()

set (JUCE_MODULES_DIR "${_kadro_juce_copy}" CACHE INTERNAL "The path to JUCE modules")

include ("${KADRO_JUCE_PACKAGE_DIR}/JUCEModuleSupport.cmake")
include ("${KADRO_JUCE_PACKAGE_DIR}/JUCEUtils.cmake")

foreach (module juce_analytics juce_audio_basics juce_audio_devices juce_audio_formats
                juce_audio_plugin_client juce_audio_processors juce_audio_utils juce_box2d juce_core
                juce_cryptography juce_data_structures juce_dsp juce_events juce_graphics
                juce_gui_basics juce_gui_extra juce_opengl juce_osc juce_product_unlocking juce_video)
    juce_add_module ("${_kadro_juce_copy}/${module}" ALIAS_NAMESPACE juce)
endforeach()

# JUCE's recommended LTO links single-threaded; let the linker use all cores.
set (KADRO_LTO_FLAGS $<$<CONFIG:Release>:-flto=auto>)
