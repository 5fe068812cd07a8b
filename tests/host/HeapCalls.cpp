/*
 * Replaces the allocation functions of the C and C++ libraries with ones that first hand their
 * kind and return address to note, then forward to glibc. Calls from unmarked threads are dropped
 * there; the others are split between the executable's own code and all other code, and the first
 * addresses of the latter are kept. The mark is one flag per thread, while the totals are atomics
 * shared by all threads. Reporting turns the kept addresses into file and function names, which
 * itself takes heap memory, so it belongs outside a marked stretch.
 */
#include "HeapCalls.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define KADRO_SANITIZED 1
 #endif
#endif

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 // GCC announces its sanitizers with these macros, Clang through __has_feature above.
 #define KADRO_SANITIZED 1
#endif

#if defined (__linux__) && ! defined (KADRO_SANITIZED)
 #define KADRO_COUNT_HEAP_CALLS 1
 #include <dlfcn.h>
 // The executable's own static TLS block: reading the mark from inside malloc allocates nothing.
 #define KADRO_STATIC_TLS __attribute__ ((tls_model ("initial-exec")))
#else
 #define KADRO_COUNT_HEAP_CALLS 0
 #define KADRO_STATIC_TLS
#endif

namespace
{
    // Only the first 16 addresses are kept; later calls are still counted.
    constexpr int maxCallers = 16;

    // Plain zero-initialised data, so that reading or writing it from inside malloc allocates
    // nothing.
    KADRO_STATIC_TLS thread_local bool counting = false;
    std::atomic<unsigned> counts[HeapCalls::numKinds], hostCounts[HeapCalls::numKinds];
    // Counts every call offered to callers, so it can run past maxCallers and must be clamped
    // before it is used as a bound.
    std::atomic<unsigned> numCallers { 0 };
    std::atomic<void*> callers[maxCallers];

   #if KADRO_COUNT_HEAP_CALLS
    // The start and end of this executable's code, placed by the linker.
    extern "C" char __executable_start[], etext[];

    bool isHostCode (const void* address) noexcept
    {
        // Half-open range: etext is the first address past the code.
        return address >= __executable_start && address < etext;
    }
   #else
    bool isHostCode (const void*) noexcept  { return false; }
   #endif

    // Runs inside malloc and free, so it must not allocate: a heap call from a marked thread in
    // here would re-enter it without end. Only the direct caller decides the group: a block that
    // the C library allocates on behalf of the executable counts as the library's.
    inline void note (HeapCalls::Kind kind, void* caller) noexcept
    {
        if (! counting)
            return;

        if (isHostCode (caller))
        {
            hostCounts[kind].fetch_add (1, std::memory_order_relaxed);
            return;
        }

        counts[kind].fetch_add (1, std::memory_order_relaxed);
        // fetch_add gives each call its own slot, even with several marked threads. The 17th call
        // gets index 16 and stores no address.
        const auto index = numCallers.fetch_add (1, std::memory_order_relaxed);

        if (index < (unsigned) maxCallers)
            callers[index].store (caller, std::memory_order_relaxed);
    }

    // Loads the kinds one after another, so the result is a consistent picture only once the
    // marked threads have stopped counting.
    HeapCalls::Counts read (const std::atomic<unsigned> (&source)[HeapCalls::numKinds])
    {
        HeapCalls::Counts result;

        for (int kind = 0; kind < HeapCalls::numKinds; ++kind)
            result.calls[(size_t) kind] = source[kind].load();

        return result;
    }
}

namespace HeapCalls
{
    bool isAvailable()  { return KADRO_COUNT_HEAP_CALLS != 0; }

    unsigned Counts::total() const
    {
        unsigned sum = 0;

        for (auto n : calls)
            sum += n;

        return sum;
    }

    juce::String Counts::describe() const
    {
        // Indexed by Kind, so the order must follow that enum.
        static constexpr const char* names[numKinds] { "malloc", "calloc", "realloc", "free", "aligned", "new", "delete" };
        juce::StringArray parts;

        // Kinds with no calls are left out: 3 mallocs and 1 free give "3 malloc, 1 free".
        for (int kind = 0; kind < numKinds; ++kind)
            if (calls[(size_t) kind] > 0)
                parts.add (juce::String (calls[(size_t) kind]) + " " + names[kind]);

        return parts.isEmpty() ? "none" : parts.joinIntoString (", ");
    }

    // A plain flag, not a depth: one stop ends the counting however many starts came before it.
    void startCounting() noexcept  { counting = true; }
    void stopCounting() noexcept   { counting = false; }

