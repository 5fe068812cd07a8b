/*
 * Checks that the component state a VST3 plug-in saves is a VstW header and a VST 2.4 bank header
 * around the chunk its VST 2.4 counterpart saves, then that the VST3 plug-in restores its
 * parameters from a VST 2.4 bank. The layout half has to run first, because it compares the two
 * states before the second half moves any parameter. Failed layout checks are only counted, but a
 * plug-in that does not load or a state that is too short ends the run early, since the later
 * steps read from both.
 */
#include "StateWrapping.h"

#include "HostSupport.h"
#include "shared/ParameterIDs.h"

#include <cmath>
#include <cstring>
#include <iostream>

namespace
{
    using namespace HostSupport;

    // "VstW" header: magic, header size, version, bypass; then the 160-byte bank header.
    constexpr size_t vstwHeaderSize = 16;
    constexpr size_t bankHeaderSize = 160;
    constexpr size_t chunkOffset = vstwHeaderSize + bankHeaderSize;

    // Reads the four characters most significant byte first, as the state's own fields are read,
    // so tags and fields compare as plain integers.
    juce::uint32 fourCC (const char* text)  { return juce::ByteOrder::bigEndianInt (text); }

    std::unique_ptr<juce::AudioPluginInstance> loadVst2 (const juce::String& path, double sampleRate, int blockSize)
    {
        juce::VSTPluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, path);

        // Null stands for failure here and below; the error text is dropped and the caller reports
        // the path instead.
        if (types.isEmpty())
            return {};

        juce::String error;
        return format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error);
    }

    // What a VST3 host stores of the component: JUCE's host wraps it, base64, in its own state.
    juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& vst3)
    {
        juce::MemoryBlock hostState;
        vst3.getStateInformation (hostState);

        juce::MemoryBlock component;

        // Without readable XML or an IComponent element the block stays empty, which the caller's
        // size check then reports.
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* element = xml->getChildByName ("IComponent"))
                component.fromBase64Encoding (element->getAllSubText());

        return component;
    }

    void giveComponentState (juce::AudioPluginInstance& vst3, const juce::MemoryBlock& component)
    {
        // The reverse of componentStateOf: the same element and encoding, holding the component's
        // part alone.
        juce::XmlElement state ("VST3PluginState");
        state.createNewChildElement ("IComponent")->addTextElement (component.toBase64Encoding());

        juce::MemoryBlock hostState;
        juce::AudioProcessor::copyXmlToBinary (state, hostState);
        vst3.setStateInformation (hostState.getData(), (int) hostState.getSize());
    }
}

int checkVst3StateWrapsVst2Chunk (juce::AudioPluginInstance& vst3, const juce::String& vst2Path)
{
    Checks report;
    // An instance that has no sample rate yet reports 0, hence the fallback.
    auto vst2 = loadVst2 (vst2Path, vst3.getSampleRate() > 0 ? vst3.getSampleRate() : defaultSampleRate, maxBlockSize);

    if (! report.expect (vst2 != nullptr, "VST 2.4 plug-in loaded from " + vst2Path))
        return report.exitCode();

    // Both instances are fresh, so their states are alike.
    juce::MemoryBlock vst2Chunk;
    const bool gotChunk = juce::VSTPluginFormat::getChunkData (vst2.get(), vst2Chunk, false);
    report.expect (gotChunk && vst2Chunk.getSize() > 8, "VST 2.4 chunk of " + juce::String ((int) vst2Chunk.getSize()) + " bytes");

    const auto component = componentStateOf (vst3);

    // Everything below depends on this bound: the field reads and the memcmp stay inside the
    // state, and the subtraction for wrappedSize cannot wrap around.
    if (! report.expect (component.getSize() >= chunkOffset + vst2Chunk.getSize(),
                         "VST3 component state of " + juce::String ((int) component.getSize()) + " bytes"))
        return report.exitCode();

    const auto* bytes = static_cast<const char*> (component.getData());
    auto field = [bytes] (size_t offset) { return juce::ByteOrder::bigEndianInt (bytes + offset); };
    const auto wrappedSize = (juce::uint32) (component.getSize() - chunkOffset);

    report.expect (field (0) == fourCC ("VstW") && field (4) == 8 && field (8) == 1 && field (12) == 0,
                   "state starts with the VstW header, version 1, not bypassed");
    report.expect (field (16) == fourCC ("CcnK") && field (24) == fourCC ("FBCh"), "then a VST 2.4 chunk bank");
    // The size leaves out the bank's first two fields, 8 bytes. A state of 1176 bytes wraps 1000,
    // so this field holds 152 + 1000 = 1152 and the chunk size field 1000.
    report.expect (field (20) == bankHeaderSize - 8 + wrappedSize, "bank size covers the chunk");
    report.expect (field (32) == (juce::uint32) expectedVst2Id, "bank names the VST 2.4 plug-in ID");
    report.expect (field (36) == (juce::uint32) expectedVersionCode, "bank names the version");
    report.expect (field (vstwHeaderSize + 156) == wrappedSize, "bank chunk size is the rest of the state");
    // Compares only the VST 2.4 chunk's length, so the wrapped data may go on after it.
    report.expect (std::memcmp (bytes + chunkOffset, vst2Chunk.getData(), vst2Chunk.getSize()) == 0,
                   "bank chunk begins with the VST 2.4 plug-in's chunk, byte for byte");

    // A host that replaces the VST 2.4 plug-in by the VST3 one hands over the VST 2.4 bank.
    const auto& vst2Params = vst2->getParameters();

    // A different value per index, 0.05 for the first and 0.36 for index 10, so that values
    // landing on the wrong parameter show.
    for (int i = 0; i < juce::jmin (vst2Params.size(), ParamID::count); ++i)
        vst2Params[i]->setValueNotifyingHost (0.05f + 0.031f * (float) i);

    juce::MemoryBlock vst2Bank;
    vst2->getStateInformation (vst2Bank);
    giveComponentState (vst3, vst2Bank);
    // The controller learns of the new values through the message loop; read at once, getValue
    // could still return the old ones.
    pumpMessages (100);

    const auto& vst3Params = vst3.getParameters();
    int mismatches = 0;

    for (int i = 0; i < juce::jmin (vst2Params.size(), vst3Params.size(), ParamID::count); ++i)
    {
        // Measured against what the VST 2.4 plug-in reports, not the value sent, with a tolerance
        // for float rounding.
        if (std::abs (vst3Params[i]->getValue() - vst2Params[i]->getValue()) > 1.0e-6f)
        {
            std::cout << "        " << ParamID::hostOrder[(size_t) i] << ": " << vst3Params[i]->getValue()
                      << " instead of " << vst2Params[i]->getValue() << std::endl;
            ++mismatches;
        }
    }

    // The loop stops at the shortest list, so the size is checked too: a VST3 plug-in with too few
    // parameters would otherwise pass without a mismatch.
    report.expect (vst3Params.size() > ParamID::count - 1 && mismatches == 0,
                   "VST3 plug-in takes every value from the VST 2.4 bank");

    return report.exitCode();
}
