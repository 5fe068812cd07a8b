#include "ChainTestSupport.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <new>
#include <random>
#include <thread>

// Counts every allocation and release made by a thread while it has counting switched on. The
// replacement covers the whole test binary; other threads and uncounted code pass straight through.
// ThreadSanitizer brings its own allocator hooks, so its build leaves them alone.
#if defined (__SANITIZE_THREAD__)
 #define KADRO_COUNTS_ALLOCATIONS 0
#elif defined (__has_feature)
 #if __has_feature (thread_sanitizer)
  #define KADRO_COUNTS_ALLOCATIONS 0
 #endif
#endif

#ifndef KADRO_COUNTS_ALLOCATIONS
 #define KADRO_COUNTS_ALLOCATIONS 1
#endif

namespace
{
    thread_local bool countingHere = false;
    // The flag is per thread but these totals are shared, so two threads counting at once would
    // mix their numbers and reset each other's.
    std::atomic<int> allocations { 0 };
    std::atomic<int> releases { 0 };

    struct CountAllocations
    {
        // Each scope starts again from 0. Scopes do not nest: an inner one would wipe the outer
        // count, and its destructor would end counting for the rest of the outer scope.
        CountAllocations()   { allocations = 0; releases = 0; countingHere = true; }
        ~CountAllocations()  { countingHere = false; }
    };
}

#if KADRO_COUNTS_ALLOCATIONS
// glibc's own entry points behind the public names. A replacement that called malloc or free by
// its public name would recurse into itself.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

// JUCE's heap blocks go through malloc directly, so the C functions are counted as well as new.
extern "C" void* malloc (std::size_t size)
{
    if (countingHere) ++allocations;
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    if (countingHere) ++allocations;
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* p, std::size_t size)
{
    // Counts as one allocation and no release, even when the block moves or the size is 0.
    if (countingHere) ++allocations;
    return __libc_realloc (p, size);
}

extern "C" void free (void* p)
{
    if (countingHere && p != nullptr) ++releases;
    __libc_free (p);
}

namespace
{
    // Goes to __libc_malloc and not malloc, so that one new adds one to the count instead of two.
    void* allocate (std::size_t size)
    {
        if (countingHere) ++allocations;

        // operator new must return a non-null pointer even for zero bytes, while malloc (0) may
        // return null, which would be mistaken here for running out of memory.
        if (void* p = __libc_malloc (size > 0 ? size : 1))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (countingHere) ++allocations;

        // glibc lets memalign blocks go back through the ordinary free, so release() serves
        // aligned and plain blocks alike.
        if (void* p = __libc_memalign ((std::size_t) alignment, size > 0 ? size : 1))
            return p;

        throw std::bad_alloc();
    }

    void release (void* p) noexcept
    {
        if (countingHere && p != nullptr) ++releases;
        __libc_free (p);
    }
}

