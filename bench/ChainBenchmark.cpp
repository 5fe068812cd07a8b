// Cost of the processing chain: stereo, 48 kHz, 512-sample blocks, on one core, for the plug-in's
// chain and for the straightforward reference in ReferenceChain.h, printed side by side.
//
//   kadro_bench                              all cases, five runs each, then the summary table
//   kadro_bench --benchmark_filter=steady    only the cases whose name matches
//   kadro_bench --profile steady [blocks]    one case of the plug-in's chain for 1000 (or the given
//                                            number of) blocks, untimed, for an instruction counter:
//                                            valgrind --tool=callgrind kadro_bench --profile steady
//
// The summary takes the median of the runs, which a busy machine disturbs least.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ReferenceChain.h"
#include "engine/PluginProcessor.h"

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // One second at 48 kHz. Callers start a block no later than signalLength - blockSize, so a
    // copy of blockSize samples stays inside the signal.
    constexpr int signalLength = 48000;

    enum class Case { steady, automated, automatedElsewhere, stagesOff };

    const char* nameOf (Case c)
    {
        switch (c)
        {
            case Case::steady:              return "a: every stage on, steady";
            case Case::automated:           return "b: every group automated each block";
            case Case::automatedElsewhere:  return "b': the same, changes made on another thread";
            case Case::stagesOff:           return "c: every stage off";
        }

        return "";
    }

    // One second of noise and a few sines at about -12 dBFS, replayed block after block.
    const juce::AudioBuffer<float>& testSignal()
    {
        // Built once, on the first call, and shared from then on. Both chains fetch it before
        // their timed loops, so generating it is not part of a measurement. The fixed seed repeats
        // the same noise on each run of the program.
        static const juce::AudioBuffer<float> signal = []
        {
            juce::AudioBuffer<float> b (2, signalLength);
            std::minstd_rand rng (5);
            std::uniform_real_distribution<float> noise (-0.1f, 0.1f);

            // The generator runs on from the left channel into the right and the slower sine
            // doubles its rate there, so the channels differ and the mid/side stage has a side
            // signal to work on. The three parts add up to at most 0.1 + 0.15 + 0.1 = 0.35.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < signalLength; ++i)
                    b.setSample (ch, i, noise (rng) + 0.15f * std::sin (0.013f * (float) i * (float) (ch + 1))
                                                    + 0.1f * std::sin (0.21f * (float) i));
            return b;
        }();
        return signal;
    }

    // One parameter of every group moves each block, slowly, as drawn automation does.
    struct Automation
    {
        const char* id;
        // Lowest point of the movement: wobble() adds between 0 and 0.05 to it.
        float base;
    };

    // The position in this table is the k handed to wobble(), and setReferenceAutomation() uses
    // the same numbers 0 to 10 in the same order. The bases equal the defaults in
    // reference::Values. Change one side without the other and the two chains run different
    // automation.
    constexpr Automation automated[] = {
        { ParamID::eqFreq1, 0.3f }, { ParamID::eqLevel2, 0.35f }, { ParamID::eqQ3, 0.5f },
        { ParamID::driveAmount, 0.4f }, { ParamID::driveTone, 0.7f }, { ParamID::filterCut, 0.7f },
        { ParamID::compAmount, 0.5f }, { ParamID::separationAmount, 0.6f },
        { ParamID::input, 0.55f }, { ParamID::output, 0.45f }, { ParamID::mix, 0.8f },
    };

    // A triangle between base and base + 0.05, with a period of its own for each k so that the
    // parameters don't turn together. For k = 0 the period is 64 blocks: block 16 gives base +
    // 0.025, block 32 the peak of base + 0.05, block 48 base + 0.025 again. Half a period is a
    // whole number of blocks, so two neighbouring blocks always differ and each one sets a new
    // target.
    float wobble (float base, int block, int k)
    {
        const int period = 64 + 8 * k;
        const float phase = (float) ((block + 5 * k) % period) / (float) period;
        return base + 0.1f * (phase < 0.5f ? phase : 1.0f - phase);
    }

    // Gives the processor the settings of a default reference::Values. They go in before
    // prepareToPlay, so preparation already finds the values the case starts from.
    void setUpPlugin (QuillonAudioProcessor& p, bool stagesOn)
    {
        // Takes normalised values from 0 to 1. The pointer is used directly, so each id must exist
        // in the processor's parameters.
        auto set = [&p] (const char* id, float v) { p.parameters.getParameter (id)->setValueNotifyingHost (v); };
        const reference::Values v;

        for (auto* id : { ParamID::eqSwitch, ParamID::driveSwitch, ParamID::filterSwitch, ParamID::compSwitch,
                          ParamID::separationSwitch, ParamID::separationDouble, ParamID::limitSwitch })
            set (id, stagesOn ? 1.0f : 0.0f);

        // Reading the numbers from v keeps a single set of settings: a changed default in
        // reference::Values reaches both chains. Power stays on even with the stages off, so that
        // case still pays for what runs outside the switches.
        const std::pair<const char*, float> values[] = {
            { ParamID::eqFreq1, v.freq1 }, { ParamID::eqQ1, v.q1 }, { ParamID::eqLevel1, v.level1 },
            { ParamID::eqFreq2, v.freq2 }, { ParamID::eqQ2, v.q2 }, { ParamID::eqLevel2, v.level2 },
            { ParamID::eqFreq3, v.freq3 }, { ParamID::eqQ3, v.q3 }, { ParamID::eqLevel3, v.level3 },
            { ParamID::driveType, v.driveType }, { ParamID::driveAmount, v.driveAmount }, { ParamID::driveTone, v.driveTone },
            { ParamID::filterType, v.filterType }, { ParamID::filterCut, v.filterCut }, { ParamID::filterRes, v.filterRes },
            { ParamID::compAmount, v.compAmount }, { ParamID::compType, v.compType },
            { ParamID::separationAmount, v.separationAmount }, { ParamID::input, v.input },
            { ParamID::output, v.output }, { ParamID::mix, v.mix }, { ParamID::power, 1.0f },
        };

        for (const auto& [id, value] : values)
            set (id, value);

        p.prepareToPlay (sampleRate, blockSize);
    }

    // The counterpart of the switches in setUpPlugin(), where delay stands for separationDouble.
    // Power is left at its default of true.
    reference::Values referenceValues (bool stagesOn)
    {
        reference::Values v;
        v.eq = v.drive = v.filter = v.comp = v.separation = v.delay = v.limit = stagesOn;
        return v;
    }

    // Starts from the defaults each time rather than from v, so the offsets don't pile up from
    // block to block. The last argument has to match the parameter's place in the automated table.
    void setReferenceAutomation (reference::Values& v, int block)
    {
        const reference::Values base;
        v.freq1 = wobble (base.freq1, block, 0);
        v.level2 = wobble (base.level2, block, 1);
        v.q3 = wobble (base.q3, block, 2);
        v.driveAmount = wobble (base.driveAmount, block, 3);
        v.driveTone = wobble (base.driveTone, block, 4);
        v.filterCut = wobble (base.filterCut, block, 5);
        v.compAmount = wobble (base.compAmount, block, 6);
        v.separationAmount = wobble (base.separationAmount, block, 7);
        v.input = wobble (base.input, block, 8);
        v.output = wobble (base.output, block, 9);
        v.mix = wobble (base.mix, block, 10);
    }

    void report (benchmark::State& state)
    {
        // A frame is one sample on both channels, and one iteration is one block of 512 frames.
        const double frames = (double) state.iterations() * blockSize;
        // The rate is billions of frames per second, and inverting it gives nanoseconds per frame.
        // For example, 1000 iterations in 0.01 s are 512000 frames: 0.000512 / 0.01 = 0.0512,
        // inverted 19.5 ns.
        state.counters["ns_per_frame"] = benchmark::Counter (frames * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        // Seconds of audio per second of computing: the same 512000 frames last 10.67 s, and done
        // in 0.01 s they give about 1067.
        state.counters["x_realtime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
    }

    // The plug-in's chain fed block after block as the case asks, with the writer thread of (b')
    // running for as long as the object lives.
    class PluginRun
    {
    public:
        explicit PluginRun (Case c) : runCase (c)
        {
            setUpPlugin (processor, c != Case::stagesOff);

            // A writer elsewhere stands for a host's automation thread: one round of changes per block.
            if (c == Case::automatedElsewhere)
                writer = std::thread ([this]
                {
                    for (int seen = 0; ! stop.load();)
                    {
                        if (const int done = blocksDone.load(); done != seen)
                            automate (seen = done);
                        else
                            std::this_thread::yield();
                    }
                });

            for (int i = 0; i < 100; ++i)       // past the first glides and the compressor's attack
                processOneBlock();
        }

        ~PluginRun()
        {
            stop = true;

            if (writer.joinable())
                writer.join();
        }

        void processOneBlock()
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, signal, ch, position, blockSize);

            position = (position + blockSize) % (signalLength - blockSize);

            if (runCase == Case::automated)
                automate (block);

            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[blockSize - 1]);
            blocksDone.store (++block);
        }

    private:
        void automate (int b)
        {
            for (int k = 0; k < (int) std::size (automated); ++k)
                processor.parameters.getParameter (automated[k].id)->setValueNotifyingHost (wobble (automated[k].base, b, k));
        }

        const Case runCase;
        QuillonAudioProcessor processor;
        juce::AudioBuffer<float> buffer { 2, blockSize };
        juce::MidiBuffer midi;
        const juce::AudioBuffer<float>& signal = testSignal();
        int position = 0, block = 0;

        std::atomic<int> blocksDone { 0 };
        std::atomic<bool> stop { false };
        std::thread writer;
    };

    void pluginChain (benchmark::State& state, Case c)
    {
        PluginRun run (c);

        for (auto _ : state)
            run.processOneBlock();

        report (state);
    }

    // The same loop as pluginChain() with the reference in place of the processor: same signal,
    // same positions, same 100 blocks beforehand.
    void referenceChain (benchmark::State& state, Case c)
    {
        reference::Chain chain;
        auto values = referenceValues (c != Case::stagesOff);
        chain.set (values, true);
        chain.prepare ((float) sampleRate);

        juce::AudioBuffer<float> buffer (2, blockSize);
        const auto& signal = testSignal();
        int position = 0, block = 0;

        auto processOneBlock = [&]
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, signal, ch, position, blockSize);

            position = (position + blockSize) % (signalLength - blockSize);

            // The reference has no parameter objects for another thread to write, so both
            // automated cases do the same work here and the plug-in's two variants are held
            // against the same yardstick.
            if (c == Case::automated || c == Case::automatedElsewhere)
            {
                setReferenceAutomation (values, block);
                // Without the jump flag, so the new values start glides as automation should.
                chain.set (values);
            }

            chain.process (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[blockSize - 1]);
            ++block;
        };

        for (int i = 0; i < 100; ++i)
            processOneBlock();

        for (auto _ : state)
            processOneBlock();

        report (state);
    }

    // The reference only counts as one if it computes the same thing: both chains run the same
    // signal with the same settings, and the largest difference is printed.
    float largestDifference()
    {
        QuillonAudioProcessor processor;
        setUpPlugin (processor, true);
        reference::Chain chain;
        chain.set (referenceValues (true), true);
        chain.prepare ((float) sampleRate);

        juce::AudioBuffer<float> a (2, blockSize), b (2, blockSize);
        juce::MidiBuffer midi;
        float largest = 0.0f;

        // Only whole blocks are compared: 93 of them, 47616 samples, leaving out the last 384.
        // Both chains start fresh, so the opening samples count too.
        for (int position = 0; position + blockSize <= signalLength; position += blockSize)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                a.copyFrom (ch, 0, testSignal(), ch, position, blockSize);
                b.copyFrom (ch, 0, testSignal(), ch, position, blockSize);
            }

            processor.processBlock (a, midi);
            chain.process (b.getWritePointer (0), b.getWritePointer (1), blockSize);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    largest = std::max (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
        }

        return largest;
    }

    // Keeps each case's time per frame for the summary: the median of the repetitions, or the one
    // run when there is only one.
    class SummaryReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            // Keeps the usual console output; the loop below only collects.
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                // Repeated runs also deliver other aggregates such as the mean and the deviation,
                // which must not overwrite the median in the map.
                const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";

                // The adjusted time is per iteration, in nanoseconds by default, and an iteration
                // is one block: 10240 ns become 20 ns per frame. function_name leaves out the
                // real-time suffix of the printed name, so it matches what benchmarkName()
                // returns.
                if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                    nsPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime() / blockSize;
            }
        }

        std::map<std::string, double> nsPerFrame;
    };

    const char* shortNameOf (Case c)
    {
        return c == Case::steady ? "steady" : c == Case::automated ? "automated"
             : c == Case::automatedElsewhere ? "automatedElsewhere" : "stagesOff";
    }

    std::string benchmarkName (const char* chain, Case c)
    {
        return std::string (chain) + "/" + shortNameOf (c);
    }

    // The largest ratio to the reference each case aims at; (c) has none beyond staying as cheap.
    double aimOf (Case c)
    {
        return c == Case::steady ? 0.14 : c == Case::automated ? 0.45 : c == Case::automatedElsewhere ? 0.33 : 0.0;
    }

    // One case of the plug-in's chain for a fixed number of blocks, untimed, so that an instruction
    // counter (valgrind --tool=callgrind) sees the same work on every run.
    int profile (const std::string& caseName, int blocks)
    {
        for (auto c : { Case::steady, Case::automated, Case::automatedElsewhere, Case::stagesOff })
        {
            if (caseName != shortNameOf (c))
                continue;

            PluginRun run (c);

            for (int i = 0; i < blocks; ++i)
                run.processOneBlock();

            return 0;
        }

        std::fprintf (stderr, "unknown case %s: steady, automated, automatedElsewhere or stagesOff\n", caseName.c_str());
        return 1;
    }
}

