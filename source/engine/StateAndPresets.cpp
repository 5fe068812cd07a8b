#include "PluginProcessor.h"
#include "UntrustedXml.h"
#include "../shared/XmlFileFormat.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace
{
    // "VC2!" little-endian: the header of JUCE's binary XML block (AudioProcessor::copyXmlToBinary).
    constexpr juce::uint32 xmlBlockMagic = 0x21324356;
    constexpr int xmlBlockHeaderSize = 8;

    struct ResetValue
    {
        const char* id;
        float value;
    };

    // What "Reset Preset" sets, in this order: the defaults, except that Mix resets half wet.
    constexpr ResetValue resetValues[] {
        { ParamID::eqSwitch, 0.0f },         { ParamID::eqFreq1, 0.22f },         { ParamID::eqQ1, 0.5f },
        { ParamID::eqLevel1, 0.5f },         { ParamID::eqFreq2, 0.5f },          { ParamID::eqQ2, 0.5f },
        { ParamID::eqLevel2, 0.5f },         { ParamID::eqFreq3, 0.77f },         { ParamID::eqQ3, 0.5f },
        { ParamID::eqLevel3, 0.5f },
        { ParamID::driveSwitch, 0.0f },      { ParamID::driveType, 0.0f },        { ParamID::driveAmount, 0.2f },
        { ParamID::driveTone, 0.9f },
        { ParamID::filterSwitch, 0.0f },     { ParamID::filterType, 0.0f },       { ParamID::filterCut, 0.5f },
        { ParamID::filterRes, 0.1f },
        { ParamID::compSwitch, 0.0f },       { ParamID::compAmount, 0.2f },       { ParamID::compType, 0.0f },
        { ParamID::separationSwitch, 0.0f }, { ParamID::separationAmount, 0.5f }, { ParamID::separationDouble, 0.0f },
        { ParamID::input, 0.5f },            { ParamID::output, 0.5f },           { ParamID::mix, 0.5f },
        { ParamID::limitSwitch, 0.0f },      { ParamID::power, 1.0f }
    };

    static_assert (std::size (resetValues) == (size_t) ParamID::count);

    // The parameter tree as XML with every parameter's current value. The tree itself receives
    // values only on JUCE's timer, and a "PARAM" child made when the tree was replaced may have
    // none at all, so the values are written from the parameters.
    std::unique_ptr<juce::XmlElement> createParameterDocument (juce::AudioProcessorValueTreeState& parameters)
    {
        auto xml = parameters.copyState().createXml();

        for (auto* id : ParamID::hostOrder)
        {
            auto* param = xml->getChildByAttribute ("id", id);

            if (param == nullptr)
            {
                param = xml->createNewChildElement ("PARAM");
                param->setAttribute ("id", id);
            }

            param->setAttribute ("value", (double) parameters.getRawParameterValue (id)->load());
        }

        return xml;
    }

    // Replaces the parameter tree when the document is of its type, letter case aside; each changed
    // parameter then reaches the listener. False when the type differs.
    bool restoreParameterDocument (juce::AudioProcessorValueTreeState& parameters, juce::XmlElement& xml)
    {
        if (! xml.getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
            return false;

        // JUCE reads "nan" as a number and would hand it to the parameter; without a value a
        // parameter takes its default, as for any "PARAM" that lacks one.
        for (auto* child : xml.getChildIterator())
            if (child->hasAttribute ("value") && std::isnan (child->getDoubleAttribute ("value")))
                child->removeAttribute ("value");

        parameters.replaceState (juce::ValueTree::fromXml (xml));
        return true;
    }

    // JUCE's integer reading (leading digits), in 64 bits so that long digit strings cannot wrap
    // into range, then kept within [low, high].
    int readBoundedInt (const juce::XmlElement& xml, const char* attribute, int low, int high)
    {
        return (int) juce::jlimit<juce::int64> (low, high, xml.getStringAttribute (attribute).getLargeIntValue());
    }

    // Header checks of AudioProcessor::getXmlFromBinary; the text goes through the untrusted
    // parser. A length field beyond the data is cut to the data.
    std::unique_ptr<juce::XmlElement> readStateChunk (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= xmlBlockHeaderSize
             || juce::ByteOrder::littleEndianInt (data) != xmlBlockMagic)
            return {};

        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

        if (length <= 0)
            return {};

        return UntrustedXml::parse (juce::addBytesToPointer (data, xmlBlockHeaderSize),
                                    (size_t) juce::jmin (length, sizeInBytes - xmlBlockHeaderSize));
    }

    // Writes a temporary file next to the target and moves it over the target only when every
    // byte arrived, so a failed write leaves the old file as it was. FileOutputStream does not
    // report a short write (a full disk), hence the size comparison.
    bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& content)
    {
        if (target == juce::File() || target.isDirectory())
            return false;

        juce::TemporaryFile temporary (target);

        {
            juce::FileOutputStream out (temporary.getFile());

            if (! out.openedOk() || ! out.write (content.getData(), content.getSize()))
                return false;

            out.flush();

            if (out.getStatus().failed())
                return false;
        }

        return temporary.getFile().getSize() == (juce::int64) content.getSize()
            && temporary.overwriteTargetFileWithTemporary();
    }
}

