#pragma once

// Host-side view of the VST 2.4 interface: fst's declarations with one type changed.
//
// fst declares VstSpeakerArrangement with an open-ended speakers[] array, so its sizeof covers only
// the two ints in front. JUCE's hosting code (VstSpeakerConfigurationHolder::allocate in
// juce_VSTCommon.h, used by VSTPluginInstance::prepareToPlay) sizes each arrangement as
// sizeof (VstSpeakerArrangement) + (max (8, n) - 8) * sizeof (VstSpeakerProperties), i.e. it takes
// sizeof to include eight speakers. Against fst's header a stereo arrangement gets 8 bytes and the
// two speakers are written past the end of the block: heap corruption on every prepareToPlay.
//
// This folder comes first on the host's include path only. The macro below renames fst's typedef
// (FST_TYPE (SpeakerArrangement) pastes to VstSpeakerArrangement, which is rescanned and replaced),
// and the struct below declares the same layout with room for eight speakers, which is what JUCE's
// arithmetic expects. The plug-ins keep fst's header unchanged: JUCE's client sizes its own
// arrangements with offsetof (..., speakers), which agrees with both declarations.
#define VstSpeakerArrangement FstOpenVstSpeakerArrangement
#include_next <pluginterfaces/vst2.x/aeffect.h>
#undef VstSpeakerArrangement

// JUCE includes this header inside namespace Vst2, after the standard headers (offsetof).
struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

static_assert (offsetof (VstSpeakerArrangement, numChannels) == offsetof (FstOpenVstSpeakerArrangement, numChannels)
                && offsetof (VstSpeakerArrangement, speakers) == offsetof (FstOpenVstSpeakerArrangement, speakers),
               "the fixed-size arrangement must keep fst's layout");
