/*
 * Defines each parameter's ID string once as a named constant, then gathers the same constants
 * into one array in host order. Code that needs one parameter can use its constant, and code that
 * walks over them all can use the array. The order of the single constants has no effect; a
 * parameter's position comes from the array alone.
 */
#pragma once

#include <array>

// The 29 parameter IDs. Each ID is also the parameter's display name; hosts store automation by
// them and by their position in hostOrder, so neither may change.
namespace ParamID
{
    inline constexpr const char* eqSwitch          = "EQ_Switch";
    inline constexpr const char* eqFreq1           = "EQ_Freq1";
    inline constexpr const char* eqQ1              = "EQ_Q1";
    inline constexpr const char* eqLevel1          = "EQ_Level1";
    inline constexpr const char* eqFreq2           = "EQ_Freq2";
    inline constexpr const char* eqQ2              = "EQ_Q2";
    inline constexpr const char* eqLevel2          = "EQ_Level2";
    inline constexpr const char* eqFreq3           = "EQ_Freq3";
    inline constexpr const char* eqQ3              = "EQ_Q3";
    inline constexpr const char* eqLevel3          = "EQ_Level3";
    inline constexpr const char* driveSwitch       = "Drive_Switch";
    inline constexpr const char* driveType         = "Drive_Type";
    inline constexpr const char* driveAmount       = "Drive_Amount";
    inline constexpr const char* driveTone         = "Drive_Tone";
    inline constexpr const char* filterSwitch      = "Filter_Switch";
    inline constexpr const char* filterType        = "Filter_Type";
    inline constexpr const char* filterCut         = "Filter_Cut";
    inline constexpr const char* filterRes         = "Filter_Res";
    inline constexpr const char* compSwitch        = "Comp_Switch";
    // The amount comes before the type here, unlike in the drive and filter groups, and hostOrder
    // keeps that order.
    inline constexpr const char* compAmount        = "Comp_Amount";
    inline constexpr const char* compType          = "Comp_Type";
    inline constexpr const char* separationSwitch  = "Separation_Switch";
    inline constexpr const char* separationDouble  = "Separation_Double";
    inline constexpr const char* separationAmount  = "Separation_Amount";
    inline constexpr const char* input             = "Input";
    inline constexpr const char* output            = "Output";
    inline constexpr const char* limitSwitch       = "Limit_Switch";
    inline constexpr const char* mix               = "Mix";
    inline constexpr const char* power             = "Power";

    // Also the length of hostOrder: a 30th entry there would not compile, but a missing one would,
    // leaving a null pointer at the end.
    inline constexpr int count = 29;

    // Positions count from 0: eqSwitch is 0, driveSwitch 10, filterSwitch 14, compSwitch 18,
    // separationSwitch 21, input 24 and power 28.
    inline constexpr std::array<const char*, count> hostOrder {
        eqSwitch, eqFreq1, eqQ1, eqLevel1, eqFreq2, eqQ2, eqLevel2, eqFreq3, eqQ3, eqLevel3,
        driveSwitch, driveType, driveAmount, driveTone,
        filterSwitch, filterType, filterCut, filterRes,
        compSwitch, compAmount, compType,
        separationSwitch, separationDouble, separationAmount,
        input, output, limitSwitch, mix, power
    };
}