//==============================================================================
juce::File QuillonAudioProcessor::getDataFolder() const
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile (companyName)
               .getChildFile (productName);
}

void QuillonAudioProcessor::createPresetsFolder()
{
    const auto folder = getDataFolder().getChildFile ("Presets");

    if (! folder.isDirectory())
        folder.createDirectory();

    presetsFolder = folder.getFullPathName();
}

void QuillonAudioProcessor::readSettingsFile()
{
    const auto xml = UntrustedXml::parseFile (getDataFolder().getChildFile ("Setting.xml"));

    if (xml == nullptr || ! xml->hasTagName ("Setting") || ! xml->hasAttribute ("Scaling"))
        return;

    // The editor can lay out only these two scales; anything else is taken as 1.
    const int scale = xml->getIntAttribute ("Scaling");
    uiScale = (scale == 2) ? 2 : 1;
}

// A "PARAM" child that a replaced tree made without a value gets none until JUCE's timer runs,
// and JUCE then writes it past the undo manager, which would leave that parameter's next edit out
// of the undo history. Called after every replacement of the tree.
void QuillonAudioProcessor::storeMissingParameterValues()
{
    for (auto child : parameters.state)
        if (! child.hasProperty ("value"))
            if (auto* value = parameters.getRawParameterValue (child.getProperty ("id").toString()))
                child.setProperty ("value", value->load(), nullptr);
}

//==============================================================================
void QuillonAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = createParameterDocument (parameters);
    xml->setAttribute ("PresetName", presetName);
    xml->setAttribute ("PresetFolder", presetFolderIndex);
    xml->setAttribute ("PresetID", presetIndex);
    copyXmlToBinary (*xml, destData);
}

void QuillonAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = readStateChunk (data, sizeInBytes))
    {
        if (restoreParameterDocument (parameters, *xml))
        {
            storeMissingParameterValues();
            presetName = xml->getStringAttribute ("PresetName");

            // The editor indexes its folder list (49 = "Presets" itself) and steps presetIndex
            // by one, so both stay where that is safe.
            if (xml->hasAttribute ("PresetFolder"))
                presetFolderIndex = readBoundedInt (*xml, "PresetFolder", 0, 49);

            if (xml->hasAttribute ("PresetID"))
                presetIndex = readBoundedInt (*xml, "PresetID", -1, std::numeric_limits<int>::max() - 1);
        }

        presetModified = false;
        presetModifiedChanged = true;
    }

    undoManager.clearUndoHistory();
    undoManager.beginNewTransaction();
}

//==============================================================================
bool QuillonAudioProcessor::savePresetFile (juce::File file)
{
    auto xml = createParameterDocument (parameters);
    xml->setAttribute ("PresetName", presetName);

    juce::MemoryBlock text;

    {
        juce::MemoryOutputStream out (text, false);
        xml->writeTo (out, xmlFileFormat());
    }

    return replaceFileContent (file, text);
}

void QuillonAudioProcessor::loadPresetFile (juce::File file)
{
    if (auto xml = UntrustedXml::parseFile (file))
        if (restoreParameterDocument (parameters, *xml))
        {
            storeMissingParameterValues();
            presetName = xml->getStringAttribute ("PresetName");
        }

    undoManager.clearUndoHistory();
    undoManager.beginNewTransaction();
}

void QuillonAudioProcessor::resetPreset()
{
    undoManager.beginNewTransaction();

    for (const auto& reset : resetValues)
        if (auto* parameter = parameters.getParameter (reset.id))
            parameter->setValueNotifyingHost (reset.value);
}
