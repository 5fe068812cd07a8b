#include "Vst3ClassIds.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wshadow")
#include <pluginterfaces/base/ipluginbase.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    // The order in which FUID::toString prints a TUID: COM-style builds (Windows) keep the first
    // three fields as little-endian numbers, the others the bytes as they come.
    juce::String printedClassId (const Steinberg::TUID cid)
    {
        static constexpr int printOrder[16] =
           #if COM_COMPATIBLE
            { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };
           #else
            { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
           #endif

        juce::String text;

        for (auto index : printOrder)
            text << juce::String::toHexString ((juce::uint8) cid[index]).paddedLeft ('0', 2).toUpperCase();

        return text;
    }

    juce::Array<juce::File> candidateBinaries (const juce::File& file)
    {
        if (! file.isDirectory())
            return { file };

        // A bundle: every architecture's binary; only this process's own will load.
        juce::Array<juce::File> binaries;

        for (const auto& folder : file.getChildFile ("Contents").findChildFiles (juce::File::findDirectories, false))
            binaries.add (folder.getChildFile (file.getFileNameWithoutExtension() + ".so"));

        return binaries;
    }
}

juce::StringArray vst3ClassIds (const juce::String& path)
{
    using GetFactory = Steinberg::IPluginFactory* (PLUGIN_API*) ();

    for (const auto& binary : candidateBinaries (juce::File (path)))
    {
        // The host has loaded this module already: this only takes another reference to it.
        juce::DynamicLibrary module;

        if (! module.open (binary.getFullPathName()))
            continue;

        auto getFactory = (GetFactory) module.getFunction ("GetPluginFactory");
        auto* factory = getFactory != nullptr ? getFactory() : nullptr;

        if (factory == nullptr)
            continue;

        juce::StringArray ids;

        for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
        {
            Steinberg::PClassInfo info {};

            if (factory->getClassInfo (i, &info) == Steinberg::kResultOk)
                ids.add (printedClassId (info.cid));
        }

        factory->release();
        return ids;
    }

    return {};
}
