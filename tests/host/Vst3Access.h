#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The VST3 SDK's interface headers that JUCE ships; the SDK's implementations stay in JUCE.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wshadow", "-Wsign-conversion", "-Wconversion",
                                     "-Wextra-semi", "-Wzero-as-null-pointer-constant", "-Wunused-parameter")
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

// What a VST3 host reaches of a plug-in beyond JUCE's hosting classes. Only for instances created
// by juce::VST3PluginFormat.
namespace Vst3Access
{
    // The plug-in's component, which the host hands its saved state; null for other instances.
    Steinberg::Vst::IComponent* getComponent (juce::AudioPluginInstance&);

    //==============================================================================
    // A seekable, sizeable memory stream, as hosts give to IComponent::getState and setState. It
    // lives in the caller's scope: the reference count is kept for the plug-in but never deletes.
    class MemoryStream final : public Steinberg::IBStream,
                               public Steinberg::ISizeableStream
    {
    public:
        // Room for `reserve` bytes is allocated up front, so writing that much takes no heap call.
        explicit MemoryStream (size_t reserve = 0);
        explicit MemoryStream (const juce::MemoryBlock& content);
        virtual ~MemoryStream() = default;

        juce::MemoryBlock getContent() const;

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override;
        Steinberg::uint32 PLUGIN_API addRef() override   { return ++references; }
        Steinberg::uint32 PLUGIN_API release() override  { return --references; }

        Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
        Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
        Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
        Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

        Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
        Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

    private:
        juce::MemoryBlock storage;
        size_t size = 0, position = 0;
        std::atomic<Steinberg::uint32> references { 1 };

        JUCE_DECLARE_NON_COPYABLE (MemoryStream)
    };

    // The component's state, as a host saves it with the project; empty when getState fails.
    juce::MemoryBlock getComponentState (Steinberg::Vst::IComponent&);

    // Hands the component a state as a host restoring a project does; the answer of setState.
    Steinberg::tresult setComponentState (Steinberg::Vst::IComponent&, const juce::MemoryBlock&);
}
