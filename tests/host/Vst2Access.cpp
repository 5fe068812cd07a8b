/*
 * Fetches the raw AEffect behind a JUCE plug-in instance and queries the plug-in through it, past
 * JUCE's own wrapper methods. Each public function gets the pointer anew through an extensions
 * visitor, then reads fields or calls the dispatcher with one opcode. readEffectRecord answers
 * empty for other plug-in formats; the other functions require a VST 2.4 instance.
 */
#include "Vst2Access.h"

// The same interface headers as JUCE's VST 2.4 hosting code, from this target's vst2-headers folder.
namespace Vst2
{
struct AEffect;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

namespace
{
    // JUCE calls visitVSTClient only for a VST 2 instance, so for other formats the pointer keeps
    // its initial null. The effect still belongs to the instance and must not outlive it.
    Vst2::AEffect* getEffect (juce::AudioPluginInstance& instance)
    {
        struct Visitor  : juce::ExtensionsVisitor
        {
            void visitVSTClient (const VSTClient& client) override
            {
                // The SDK headers are included inside namespace Vst2, so to C++ this AEffect is a
                // type of its own and needs the cast.
                effect = reinterpret_cast<Vst2::AEffect*> (client.getAEffectPtr());
            }

            Vst2::AEffect* effect = nullptr;
        };

        Visitor visitor;
        instance.getExtensions (visitor);
        return visitor.effect;
    }

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

    // JUCE's client reads only the type and the channel count of an offered arrangement.
    Vst2::VstSpeakerArrangement makeArrangement (const juce::AudioChannelSet& channels)
    {
        Vst2::VstSpeakerArrangement arrangement {};
        arrangement.numChannels = channels.size();

        // A 5.1 set becomes kSpeakerArr51 with 6 channels; a quadraphonic set matches none of the
        // three and goes out as user-defined with 4.
        if      (channels == juce::AudioChannelSet::mono())          arrangement.type = Vst2::kSpeakerArrMono;
        else if (channels == juce::AudioChannelSet::stereo())        arrangement.type = Vst2::kSpeakerArrStereo;
        else if (channels == juce::AudioChannelSet::create5point1()) arrangement.type = Vst2::kSpeakerArr51;
        else                                                         arrangement.type = Vst2::kSpeakerArrUserDefined;

        return arrangement;
    }

    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

namespace Vst2Access
{
    std::optional<EffectRecord> readEffectRecord (juce::AudioPluginInstance& instance)
    {
        auto* effect = getEffect (instance);

        if (effect == nullptr)
            return {};

        EffectRecord record;
        record.uniqueId         = effect->uniqueID;
        record.version          = effect->version;
        record.vendorVersion    = (int) effect->dispatcher (effect, Vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f);
        record.numInputs        = effect->numInputs;
        record.numOutputs       = effect->numOutputs;
        record.hasEditor        = (effect->flags & Vst2::effFlagsHasEditor) != 0;
        record.programChunks    = (effect->flags & Vst2::effFlagsProgramChunks) != 0;
        record.processReplacing = (effect->flags & Vst2::effFlagsCanReplacing) != 0;
        record.doublePrecision  = (effect->flags & Vst2::effFlagsCanDoubleReplacing) != 0;
        record.isSynth          = (effect->flags & Vst2::effFlagsIsSynth) != 0;
        return record;
    }

    int saveChunk (juce::AudioPluginInstance& instance)
    {
        auto* effect = getEffect (instance);
        jassert (effect != nullptr);

        // Index 0 asks for the whole bank, not one program. The plug-in stores the address of its
        // own memory in chunk, so nothing is freed here; only the byte count is returned.
        void* chunk = nullptr;
        return (int) effect->dispatcher (effect, Vst2::effGetChunk, 0, 0, &chunk, 0.0f);
    }

    bool offerSpeakerArrangement (juce::AudioPluginInstance& instance,
                                  const juce::AudioChannelSet& input,
                                  const juce::AudioChannelSet& output)
    {
        auto* effect = getEffect (instance);
        jassert (effect != nullptr && input.size() <= 8 && output.size() <= 8);

        auto in = makeArrangement (input);
        auto out = makeArrangement (output);
        // The input arrangement travels as an integer in the value argument, the output one as the
        // pointer. Both are locals, valid only until the dispatcher returns.
        return effect->dispatcher (effect, Vst2::effSetSpeakerArrangement, 0,
                                   (Vst2::VstIntPtr) &in, &out, 0.0f) != 0;
    }

    bool setParameterFromText (juce::AudioPluginInstance& instance, int index, const juce::String& text)
    {
        auto* effect = getEffect (instance);
        jassert (effect != nullptr);

        // The dispatcher takes a non-const pointer, so the text is copied to a local string that
        // lasts through the call.
        auto utf8 = text.toStdString();
        return effect->dispatcher (effect, Vst2::effString2Parameter, index, 0, utf8.data(), 0.0f) != 0;
    }
}