    Counts getCounts()      { return read (counts); }
    Counts getHostCounts()  { return read (hostCounts); }

    void reset()
    {
        for (int kind = 0; kind < numKinds; ++kind)
            counts[kind] = hostCounts[kind] = 0;

        // The old addresses stay in callers, but with the number at 0 none of them is read until a
        // new call overwrites its slot.
        numCallers = 0;
    }

    namespace
    {
        struct Caller
        {
            juce::File file;
            juce::String function;
        };

        // Resolves the kept addresses in the order of their slots, with repeats. dladdr knows only
        // libraries that are still loaded, so call this before the plug-in is unloaded. Empty
        // where heap calls are not counted.
        juce::Array<Caller> findCallers()
        {
            juce::Array<Caller> found;

           #if KADRO_COUNT_HEAP_CALLS
            for (unsigned i = 0; i < juce::jmin (numCallers.load(), (unsigned) maxCallers); ++i)
            {
                Dl_info info {};

                // dli_fname may be a relative path, which is taken from the working directory; an
                // absolute one passes through getChildFile unchanged. dli_sname is null where no
                // exported symbol matches, as in a static function, and the file alone is kept.
                if (dladdr (callers[i].load(), &info) != 0 && info.dli_fname != nullptr)
                    found.add ({ juce::File::getCurrentWorkingDirectory().getChildFile (info.dli_fname),
                                 info.dli_sname != nullptr ? info.dli_sname : "" });
            }
           #endif

            return found;
        }
    }

    juce::StringArray describeCallers()
    {
        juce::StringArray descriptions;

        for (const auto& caller : findCallers())
            descriptions.add (caller.file.getFullPathName() + (caller.function.isNotEmpty() ? " (" + caller.function + ")" : ""));

        // One function often makes many of the kept calls; its lines collapse into one. The false
        // makes the comparison case-sensitive, as paths are on Linux.
        descriptions.removeDuplicates (false);
        return descriptions;
    }

    // For a bundle directory the binary lies deeper, so being a child of it matches too. Looks at
    // the kept addresses only: false does not prove that the file made no calls when more than
    // maxCallers were counted.
    bool anyCallerIn (const juce::File& file)
    {
        for (const auto& caller : findCallers())
            if (caller.file == file || caller.file.isAChildOf (file))
                return true;

        return false;
    }
}

#if KADRO_COUNT_HEAP_CALLS
//==============================================================================
// The definitions that take the place of the C library's and the C++ library's. They forward to
// glibc's allocator, so memory from either side may be freed by the other.
extern "C"
{
    // glibc's own entry points. Forwarding to malloc by its usual name would come straight back to
    // the definitions below.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void  __libc_free (void*);
    void* __libc_memalign (size_t, size_t);
    void* __libc_valloc (size_t);
    void* __libc_pvalloc (size_t);

    // Exported, so that the plug-ins' calls bind to them, and never inlined, so that the return
    // address is the caller's.
    #define KADRO_CALLER __builtin_return_address (0)
    #define KADRO_EXPORTED __attribute__ ((visibility ("default"), noinline))

    KADRO_EXPORTED void* malloc (size_t size) noexcept
    {
        note (HeapCalls::mallocCall, KADRO_CALLER);
        return __libc_malloc (size);
    }

    // The product of count and size is not formed here; glibc checks it for overflow and returns
    // null.
    KADRO_EXPORTED void* calloc (size_t count, size_t size) noexcept
    {
        note (HeapCalls::callocCall, KADRO_CALLER);
        return __libc_calloc (count, size);
    }

    // Counts once, whether the block grows in place, moves or is new, since glibc's inner work
    // does not pass through the functions here.
    KADRO_EXPORTED void* realloc (void* block, size_t size) noexcept
    {
        note (HeapCalls::reallocCall, KADRO_CALLER);
        return __libc_realloc (block, size);
    }

    // free (nullptr) does nothing and touches no heap, so it is not counted.
    KADRO_EXPORTED void free (void* block) noexcept
    {
        if (block != nullptr)
            note (HeapCalls::freeCall, KADRO_CALLER);

        __libc_free (block);
    }

    // Reports failure by its return value and leaves errno out of it. The call is counted before
    // the arguments are checked, so a refused one counts too.
    KADRO_EXPORTED int posix_memalign (void** result, size_t alignment, size_t size) noexcept
    {
        note (HeapCalls::alignedCall, KADRO_CALLER);

        // A power of two shares no bit with the number below it: 32 & 31 is 0, while 24 & 23 is 16
        // and is refused.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : ENOMEM;
    }

    KADRO_EXPORTED void* aligned_alloc (size_t alignment, size_t size) noexcept
    {
        note (HeapCalls::alignedCall, KADRO_CALLER);
        return __libc_memalign (alignment, size);
    }

    KADRO_EXPORTED void* memalign (size_t alignment, size_t size) noexcept
    {
        note (HeapCalls::alignedCall, KADRO_CALLER);
        return __libc_memalign (alignment, size);
    }

    KADRO_EXPORTED void* valloc (size_t size) noexcept
    {
        note (HeapCalls::alignedCall, KADRO_CALLER);
        return __libc_valloc (size);
    }

    KADRO_EXPORTED void* pvalloc (size_t size) noexcept
    {
        note (HeapCalls::alignedCall, KADRO_CALLER);
        return __libc_pvalloc (size);
    }
}