void* operator new (std::size_t size)                                       { return allocate (size); }
void* operator new[] (std::size_t size)                                     { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a)                   { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
// The nothrow forms turn the bad_alloc from allocate() into null; an exception leaving a noexcept
// function would end the program.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept       { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept                                     { release (p); }
void operator delete[] (void* p) noexcept                                   { release (p); }
void operator delete (void* p, std::size_t) noexcept                        { release (p); }
void operator delete[] (void* p, std::size_t) noexcept                      { release (p); }
void operator delete (void* p, std::align_val_t) noexcept                   { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                 { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept      { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept    { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept              { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept            { release (p); }
#endif

namespace
{
    using RealTimeSafety = ChainFixture;

    void fillNoise (juce::AudioBuffer<float>& buffer, std::minstd_rand& rng, float amplitude)
    {
        std::uniform_real_distribution<float> dist (-amplitude, amplitude);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, dist (rng));
    }

    // A unit whose settings were copied half-way would show targets that do not follow from its
    // own fields.
    bool isWhole (const BiquadUnit::Settings& s)
    {
        // Compares exactly, so the unit has to arrive at its target with the same float
        // arithmetic. A frequency of 12000 at a rate of 48000 gives 0.5.
        return s.omegaTarget == 2.0f * s.frequency / s.sampleRate;
    }

    void expectAllSettingsWhole (QuillonAudioProcessor& p)
    {
        for (auto* units : { &p.eqBand1, &p.eqBand2, &p.eqBand3, &p.toneFilter, &p.passFilter })
        {
            EXPECT_TRUE (isWhole ((*units)[0].getSettings()));
            EXPECT_EQ ((*units)[0].getSettings().frequency, (*units)[1].getSettings().frequency);
            EXPECT_EQ ((*units)[0].getSettings().q, (*units)[1].getSettings().q);
        }
    }
}

TEST_F (RealTimeSafety, blocksStayWholeWhileTwoOtherThreadsChangeEveryParameter)
{
    constexpr int rounds = 300;
    constexpr float sampleRate = 48000.0f;
    processor.prepareToPlay (sampleRate, 256);

    for (auto* id : ParamID::hostOrder)
        set (id, 1.0f);

    // stop ends the audio loop, blocks shows its progress to the test thread, and finite is only
    // ever lowered, so one bad sample in any block is enough to fail the test.
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };

    // The audio thread also changes parameters between blocks, as hosts do when they deliver
    // automation on it.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer audioMidi;
        std::minstd_rand rng (1);
        auto* compAmount = processor.parameters.getParameter (ParamID::compAmount);
        auto* eqLevel1 = processor.parameters.getParameter (ParamID::eqLevel1);

        while (! stop.load())
        {
            // Refilled each time because processBlock writes its output over the input. The noise
            // is finite, so a non-finite sample must come from the processing.
            fillNoise (buffer, rng, 0.8f);
            processor.processBlock (buffer, audioMidi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        finite = false;

            const int n = ++blocks;

            // The value follows the block number: block 3 sets 0.03 and block 102 sets 0.02. Every
            // fifteenth block changes both parameters.
            if (n % 3 == 0)
                compAmount->setValueNotifyingHost ((float) (n % 100) / 100.0f);

            if (n % 5 == 0)
                eqLevel1->setValueNotifyingHost ((float) (n % 37) / 37.0f);
        }
    });

    auto writer = [&] (unsigned seed, bool reverse)
    {
        std::minstd_rand rng (seed);
        std::uniform_real_distribution<float> dist (0.0f, 1.0f);

        for (int round = 0; round < rounds; ++round)
        {
            for (int k = 0; k < ParamID::count; ++k)
            {
                // One writer walks the list forwards and the other backwards; with reverse set, k
                // = 0 picks index count - 1.
                auto* id = ParamID::hostOrder[(size_t) (reverse ? ParamID::count - 1 - k : k)];
                processor.parameters.getParameter (id)->setValueNotifyingHost (dist (rng));
            }
        }

        // Last of all a real compressor type, so the end state can be checked in full.
        processor.parameters.getParameter (ParamID::compType)->setValueNotifyingHost ((float) (seed % 6) / 19.0f);
    };

    // Seed 7 ends on compressor type 1/19 and seed 11 on 5/19, so the final type depends on which
    // writer finishes last.
    std::thread messageThread (writer, 7u, false);
    std::thread automationThread (writer, 11u, true);
    messageThread.join();
    automationThread.join();

    // Let the audio thread take what the writers left before it stops.
    const int blocksAtEnd = blocks.load();
    // Two more blocks, not one: the block under way when the count was read may have started
    // before the last change. From 40 it waits for 42, which surely began afterwards.
    while (blocks.load() < blocksAtEnd + 2)
        std::this_thread::yield();

    stop = true;
    audio.join();

    EXPECT_TRUE (finite.load());
    EXPECT_GT (blocks.load(), 2);

    // Nothing lost: whichever writer finished last, the units follow the values now stored.
    takePending();
    // The audio loop can change compAmount or eqLevel1 after its final block, so the pending sets
    // had to be taken above before this comparison.
    expectAllSettingsWhole (processor);
    expectUnitsFollowTheParameters (processor, sampleRate);
}

TEST_F (RealTimeSafety, twoThreadsChangingOneGroupAtOnceLeaveTheUnitsOnBothNewValues)
{
    // The two writers race on different parameters of the same group; a hand-over that kept
    // the last set to arrive instead of the newest would now and then keep a stale value.
    std::atomic<int> ready { 0 };

    for (int round = 0; round < 60; ++round)
    {
        // Both values lie between 0.05 and 0.95. Round 3 gives a = 0.35 and b = 0.15, as 21 % 10
        // is 1. Neighbouring rounds differ in both, so a value left from the round before would
        // show.
        const float a = (float) (round % 10) / 10.0f + 0.05f;
        const float b = (float) ((round * 7) % 10) / 10.0f + 0.05f;
        ready = 0;

        auto change = [&] (const char* id, float value)
        {
            // A starting gate: both threads spin until the other has arrived, so their first
            // changes overlap. It works once per round; at the second change ready is already past
            // 2 and the loop falls through.
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();

            processor.parameters.getParameter (id)->setValueNotifyingHost (value);
        };

        std::thread first ([&] { change (ParamID::compAmount, a); change (ParamID::eqFreq1, b); });
        std::thread second ([&] { change (ParamID::compType, (float) (round % 6) / 19.0f); change (ParamID::eqQ1, a); });
        first.join();
        second.join();

        takePending();
        SCOPED_TRACE (round);
        expectUnitsFollowTheParameters (processor, (float) rate);

        if (HasFailure())
            break;
    }
}

// A host automating on the audio thread while other writers hold every slot of a group: the
// change must neither wait for a slot nor be lost.
TEST_F (RealTimeSafety, aChangeWhileEverySlotOfItsGroupIsBusyReturnsAtOnceAndArrivesWithTheNextBlock)
{
    takePending();                          // preparing left band 1 a set waiting in one slot
    const auto before = processor.eqBand1[0].getSettings();
    std::future<void> change;
    bool returnedWhileHeld = false;

    // Four writers in the middle of band-1 builds of the values of before the change, nested here
    // so that all four slots are held while the change is made on another thread.
    std::function<void (int)> holdSlots = [&] (int count)
    {
        if (count == 0)
        {
            change = std::async (std::launch::async, [this] { set (ParamID::eqFreq1, 0.8f); });

            // Bounded only so that a publish that waits for a slot fails here instead of hanging;
            // the slots are given back either way.
            returnedWhileHeld = change.wait_for (std::chrono::seconds (20)) == std::future_status::ready;
            return;
        }

        processor.eqBand1Pending.publish ([&] (BiquadUnit::Settings& s)
        {
            holdSlots (count - 1);
            s = before;
            return true;
        });
    };

    holdSlots (4);
    change.wait();
    EXPECT_TRUE (returnedWhileHeld);
    EXPECT_TRUE (processor.eqFreq1Changed.load());

    takePending();
    expectUnitsFollowTheParameters (processor, (float) rate);
}

TEST_F (RealTimeSafety, processBlockNeitherAllocatesNorFrees)
{
#if ! KADRO_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under ThreadSanitizer";
#else
    {
        CountAllocations counting;          // the counter has to see a plain heap block
        // The volatile pointer stops the compiler from removing an unused malloc and free pair.
        // Without this check, the zero counts below would also pass if the replacements were never
        // called.
        void* volatile block = std::malloc (16);
        std::free (block);
        ASSERT_EQ (allocations.load(), 1);
        ASSERT_EQ (releases.load(), 1);
    }

    allStagesOn();

    // Built before counting starts, because the buffers take their samples from the heap. The
    // lengths include an empty block and a single sample.
    juce::AudioBuffer<float> buffers[] = { juce::AudioBuffer<float> (2, 512), juce::AudioBuffer<float> (2, 1),
                                           juce::AudioBuffer<float> (2, 0), juce::AudioBuffer<float> (2, 4096) };
    std::minstd_rand rng (3);

    for (auto& b : buffers)
        fillNoise (b, rng, 0.5f);

    // Each pass moves every parameter except power across 0.5, such as from 0.7 to 0.3 and back on
    // the next, so every pass has new settings to take.
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE (pass);

        // Changes of every kind waiting to be taken: sets of every group and a ring to empty.
        for (auto* id : ParamID::hostOrder)
            if (juce::String (id) != ParamID::power)
                set (id, get (id) > 0.5f ? 0.3f : 0.7f);

        CountAllocations counting;

        for (auto& buffer : buffers)
            processor.processBlock (buffer, midi);

        // Counting is still on here, so these checks rely on a passing EXPECT_EQ leaving the heap
        // alone.
        EXPECT_EQ (allocations.load(), 0);
        EXPECT_EQ (releases.load(), 0);
    }
#endif
}

TEST_F (RealTimeSafety, theListenerItselfNeitherAllocatesNorFrees)
{
#if ! KADRO_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under ThreadSanitizer";
#else
    // Made ahead of the count: building a juce::String from a character pointer allocates, and
    // that would be charged to the listener.
    std::vector<juce::String> ids;
    for (auto* id : ParamID::hostOrder)
        ids.emplace_back (id);

    for (float value : { 0.2f, 0.8f })
    {
        // Storing the raw value bypasses the tree's notifications, so the listener runs only when
        // it is called by hand inside the counting scope.
        for (const auto& id : ids)
            processor.parameters.getRawParameterValue (id)->store (value);

        CountAllocations counting;

        for (const auto& id : ids)
            processor.parameterChanged (id, value);

        EXPECT_EQ (allocations.load(), 0);
        EXPECT_EQ (releases.load(), 0);
    }
#endif
}
