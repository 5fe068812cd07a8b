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

function (kadro_add_i386_host_test name)
    add_test (NAME ${name} COMMAND "${KADRO_SETARCH}" i386 "${KADRO_TEST_HOST_I386}" ${ARGN})
    set_tests_properties (${name} PROPERTIES
        ENVIRONMENT "HOME=${KADRO_I386_HOST_HOME}"
        TIMEOUT 120)
endfunction()

# Called by kadro_add_host_check (tests/host) for every check it registers for the 64-bit
# plug-ins, so that the i386 binary goes through the same ones.
function (kadro_add_i386_host_check what mode)
    kadro_add_i386_host_test (host.VST3_i386.${what} ${mode} "${KADRO_I386_TEST_BUNDLE}" ${ARGN})
endfunction()

# Across architectures: each build saves the same state (every parameter moved to a distinct
# value), the two files hold the same bytes, and each build restores the other's file with every
# value and saves it again unchanged.
set (_kadro_state_dir "${CMAKE_CURRENT_BINARY_DIR}/i386/state")
file (MAKE_DIRECTORY "${_kadro_state_dir}")
set (_kadro_state_i386 "${_kadro_state_dir}/Kadro-i386.state")
set (_kadro_state_x86_64 "${_kadro_state_dir}/Kadro-x86_64.state")

kadro_add_i386_host_test (host.VST3_i386.SavesStateForThe64BitPlugin
    save-state "${KADRO_I386_TEST_BUNDLE}" "${_kadro_state_i386}")
set_tests_properties (host.VST3_i386.SavesStateForThe64BitPlugin PROPERTIES FIXTURES_SETUP KadroStateI386)

add_test (NAME host.VST3.SavesStateForThe32BitPlugin
    COMMAND kadro_test_host save-state "$<GENEX_EVAL:$<TARGET_PROPERTY:Kadro_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>" "${_kadro_state_x86_64}")
set_tests_properties (host.VST3.SavesStateForThe32BitPlugin PROPERTIES
    ENVIRONMENT "HOME=${KADRO_I386_HOST_HOME}"
    TIMEOUT 120
    FIXTURES_SETUP KadroStateX86_64)

add_test (NAME host.VST3.StateIsTheSameBytesOn32And64Bit
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${_kadro_state_i386}" "${_kadro_state_x86_64}")
set_tests_properties (host.VST3.StateIsTheSameBytesOn32And64Bit PROPERTIES
    FIXTURES_REQUIRED "KadroStateI386;KadroStateX86_64")

add_test (NAME host.VST3.Restores32BitState
    COMMAND kadro_test_host restore-state "$<GENEX_EVAL:$<TARGET_PROPERTY:Kadro_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>" "${_kadro_state_i386}")
set_tests_properties (host.VST3.Restores32BitState PROPERTIES
    ENVIRONMENT "HOME=${KADRO_I386_HOST_HOME}"
    TIMEOUT 120
    FIXTURES_REQUIRED KadroStateI386)

kadro_add_i386_host_test (host.VST3_i386.Restores64BitState
    restore-state "${KADRO_I386_TEST_BUNDLE}" "${_kadro_state_x86_64}")
set_tests_properties (host.VST3_i386.Restores64BitState PROPERTIES FIXTURES_REQUIRED KadroStateX86_64)
