/*
 * Turns parameter values into finished settings for the DSP units. A changed parameter is looked
 * up in a table in parameterChanged, which has publishSettings rebuild the group it belongs to and
 * then raises atomic flags saying what changed. The finished sets wait in one pending slot per
 * group, so no unit is touched from the thread that moved the parameter. At construction
 * updateAllFromParameters sends the groups through the same builders, then has the waiting sets
 * taken in at once.
 */
#include "PluginProcessor.h"

namespace
{
    using Flag = std::atomic<bool> QuillonAudioProcessor::*;

    BiquadUnit::Settings biquadSettings (int type, float frequency, float q, float gainDb, float sampleRate) noexcept
    {
        BiquadUnit::Settings settings;
        settings.type = type;
        settings.frequency = frequency;
        settings.q = q;
        settings.gainDb = gainDb;
        settings.sampleRate = sampleRate;
        // Runs after all five fields are in place, so that what it derives comes from the complete
        // set and not from a mix of new values and defaults.
        settings.updateTargets();
        return settings;
    }

    // Ties one EQ band to its three parameters. The start, mid and end numbers go to
    // mapWithMidpoint in that order; the level has none of its own because the bands share one
    // gain range.
    struct EqBandMapping
    {
        // The number BiquadUnit knows the curve by, not the band's position: the bands use 2, 0
        // and 1 in turn.
        int type;
        const char* freqID;  float freqStart, freqMid, freqEnd;
        const char* qID;     float qStart, qMid, qEnd;
        const char* levelID;
    };

    // Gains run from -36 to +12 dB in every band.
    constexpr EqBandMapping eqBandMappings[] = {
        { 2, ParamID::eqFreq1, 100.0f,  4000.0f, 24000.0f, ParamID::eqQ1, 0.1f, 0.5f, 1.0f, ParamID::eqLevel1 },  // low shelf
        { 0, ParamID::eqFreq2, 400.0f,  8000.0f, 40000.0f, ParamID::eqQ2, 0.1f, 4.0f, 8.0f, ParamID::eqLevel2 },  // peaking
        { 1, ParamID::eqFreq3, 100.0f, 10000.0f, 40000.0f, ParamID::eqQ3, 0.1f, 0.5f, 1.0f, ParamID::eqLevel3 },  // high shelf
    };
}

// Each row names the group whose units the parameter retunes and the change flags it raises besides
// the two preset flags.
void QuillonAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    using G = SettingsGroup;
    using P = QuillonAudioProcessor;

    // An EQ row raises two flags, one for its band and one for the single control: eqQ2 raises
    // eqBand2Changed and eqQ2Changed. A nullptr fills an unused place. Rows with G::none retune no
    // unit, yet they are listed because some, such as power, still have a flag to raise.
    static constexpr struct { const char* id; G group; Flag flags[2]; } rows[] = {
        { ParamID::eqSwitch,         G::none,       { nullptr,                     nullptr } },
        { ParamID::eqFreq1,          G::eqBand1,    { &P::eqBand1Changed,          &P::eqFreq1Changed } },
        { ParamID::eqQ1,             G::eqBand1,    { &P::eqBand1Changed,          &P::eqQ1Changed } },
        { ParamID::eqLevel1,         G::eqBand1,    { &P::eqBand1Changed,          &P::eqLevel1Changed } },
        { ParamID::eqFreq2,          G::eqBand2,    { &P::eqBand2Changed,          &P::eqFreq2Changed } },
        { ParamID::eqQ2,             G::eqBand2,    { &P::eqBand2Changed,          &P::eqQ2Changed } },
        { ParamID::eqLevel2,         G::eqBand2,    { &P::eqBand2Changed,          &P::eqLevel2Changed } },
        { ParamID::eqFreq3,          G::eqBand3,    { &P::eqBand3Changed,          &P::eqFreq3Changed } },
        { ParamID::eqQ3,             G::eqBand3,    { &P::eqBand3Changed,          &P::eqQ3Changed } },
        { ParamID::eqLevel3,         G::eqBand3,    { &P::eqBand3Changed,          &P::eqLevel3Changed } },
        { ParamID::driveSwitch,      G::none,       { nullptr,                     nullptr } },
        { ParamID::driveType,        G::drive,      { &P::driveTypeChanged,        nullptr } },
        { ParamID::driveAmount,      G::drive,      { &P::driveAmountChanged,      nullptr } },
        { ParamID::driveTone,        G::toneFilter, { &P::driveToneChanged,        nullptr } },
        { ParamID::filterSwitch,     G::none,       { nullptr,                     nullptr } },
        { ParamID::filterType,       G::passFilter, { &P::filterTypeChanged,       nullptr } },
        { ParamID::filterCut,        G::passFilter, { &P::filterCutChanged,        nullptr } },
        { ParamID::filterRes,        G::passFilter, { &P::filterResChanged,        nullptr } },
        { ParamID::compSwitch,       G::none,       { &P::compSwitchChanged,       nullptr } },
        { ParamID::compAmount,       G::compressor, { &P::compAmountChanged,       nullptr } },
        { ParamID::compType,         G::compressor, { &P::compTypeChanged,         nullptr } },
        { ParamID::separationSwitch, G::none,       { nullptr,                     nullptr } },
        { ParamID::separationDouble, G::delayLine,  { nullptr,                     nullptr } },
        { ParamID::separationAmount, G::separation, { &P::separationAmountChanged, nullptr } },
        { ParamID::input,            G::gains,      { &P::inputChanged,            nullptr } },
        { ParamID::output,           G::gains,      { &P::outputChanged,           nullptr } },
        { ParamID::limitSwitch,      G::none,       { nullptr,                     nullptr } },
        { ParamID::mix,              G::gains,      { &P::mixChanged,              nullptr } },
        { ParamID::power,            G::none,       { &P::powerChanged,            nullptr } },
    };

    // An ID that matches no row falls out of the loop without publishing anything, but still marks
    // the preset as modified below.
    for (const auto& row : rows)
    {
        // Compares the text of the two IDs, not their addresses, since parameterID is a
        // juce::String.
        if (parameterID != row.id)
            continue;

        // Comes before the flags, so whoever sees one of them set finds the rebuilt group already
        // published. The new value is not passed along: the build reads the parameters itself.
        publishSettings (row.group);

        for (auto flag : row.flags)
            if (flag != nullptr)
                (this->*flag).store (true);

        break;
    }

    // Stored first, so a timer that sees presetModifiedChanged also sees presetModified.
    presetModified.store (true);
    presetModifiedChanged.store (true);
}

