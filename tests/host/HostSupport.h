#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "shared/ParameterIDs.h"

#include <array>
#include <atomic>
#include <functional>
#include <thread>

// What every check of kadro_test_host shares: Kadro's identity, the loader, the verdict, the test
// signal and the message loop.
namespace HostSupport
{
    //==============================================================================
    // Kadro's identity as hosts see it.
    constexpr const char* expectedName = "Kadro";
    constexpr const char* expectedVendor = "Velmora";
    constexpr int expectedVst2Id = 0x47783667;  // 'Gx6g'
    constexpr int expectedVersionCode = 0x10002;

    // Defaults in the order of ParamID::hostOrder.
    constexpr std::array<float, ParamID::count> expectedDefaults {
        0.0f, 0.22f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.77f, 0.5f, 0.5f,  // EQ
        0.0f, 0.0f, 0.2f, 0.9f,                                          // Drive
        0.0f, 0.0f, 0.5f, 0.1f,                                          // Filter
        0.0f, 0.2f, 0.0f,                                                // Comp
        0.0f, 0.0f, 0.5f,                                                // Separation
        0.5f, 0.5f, 0.0f, 1.0f, 1.0f                                     // Input, Output, Limit, Mix, Power
    };

    constexpr double defaultSampleRate = 48000.0;
    constexpr int maxBlockSize = 512;

    //==============================================================================
    // Prints one line per check and turns the count of failures into the exit code.
    class Checks
    {
    public:
        bool expect (bool ok, const juce::String& what);

        template <typename Value>
        bool expectEqual (const Value& actual, const Value& expected, const juce::String& what)
        {
            return expect (actual == expected,
                           what + " is " + describe (expected) + (actual == expected ? "" : ", got " + describe (actual)));
        }

        int exitCode() const;

    private:
        static juce::String describe (const juce::String& s) { return "\"" + s + "\""; }
        static juce::String describe (const char* s)         { return describe (juce::String (s)); }
        static juce::String describe (bool b)                { return b ? "true" : "false"; }
        static juce::String describe (int i)                 { return juce::String (i) + " (0x" + juce::String::toHexString (i) + ")"; }
        static juce::String describe (double d)              { return juce::String (d, 9); }
        static juce::String describe (float f)               { return juce::String (f, 9); }

        int failures = 0;
    };

    //==============================================================================
    // Loads plug-ins the way a DAW does: scan the file for its types, then instantiate one.
    class Host
    {
    public:
        Host();

        std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& path, juce::PluginDescription& description,
                                                         double sampleRate = defaultSampleRate);

    private:
        juce::AudioPluginFormatManager formats;
    };

    bool isVst3 (const juce::AudioPluginInstance&);

    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& name);

    //==============================================================================
    // A reproducible two-channel signal with different content per channel, so that swapped,
    // summed or dropped channels show.
    class TestSignal
    {
    public:
        explicit TestSignal (double sampleRate) : rate (sampleRate) {}

        void fill (juce::AudioBuffer<float>& buffer, int numSamples);

    private:
        double rate;
        juce::int64 position = 0;
        juce::Random random { 0x6b61 };
    };

    struct ProcessResult
    {
        float maxDifference = 0.0f;
        bool allFinite = true;
    };

    // Runs numSamples of the test signal through a prepared plug-in in blocks of varying size,
    // comparing each output block with its input; output, when given, receives the two output
    // channels whole.
    ProcessResult processTestSignal (juce::AudioPluginInstance&, double sampleRate, int numSamples,
                                     juce::AudioBuffer<float>* output = nullptr);

    //==============================================================================
    // Whether the parameter switches a stage on or off: the "_Switch" ones, "Separation_Double"
    // and "Power".
    bool isStageSwitch (const juce::String& parameterID);

    // Every parameter of the plug-in's own set away from its default, at a distinct value.
    float movedValue (int index);

    // Moves every parameter of the plug-in's own set to its movedValue and lets the changes reach
    // the plug-in the way they do in a session: through a block of audio (VST3 processor) and the
    // message loop (VST3 controller). Leaves the plug-in prepared.
    void moveEveryParameter (juce::AudioPluginInstance&);

    //==============================================================================
    // A DAW's message loop delivers parameter changes to a VST3 edit controller asynchronously.
    void pumpMessages (int milliseconds);

    // Runs the message loop until the condition holds; the generous limit only stops a hang.
    bool pumpMessagesUntil (std::function<bool()> condition);

    //==============================================================================
    // Processes blocks of the test signal on its own thread, as a host's audio thread does while
    // the user works in the plug-in's window. beforeBlock and afterBlock, when given, run on that
    // thread around each block (host automation, or marking the thread's processing).
    class AudioThread
    {
    public:
        explicit AudioThread (juce::AudioPluginInstance&, std::function<void (int block)> beforeBlock = {},
                              std::function<void (int block)> afterBlock = {});
        ~AudioThread();

        void stop();

        int blocksProcessed() const { return blocks.load(); }

    private:
        void run();

        juce::AudioPluginInstance& instance;
        std::function<void (int)> beforeBlock, afterBlock;
        std::atomic<bool> running { true };
        std::atomic<int> blocks { 0 };
        std::thread thread;
    };
}
