#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Counts the heap calls a thread makes while it is marked: malloc, calloc, realloc, free (of a
// block), posix_memalign, aligned_alloc, memalign, valloc, pvalloc and every form of operator new
// and delete. Calls made straight from this executable's code (JUCE's hosting classes, the
// checks) are counted apart from all others, which are the plug-ins' and those of the libraries
// working for them.
//
// Linux only: definitions of those functions in this executable take the place of the C and C++
// libraries' for the whole process, the plug-ins loaded later included, and forward to glibc's
// allocator. Elsewhere, and in sanitizer builds (which bring their own allocator), nothing is
// counted and isAvailable() is false.
namespace HeapCalls
{
    bool isAvailable();

    enum Kind { mallocCall, callocCall, reallocCall, freeCall, alignedCall, newCall, deleteCall, numKinds };

    struct Counts
    {
        std::array<unsigned, numKinds> calls {};

        unsigned total() const;
        juce::String describe() const;
    };

    // Marks the calling thread: from start to stop its heap calls are counted. Neither call
    // touches the heap.
    void startCounting() noexcept;
    void stopCounting() noexcept;

    // What was counted since the last reset, on any thread, apart from the calls that this
    // executable's code made itself (getHostCounts). Reset while no thread is marked.
    Counts getCounts();
    Counts getHostCounts();
    void reset();

    // The code that made the first calls of getCounts: the file of the library, and the function
    // where the symbol is known.
    juce::StringArray describeCallers();

    // Whether one of the first calls of getCounts came from the code in that file (a library, or a
    // plug-in bundle and the binaries inside it).
    bool anyCallerIn (const juce::File& file);
}
