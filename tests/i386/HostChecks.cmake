# The i386 half of Kadro.vst3, checked by the test host's 32-bit build: the same sources built in
# the i386 tree (cmake/toolchain-i386.cmake), whose path scripts/build.sh passes in.
set (KADRO_TEST_HOST_I386 "" CACHE FILEPATH "32-bit kadro_test_host from the i386 tree")

if (NOT KADRO_TEST_HOST_I386 OR NOT TARGET Kadro_VST3_i386)
    return()
endif()

# JUCE's VST3 host takes the bundle's binary folder from uname. On a 64-bit kernel the 32-bit host
# runs under `setarch i386`, where uname says i686, so it loads the shipped i386 binary from a copy
# of the bundle that names its folder i686-linux as well. The shipped bundle stays as it is.
find_program (KADRO_SETARCH setarch REQUIRED)

set (KADRO_I386_TEST_BUNDLE "${CMAKE_CURRENT_BINARY_DIR}/i386/Kadro.vst3")
# The plug-ins create their data folder under HOME: a folder of these checks' own in the build tree.
set (KADRO_I386_HOST_HOME "${CMAKE_CURRENT_BINARY_DIR}/i386/home")
file (MAKE_DIRECTORY "${KADRO_I386_HOST_HOME}")
set (_kadro_shipped_i386 "$<TARGET_FILE_DIR:Kadro_VST3>/../i386-linux/Kadro.so")

add_custom_target (kadro_i386_test_bundle ALL
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${KADRO_I386_TEST_BUNDLE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${KADRO_I386_TEST_BUNDLE}/Contents/i386-linux"
    COMMAND "${CMAKE_COMMAND}" -E copy "${_kadro_shipped_i386}" "${KADRO_I386_TEST_BUNDLE}/Contents/i386-linux/Kadro.so"
    COMMAND "${CMAKE_COMMAND}" -E create_symlink i386-linux "${KADRO_I386_TEST_BUNDLE}/Contents/i686-linux"
    COMMENT "Copying Kadro.vst3's i386 binary for the 32-bit test host"
    VERBATIM)
add_dependencies (kadro_i386_test_bundle Kadro_VST3_i386)

# Registers a check by one of the two hosts; host is the command that starts it (a list).
function (kadro_add_host_test_by name host)
    add_test (NAME ${name} COMMAND ${host} ${ARGN})
    set_tests_properties (${name} PROPERTIES
        ENVIRONMENT "HOME=${KADRO_I386_HOST_HOME}"
        TIMEOUT 120)
endfunction()

set (KADRO_I386_HOST "${KADRO_SETARCH}" i386 "${KADRO_TEST_HOST_I386}")

# Called by kadro_add_host_check (tests/host) for every check it registers for the 64-bit
# plug-ins, so that the i386 binary goes through the same ones.
function (kadro_add_i386_host_check what mode)
    kadro_add_host_test_by (host.VST3_i386.${what} "${KADRO_I386_HOST}" ${mode} "${KADRO_I386_TEST_BUNDLE}" ${ARGN})
endfunction()

# Across architectures: each build saves the same state (every parameter moved to a distinct
# value), the two files hold the same bytes, and each build restores the other's file with every
# value and saves it again unchanged.
set (_kadro_state_dir "${CMAKE_CURRENT_BINARY_DIR}/i386/state")
file (MAKE_DIRECTORY "${_kadro_state_dir}")

set (_kadro_host_i386 "${KADRO_I386_HOST}")
set (_kadro_host_x86_64 kadro_test_host)
set (_kadro_plugin_i386 "${KADRO_I386_TEST_BUNDLE}")
set (_kadro_plugin_x86_64 "$<GENEX_EVAL:$<TARGET_PROPERTY:Kadro_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set (_kadro_tests_i386 host.VST3_i386)
set (_kadro_tests_x86_64 host.VST3)
set (_kadro_bits_i386 32)
set (_kadro_bits_x86_64 64)

set (_kadro_archs i386 x86_64)
set (_kadro_other_archs x86_64 i386)

foreach (arch other IN ZIP_LISTS _kadro_archs _kadro_other_archs)
    set (save ${_kadro_tests_${arch}}.SavesStateForThe${_kadro_bits_${other}}BitPlugin)
    kadro_add_host_test_by (${save} "${_kadro_host_${arch}}"
        save-state "${_kadro_plugin_${arch}}" "${_kadro_state_dir}/Kadro-${arch}.state")
    set_tests_properties (${save} PROPERTIES FIXTURES_SETUP KadroState_${arch})

    set (restore ${_kadro_tests_${arch}}.Restores${_kadro_bits_${other}}BitState)
    kadro_add_host_test_by (${restore} "${_kadro_host_${arch}}"
        restore-state "${_kadro_plugin_${arch}}" "${_kadro_state_dir}/Kadro-${other}.state")
    set_tests_properties (${restore} PROPERTIES FIXTURES_REQUIRED KadroState_${other})
endforeach()

add_test (NAME host.VST3.StateIsTheSameBytesOn32And64Bit
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${_kadro_state_dir}/Kadro-i386.state" "${_kadro_state_dir}/Kadro-x86_64.state")
set_tests_properties (host.VST3.StateIsTheSameBytesOn32And64Bit PROPERTIES
    FIXTURES_REQUIRED "KadroState_i386;KadroState_x86_64")

# Across architectures, audio: each build renders the same signal and parameter history with
# every stage on (save-audio), and the two files hold the same bytes.
set (_kadro_audio_dir "${CMAKE_CURRENT_BINARY_DIR}/i386/audio")
file (MAKE_DIRECTORY "${_kadro_audio_dir}")

foreach (arch other IN ZIP_LISTS _kadro_archs _kadro_other_archs)
    set (render ${_kadro_tests_${arch}}.RendersAudioToCompareWithThe${_kadro_bits_${other}}BitPlugin)
    kadro_add_host_test_by (${render} "${_kadro_host_${arch}}"
        save-audio "${_kadro_plugin_${arch}}" "${_kadro_audio_dir}/Kadro-${arch}.audio")
    set_tests_properties (${render} PROPERTIES FIXTURES_SETUP KadroAudio_${arch})
endforeach()

add_test (NAME host.VST3.AudioIsTheSameBitsOn32And64Bit
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${_kadro_audio_dir}/Kadro-i386.audio" "${_kadro_audio_dir}/Kadro-x86_64.audio")
set_tests_properties (host.VST3.AudioIsTheSameBitsOn32And64Bit PROPERTIES
    FIXTURES_REQUIRED "KadroAudio_i386;KadroAudio_x86_64")