int main (int argc, char** argv)
{
    // The processor creates its presets folder under HOME; keep the user's own folder untouched.
    const auto home = juce::File::createTempFile ("kadro-bench-home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    if (argc >= 3 && std::string (argv[1]) == "--profile")
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const int result = profile (argv[2], argc >= 4 ? std::atoi (argv[3]) : 1000);
        home.deleteRecursively();
        return result;
    }

    {
        juce::ScopedJuceInitialiser_GUI juce;

        // Five runs of every case unless the command line says otherwise; options given later win.
        std::vector<char*> args (argv, argv + argc);
        char repetitions[] = "--benchmark_repetitions=5";
        char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
        args.insert (args.begin() + 1, { repetitions, aggregatesOnly });
        int numArgs = (int) args.size();
        benchmark::Initialize (&numArgs, args.data());

        const Case cases[] = { Case::steady, Case::automated, Case::automatedElsewhere, Case::stagesOff };

        for (auto c : cases)
        {
            benchmark::RegisterBenchmark (benchmarkName ("plugin", c).c_str(), pluginChain, c)->UseRealTime();
            benchmark::RegisterBenchmark (benchmarkName ("reference", c).c_str(), referenceChain, c)->UseRealTime();
        }

        // The reference evaluates the compressor's curve exactly where the plug-in interpolates its
        // table, so the two differ by a few thousandths at most.
        std::printf ("Largest difference between the plug-in's chain and the reference over 1 s: %.2g\n\n",
                     largestDifference());

        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks (&reporter);

        const double frameBudget = 1.0e9 / sampleRate;
        std::printf ("\nStereo, %.0f Hz, %d-sample blocks, one core (x real time = %.1f ns per frame / ns per frame)\n",
                     sampleRate, blockSize, frameBudget);
        std::printf ("%-48s %12s %10s %12s %10s %8s %8s\n", "case", "plug-in ns", "x RT", "reference ns", "x RT", "ratio", "aim");

        auto find = [&reporter] (const std::string& name) -> double
        {
            const auto it = reporter.nsPerFrame.find (name);
            return it != reporter.nsPerFrame.end() ? it->second : 0.0;
        };

        for (auto c : cases)
        {
            const double plugin = find (benchmarkName ("plugin", c)), ref = find (benchmarkName ("reference", c));

            if (plugin <= 0.0 || ref <= 0.0)
                continue;

            std::printf ("%-48s %12.1f %10.0f %12.1f %10.0f %8.2f", nameOf (c), plugin, frameBudget / plugin,
                         ref, frameBudget / ref, plugin / ref);

            if (aimOf (c) > 0.0)
                std::printf ("  <= %.2f %s", aimOf (c), plugin / ref <= aimOf (c) ? "met" : "missed");

            std::printf ("\n");
        }

        const double steady = find (benchmarkName ("plugin", Case::steady));

        for (auto c : { Case::automated, Case::automatedElsewhere })
            if (const double automatedCost = find (benchmarkName ("plugin", c)); steady > 0.0 && automatedCost > 0.0)
                std::printf ("%s costs %.2f x a\n", c == Case::automated ? "b " : "b'", automatedCost / steady);

        benchmark::Shutdown();
    }

    home.deleteRecursively();
    return 0;
}
