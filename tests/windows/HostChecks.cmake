# The Windows deliverables, checked under wine by the test host's Windows builds: the same sources
# cross-built in the trees of cmake/toolchain-mingw-x86_64.cmake and cmake/toolchain-mingw-i686.cmake,
# whose folders scripts/build.sh passes in. Every check runs in one wine prefix, made afresh for
# each test run in this build tree.
set (KADRO_WINDOWS_X86_64_BUILD "" CACHE PATH "Build tree of cmake/toolchain-mingw-x86_64.cmake")
set (KADRO_WINDOWS_I686_BUILD "" CACHE PATH "Build tree of cmake/toolchain-mingw-i686.cmake")

if (NOT KADRO_WINDOWS_X86_64_BUILD OR NOT KADRO_WINDOWS_I686_BUILD)
    return()
endif()

find_program (KADRO_WINE wine REQUIRED)

set (_kadro_wine_prefix_script "${CMAKE_CURRENT_LIST_DIR}/wine-prefix.sh")
set (_kadro_windows_dir "${CMAKE_BINARY_DIR}/windows-checks")
set (_kadro_wine_environment
    "WINEPREFIX=${_kadro_windows_dir}/wine-prefix" "WINEDEBUG=-all" "HOME=${_kadro_windows_dir}/home")
file (MAKE_DIRECTORY "${_kadro_windows_dir}/home")

add_test (NAME windows.MakeAFreshWinePrefix COMMAND "${_kadro_wine_prefix_script}" create)
add_test (NAME windows.StopWine COMMAND "${_kadro_wine_prefix_script}" stop)
set_tests_properties (windows.MakeAFreshWinePrefix PROPERTIES
    ENVIRONMENT "${_kadro_wine_environment}" FIXTURES_SETUP KadroWinePrefix TIMEOUT 300)
set_tests_properties (windows.StopWine PROPERTIES
    ENVIRONMENT "${_kadro_wine_environment}" FIXTURES_CLEANUP KadroWinePrefix TIMEOUT 60)