// Runs on the thread that changed the parameter. Every group is rebuilt whole from the current
// values of all its parameters, so both channels and all of a group's settings always agree, and
// whichever build is newest carries every change made before it (SettingsHandover.h).
//
// The rate, too, is read inside the build, after the ticket is drawn: a build that still reads the
// rate of before a prepareToPlay then holds an older ticket than the sets that prepareToPlay
// publishes for the new rate, and cannot replace them.
void QuillonAudioProcessor::publishSettings (SettingsGroup group) noexcept
{
    // Both helpers are lambdas, not values fetched here, so each load happens inside the build
    // that calls them. The pointer for an ID is used unchecked, so every ID named below must be
    // registered with parameters.
    auto value = [this] (const char* id) { return parameters.getRawParameterValue (id)->load(); };
    auto rate = [this] { return settingsSampleRate.load(); };

    // Shared by the three bands. The caller must pass the slot and the mapping row of the same
    // band, as nothing here checks that they belong together.
    auto eqBand = [&] (SettingsHandover<BiquadUnit::Settings>& pending, const EqBandMapping& band)
    {
        pending.publish ([&] (BiquadUnit::Settings& s)
        {
            // Overwrites the whole set, so nothing from an earlier build survives in the slot.
            s = biquadSettings (band.type,
                                ::mapWithMidpoint (band.freqStart, band.freqMid, band.freqEnd, value (band.freqID)),
                                ::mapWithMidpoint (band.qStart, band.qMid, band.qEnd, value (band.qID)),
                                ::mapWithMidpoint (-36.0f, 0.0f, 12.0f, value (band.levelID)),
                                rate());
            return true;
        });
    };

    switch (group)
    {
        case SettingsGroup::none:
            break;

        case SettingsGroup::eqBand1:
            eqBand (eqBand1Pending, eqBandMappings[0]);
            break;

        case SettingsGroup::eqBand2:
            eqBand (eqBand2Pending, eqBandMappings[1]);
            break;

        case SettingsGroup::eqBand3:
            eqBand (eqBand3Pending, eqBandMappings[2]);
            break;

        case SettingsGroup::drive:
            drivePending.publish ([&] (DriveUnit::Settings& s)
            {
                const float type = value (ParamID::driveType);
                // Doubling spreads 0..1 over the three curves of DriveUnit: 0 gives 0, 0.5 gives 1
                // and 1 gives 2.
                s.type = juce::roundToInt (type + type);
                s.amount = ::mapWithMidpoint (0.0f, 0.3f, 1.0f, value (ParamID::driveAmount));
                // The fields were written directly, not through setType and setAmount, so
                // driveTarget is stale until this call. With type 1 and amount 0.3 it becomes 8 *
                // 0.3 + 1 = 3.4.
                s.updateTargets();
                return true;
            });
            break;

        case SettingsGroup::toneFilter:
            toneFilterPending.publish ([&] (BiquadUnit::Settings& s)
            {
                const float tone = value (ParamID::driveTone);
                const float g = ::mapWithMidpoint (0.0f, 0.2f, 0.95f, tone);
                // One control moves both the corner and the gain of a high shelf (type 1, as in
                // the third EQ band). A g of 0 cuts by 12 dB and a g of 0.95 by 0.6 dB.
                s = biquadSettings (1, ::mapWithMidpoint (1000.0f, 10000.0f, 20000.0f, tone), 1.0f,
                                    -12.0f * (1.0f - g), rate());
                return true;
            });
            break;

        case SettingsGroup::passFilter:
            passFilterPending.publish ([&] (BiquadUnit::Settings& s)
            {
                // Types 0 to 2 are the EQ curves, so the filter choices start at 3: a parameter
                // value of 0 gives 3, and 1 gives 4. The gain is fixed at 0 dB.
                s = biquadSettings (juce::roundToInt (value (ParamID::filterType)) + 3,
                                    ::mapWithMidpoint (80.0f, 4000.0f, 60000.0f, value (ParamID::filterCut)),
                                    ::mapWithMidpoint (0.8f, 2.5f, 6.0f, value (ParamID::filterRes)),
                                    0.0f, rate());
                return true;
            });
            break;

        case SettingsGroup::compressor:
            compressorPending.publish ([&] (CompressorUnit::Settings& s)
            {
                const float amount = value (ParamID::compAmount);
                // Value 0 gives index 0 and value 1 gives compTypeScale - 1, with rounding to the
                // nearest index in between.
                const int index = juce::roundToInt ((float) (compTypeScale - 1) * value (ParamID::compType));

                // Indices 6 to 19 select no type and leave the compressor as it is, amount included.
                if (index < 0 || index > 5)
                    return false;

                // The slot may still hold a set built for another rate.
                if (const float r = rate(); s.sampleRate != r)
                    s.setSampleRate (r);

                // Unlike the filter groups, this edits the set found in the slot instead of
                // replacing it, which is why the rate had to be compared first. The builder's
                // answer is whatever setTypeAndAmount reports.
                return s.setTypeAndAmount (amount, index);
            });
            break;

        case SettingsGroup::separation:
            separationPending.publish ([&] (SeparationTargets& t)
            {
                const float amount = value (ParamID::separationAmount);
                // Mid and side are both 1 at amount 0.5, and moving away from there lowers just
                // one of them. Amount 0.25 gives mid 1 and side 0.5; amount 0.75 gives mid 0.5 and
                // side 1; amount 0 leaves mid alone.
                t.mid = 2.0f * std::min (1.0f - amount, 0.5f);
                t.side = 2.0f * std::min (amount, 0.5f);
                return true;
            });
            break;

        // There is no set to build for this group: the change is passed on as a request, by
        // raising a counter.
        case SettingsGroup::delayLine:
            // The audio thread empties the ring itself, whole, before its next sample.
            delayClearRequests.fetch_add (1);
            break;

        case SettingsGroup::gains:
            gainsPending.publish ([&] (GainTargets& t)
            {
                // Linear gains: 1 is unity and 3.16228 is 10^(10 / 20), or +10 dB. The mix below
                // is used as it stands.
                t.input = ::mapWithMidpoint (0.0f, 1.0f, 3.16228f, value (ParamID::input));
                t.output = ::mapWithMidpoint (0.0f, 1.0f, 3.16228f, value (ParamID::output));
                t.mix = value (ParamID::mix);
                return true;
            });
            break;
    }
}