namespace
{
    // The common body of the operator new forms. An alignment of 0 asks for malloc's default. It
    // calls glibc directly, so that one new is not counted a second time as a malloc.
    void* allocate (size_t size, size_t alignment, bool throwing)
    {
        for (;;)
        {
            // operator new must return a non-null pointer even for size 0, so at least one byte is
            // requested.
            const auto n = size != 0 ? size : 1;

            if (auto* block = alignment != 0 ? __libc_memalign (alignment, n) : __libc_malloc (n))
                return block;

            // As the standard asks, a new-handler is called and the allocation tried again, until
            // it succeeds or the handler throws or is removed. The handler is fetched anew each
            // round because it may replace itself.
            if (auto handler = std::get_new_handler())
                handler();
            else if (throwing)
                throw std::bad_alloc();
            else
                return nullptr;
        }
    }

    // The caller's address comes in as an argument: taken here, it would be that of the operator
    // below, which lies in this executable, and the plug-ins' calls would pass for the host's.
    void* counted (size_t size, size_t alignment, bool throwing, void* caller)
    {
        note (HeapCalls::newCall, caller);
        return allocate (size, alignment, throwing);
    }

    // As with free, deleting a null pointer is not counted.
    void release (void* block, void* caller) noexcept
    {
        if (block != nullptr)
            note (HeapCalls::deleteCall, caller);

        __libc_free (block);
    }
}

// align_val_t is a scoped enum and does not convert to size_t by itself.
#define KADRO_ALIGNMENT(a) static_cast<size_t> (a)

// All the replaceable forms are defined, so that none falls back to the library's version, which
// would be counted as a malloc made by the C++ library. Each form takes KADRO_CALLER in its own
// body, where it is the address of the code that used new.
KADRO_EXPORTED void* operator new   (size_t n)                                          { return counted (n, 0, true, KADRO_CALLER); }
KADRO_EXPORTED void* operator new[] (size_t n)                                          { return counted (n, 0, true, KADRO_CALLER); }
KADRO_EXPORTED void* operator new   (size_t n, const std::nothrow_t&) noexcept          { return counted (n, 0, false, KADRO_CALLER); }
KADRO_EXPORTED void* operator new[] (size_t n, const std::nothrow_t&) noexcept          { return counted (n, 0, false, KADRO_CALLER); }
KADRO_EXPORTED void* operator new   (size_t n, std::align_val_t a)                      { return counted (n, KADRO_ALIGNMENT (a), true, KADRO_CALLER); }
KADRO_EXPORTED void* operator new[] (size_t n, std::align_val_t a)                      { return counted (n, KADRO_ALIGNMENT (a), true, KADRO_CALLER); }
KADRO_EXPORTED void* operator new   (size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return counted (n, KADRO_ALIGNMENT (a), false, KADRO_CALLER); }
KADRO_EXPORTED void* operator new[] (size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return counted (n, KADRO_ALIGNMENT (a), false, KADRO_CALLER); }

// The size and alignment arguments go unused: glibc finds the extent of a block from the pointer
// alone, aligned blocks included.
KADRO_EXPORTED void operator delete   (void* p) noexcept                                          { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete[] (void* p) noexcept                                          { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete   (void* p, const std::nothrow_t&) noexcept                   { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete[] (void* p, const std::nothrow_t&) noexcept                   { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete   (void* p, size_t) noexcept                                  { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete[] (void* p, size_t) noexcept                                  { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete   (void* p, std::align_val_t) noexcept                        { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete[] (void* p, std::align_val_t) noexcept                        { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete   (void* p, size_t, std::align_val_t) noexcept                { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete[] (void* p, size_t, std::align_val_t) noexcept                { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete   (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p, KADRO_CALLER); }
KADRO_EXPORTED void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p, KADRO_CALLER); }
#endif