# Paths as the Windows programs see them: wine's drive Z: is this system's root.
function (kadro_windows_path out path)
    string (REPLACE "/" "\\" path "${path}")
    set (${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# The binaries of the shipped Windows bundle and DLL. JUCE's VST3 host on Windows takes the
# binary inside the bundle.
set (_kadro_windows_artefacts "${KADRO_WINDOWS_X86_64_BUILD}/plugins/Kadro_artefacts/Release")
kadro_windows_path (_kadro_plugin_Win64_VST2 "${_kadro_windows_artefacts}/VST/Kadro_x64.dll")
kadro_windows_path (_kadro_plugin_Win64_VST3 "${_kadro_windows_artefacts}/VST3/Kadro.vst3/Contents/x86_64-win/Kadro.vst3")
kadro_windows_path (_kadro_plugin_Win32_VST3 "${_kadro_windows_artefacts}/VST3/Kadro.vst3/Contents/x86-win/Kadro.vst3")

set (_kadro_host_Win64 "${KADRO_WINE}" "${KADRO_WINDOWS_X86_64_BUILD}/tests/host/kadro_test_host_artefacts/Release/kadro_test_host.exe")
set (_kadro_host_Win32 "${KADRO_WINE}" "${KADRO_WINDOWS_I686_BUILD}/tests/host/kadro_test_host_artefacts/Release/kadro_test_host.exe")
set (_kadro_host_Win64_VST2 ${_kadro_host_Win64})
set (_kadro_host_Win64_VST3 ${_kadro_host_Win64})
set (_kadro_host_Win32_VST3 ${_kadro_host_Win32})

set (KADRO_WINDOWS_PLUGINS Win64_VST2 Win64_VST3 Win32_VST3)

# Registers a check run under wine; command is the host and its arguments (a list).
function (kadro_add_wine_test name)
    add_test (NAME ${name} COMMAND ${ARGN})
    set_tests_properties (${name} PROPERTIES
        ENVIRONMENT "${_kadro_wine_environment}"
        FIXTURES_REQUIRED KadroWinePrefix
        TIMEOUT 120)
endfunction()

# Called by kadro_add_host_check (tests/host) for every check it registers for the Linux plug-ins
# and not marked LINUX_ONLY, so that the Windows binaries go through the same ones; VST3_ONLY
# leaves out the VST 2.4 plug-in.
function (kadro_add_windows_host_check what mode)
    cmake_parse_arguments (PARSE_ARGV 2 check "VST3_ONLY" "" "")

    foreach (plugin IN LISTS KADRO_WINDOWS_PLUGINS)
        if (check_VST3_ONLY AND NOT plugin MATCHES "VST3$")
            continue()
        endif()

        kadro_add_wine_test (host.${plugin}.${what} ${_kadro_host_${plugin}} ${mode} "${_kadro_plugin_${plugin}}"
                             ${check_UNPARSED_ARGUMENTS})
    endforeach()
endfunction()

# The VST 2.4 bank into the VST3 plug-in, both 64-bit (the 32-bit host cannot load the VST 2.4 DLL).
kadro_add_wine_test (host.Win64_VST3.StateCarriesTheVst2ChunkAndReadsAVst2Bank
    ${_kadro_host_Win64} vst3-state "${_kadro_plugin_Win64_VST3}" "${_kadro_plugin_Win64_VST2}")

# The editor at the scale of Setting.xml in the prefix's user application-data folder. There is one
# such folder for all checks, so the checks of scale 2 start when those of scale 1 have ended.
set (_kadro_earlier_scale_checks)

foreach (scale 1 2)
    math (EXPR width "794 * ${scale}")
    math (EXPR height "331 * ${scale}")
    set (scale_checks)

    foreach (plugin IN LISTS KADRO_WINDOWS_PLUGINS)
        set (name host.${plugin}.OpensEditorAtTheSettingsFileScale${scale})
        kadro_add_wine_test (${name} "${_kadro_wine_prefix_script}" scale ${scale}
            ${_kadro_host_${plugin}} editor "${_kadro_plugin_${plugin}}" --expect-size ${width}x${height})
        set_tests_properties (${name} PROPERTIES DEPENDS "${_kadro_earlier_scale_checks}")
        list (APPEND scale_checks ${name})
    endforeach()

    set (_kadro_earlier_scale_checks ${scale_checks})
endforeach()

# The preset files' names and listing order through Windows file paths (tests/windows/CMakeLists.txt).
set (_kadro_file_tests_Win64 "${KADRO_WINDOWS_X86_64_BUILD}/tests/windows/kadro_preset_file_tests.exe")
set (_kadro_file_tests_Win32 "${KADRO_WINDOWS_I686_BUILD}/tests/windows/kadro_preset_file_tests.exe")

foreach (arch Win64 Win32)
    kadro_add_wine_test (windows.${arch}.PresetFileNamesAndListingOrder "${KADRO_WINE}" "${_kadro_file_tests_${arch}}")
endforeach()

#===================================================================================================
# Across builds: the Windows binaries against each other and against the Linux ones of the same
# format. Each saves the state of the state check and renders the test signal with several stages
# on; then states are compared byte for byte and loaded by the other build, and the audio is
# compared: bit for bit between the Windows builds, within a tight tolerance against Linux, whose
# maths library rounds sinf, cosf, log10f and powf differently in the last bits.
set (_kadro_host_Linux_VST2 kadro_test_host)
set (_kadro_host_Linux_VST3 kadro_test_host)
set (_kadro_plugin_Linux_VST2 "$<TARGET_FILE:Kadro_VST>")
set (_kadro_plugin_Linux_VST3 "$<GENEX_EVAL:$<TARGET_PROPERTY:Kadro_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set (_kadro_across_dir "${_kadro_windows_dir}/across")
file (MAKE_DIRECTORY "${_kadro_across_dir}")

set (KADRO_WINDOWS_AUDIO_TOLERANCE 1.0e-5)  # -100 dB; measured up to 4.8e-7
set (_kadro_render_settings --set EQ_Switch=1 --set EQ_Level1=0.8 --set Drive_Switch=1 --set Drive_Type=0.5
                            --set Filter_Switch=1 --set Comp_Switch=1 --set Comp_Type=0.1578947
                            --set Separation_Switch=1 --set Separation_Amount=0.8 --set Limit_Switch=1)

# The path of build's file in across_dir, as the host of reader takes it.
function (kadro_across_file out build reader)
    set (file "${_kadro_across_dir}/${build}")

    if (reader MATCHES "^Win")
        kadro_windows_path (file "${file}")
    endif()

    set (${out} "${file}" PARENT_SCOPE)
endfunction()

foreach (build IN LISTS KADRO_WINDOWS_PLUGINS ITEMS Linux_VST2 Linux_VST3)
    set (_kadro_file_${build} "${_kadro_across_dir}/${build}")
    kadro_across_file (file ${build} ${build})

    set (save host.${build}.SavesStateForTheOtherBuilds)
    set (render host.${build}.RendersStagesOnForTheOtherBuilds)
    set (automated host.${build}.RendersAutomatedAudioForTheOtherBuilds)
    kadro_add_wine_test (${save} ${_kadro_host_${build}} save-state "${_kadro_plugin_${build}}" "${file}.state")
    kadro_add_wine_test (${render} ${_kadro_host_${build}} render "${_kadro_plugin_${build}}" "${file}.f32"
                         ${_kadro_render_settings})
    kadro_add_wine_test (${automated} ${_kadro_host_${build}} save-audio "${_kadro_plugin_${build}}" "${file}.audio")
    set_tests_properties (${save} PROPERTIES FIXTURES_SETUP KadroAcrossState_${build})
    set_tests_properties (${render} ${automated} PROPERTIES FIXTURES_SETUP KadroAcrossAudio_${build})
endforeach()

# build, the other build, audio tolerance (0: bit for bit)
set (_kadro_pairs
    Win64_VST3 Win32_VST3 0
    Win32_VST3 Win64_VST3 0
    Win64_VST3 Linux_VST3 ${KADRO_WINDOWS_AUDIO_TOLERANCE}
    Linux_VST3 Win64_VST3 ${KADRO_WINDOWS_AUDIO_TOLERANCE}
    Win64_VST2 Linux_VST2 ${KADRO_WINDOWS_AUDIO_TOLERANCE}
    Linux_VST2 Win64_VST2 ${KADRO_WINDOWS_AUDIO_TOLERANCE})

list (LENGTH _kadro_pairs _kadro_pair_items)
math (EXPR _kadro_last_pair "${_kadro_pair_items} / 3 - 1")

foreach (pair RANGE ${_kadro_last_pair})
    math (EXPR at "${pair} * 3")
    math (EXPR at_other "${at} + 1")
    math (EXPR at_tolerance "${at} + 2")
    list (GET _kadro_pairs ${at} build)
    list (GET _kadro_pairs ${at_other} other)
    list (GET _kadro_pairs ${at_tolerance} tolerance)

    set (restore host.${build}.RestoresTheStateOf_${other})
    kadro_across_file (file ${other} ${build})
    kadro_add_wine_test (${restore} ${_kadro_host_${build}} restore-state "${_kadro_plugin_${build}}" "${file}.state")
    set_tests_properties (${restore} PROPERTIES FIXTURES_REQUIRED "KadroWinePrefix;KadroAcrossState_${other}")

    # Each comparison once, from the Windows build's side.
    if (build MATCHES "^Win" AND (other MATCHES "^Linux" OR build STRLESS other))
        set (same_state host.${build}.StateIsTheSameBytesAs_${other})
        add_test (NAME ${same_state} COMMAND "${CMAKE_COMMAND}" -E compare_files "${_kadro_file_${build}}.state" "${_kadro_file_${other}}.state")
        set_tests_properties (${same_state} PROPERTIES FIXTURES_REQUIRED "KadroAcrossState_${build};KadroAcrossState_${other}")

        # Bit for bit under the automated history of save-audio (every stage on, a parameter of
        # every group moving each block, types switching, two rates); within rounding for the
        # steady settings of render, since the maths libraries' last bits add up through glides.
        if (tolerance STREQUAL "0")
            set (same_audio host.${build}.AudioIsTheSameBitsAs_${other})
            set (audio_file_extension audio)
        else()
            set (same_audio host.${build}.AudioMatchesWithinRoundingOf_${other})
            set (audio_file_extension f32)
        endif()

        add_test (NAME ${same_audio} COMMAND kadro_test_host compare-audio "${_kadro_file_${build}}.${audio_file_extension}"
                                             "${_kadro_file_${other}}.${audio_file_extension}" ${tolerance})
        set_tests_properties (${same_audio} PROPERTIES FIXTURES_REQUIRED "KadroAcrossAudio_${build};KadroAcrossAudio_${other}")
    endif()
endforeach()