// Called once by the constructor, before any other thread can reach the processor; the sets are
// therefore taken into the units straight away.
void QuillonAudioProcessor::updateAllFromParameters()
{
    // Calls publishSettings directly instead of going through parameterChanged, so this first fill
    // does not mark the preset as modified.
    publishSettings (SettingsGroup::eqBand1);
    eqBand1Changed = true;
    publishSettings (SettingsGroup::eqBand2);
    eqBand2Changed = true;
    publishSettings (SettingsGroup::eqBand3);

    for (auto* flag : { &eqBand3Changed, &eqFreq1Changed, &eqQ1Changed, &eqLevel1Changed,
                        &eqFreq2Changed, &eqQ2Changed, &eqLevel2Changed,
                        &eqFreq3Changed, &eqQ3Changed, &eqLevel3Changed })
        flag->store (true);

    publishSettings (SettingsGroup::drive);
    publishSettings (SettingsGroup::toneFilter);
    driveTypeChanged = true;
    driveAmountChanged = true;
    driveToneChanged = true;

    publishSettings (SettingsGroup::passFilter);
    filterTypeChanged = true;
    filterCutChanged = true;
    filterResChanged = true;

    publishSettings (SettingsGroup::compressor);
    publishSettings (SettingsGroup::separation);
    publishSettings (SettingsGroup::delayLine);
    compTypeChanged = true;
    compSwitchChanged = true;

    publishSettings (SettingsGroup::gains);
    inputChanged = true;
    outputChanged = true;
    mixChanged = true;
    powerChanged = true;

    // Has to follow the last publishSettings above, since a set published after this call would
    // not be in its unit when the constructor goes on.
    takePendingSettings();

    // A newly built processor counts as unmodified. The value is again stored ahead of its change
    // flag, so a reader woken by the flag sees false.
    presetModified.store (false);
    presetModifiedChanged.store (true);
}
