/*
 * Gets a VST3 instance's component and moves its state in and out through a memory stream. The
 * stream keeps its logical size apart from the allocated storage, and its methods hold position <=
 * size <= storage size, on which the pointer arithmetic in read and write depends. The state
 * helpers each build a stream on the stack, so a component must not keep the pointer after the
 * call.
 */
#include "Vst3Access.h"

#include <cstring>

namespace Vst3Access
{
    using namespace Steinberg;

    Vst::IComponent* getComponent (juce::AudioPluginInstance& instance)
    {
        struct Visitor  : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override  { component = client.getIComponentPtr(); }

            Vst::IComponent* component = nullptr;
        };

        Visitor visitor;
        instance.getExtensions (visitor);
        return visitor.component;
    }

    //==============================================================================
    MemoryStream::MemoryStream (size_t reserve) : storage (reserve) {}

    // Position stays 0, so the plug-in reads the copied content from its start.
    MemoryStream::MemoryStream (const juce::MemoryBlock& content) : storage (content), size (content.getSize()) {}

    juce::MemoryBlock MemoryStream::getContent() const
    {
        // Copies only the bytes written, leaving out reserved or spare capacity: 100 bytes written
        // into a reserve of 4096 give a block of 100.
        return { storage.getData(), size };
    }

    tresult PLUGIN_API MemoryStream::queryInterface (const TUID iid, void** object)
    {
        // Both bases derive from FUnknown, so a plain cast to it would be ambiguous; the IBStream
        // side serves as the one identity.
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IBStream::iid))
            *object = static_cast<IBStream*> (this);
        else if (FUnknownPrivate::iidEqual (iid, ISizeableStream::iid))
            *object = static_cast<ISizeableStream*> (this);
        else
            *object = nullptr;

        if (*object == nullptr)
            return kNoInterface;

        addRef();
        return kResultOk;
    }

    tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
    {
        // A read past the end is shortened, not refused: with size 100 and position 90, asking for
        // 20 gives 10. A negative count reads nothing.
        const auto n = numBytes > 0 ? juce::jmin ((size_t) numBytes, size - position) : 0;
        std::memcpy (buffer, juce::addBytesToPointer (storage.getData(), position), n);
        position += n;

        if (numBytesRead != nullptr)
            *numBytesRead = (int32) n;

        return kResultOk;
    }

    tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
    {
        if (numBytes < 0)
            return kInvalidArgument;

        const auto end = position + (size_t) numBytes;

        // At least doubling keeps many small writes from reallocating each time: with 100 bytes of
        // storage, a write ending at 110 grows it to 200.
        if (end > storage.getSize())
            storage.ensureSize (juce::jmax (end, 2 * storage.getSize()));

        std::memcpy (juce::addBytesToPointer (storage.getData(), position), buffer, (size_t) numBytes);
        position = end;
        size = juce::jmax (size, end);

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? (int64) position : (int64) size;

        // With size 100 and position 40, moving by -50 from the current position is refused, and
        // so is any target past 100. Otherwise the subtraction in read would wrap around.
        if ((mode != kIBSeekSet && mode != kIBSeekCur && mode != kIBSeekEnd) || base + pos < 0 || base + pos > (int64) size)
            return kInvalidArgument;

        position = (size_t) (base + pos);

        if (result != nullptr)
            *result = (int64) position;

        return kResultOk;
    }

    tresult PLUGIN_API MemoryStream::tell (int64* pos)
    {
        if (pos == nullptr)
            return kInvalidArgument;

        *pos = (int64) position;
        return kResultOk;
    }

    tresult PLUGIN_API MemoryStream::getStreamSize (int64& result)
    {
        result = (int64) size;
        return kResultOk;
    }

    tresult PLUGIN_API MemoryStream::setStreamSize (int64 newSize)
    {
        if (newSize < 0)
            return kInvalidArgument;

        const auto newEnd = (size_t) newSize;
        storage.ensureSize (newEnd);

        // Storage past the old end may hold stale or uninitialised bytes, so the added range is
        // cleared.
        if (newEnd > size)
            std::memset (juce::addBytesToPointer (storage.getData(), size), 0, newEnd - size);

        size = newEnd;
        // Shrinking pulls the position back to the new end, which keeps position <= size.
        position = juce::jmin (position, size);
        return kResultOk;
    }

    //==============================================================================
    juce::MemoryBlock getComponentState (Vst::IComponent& component)
    {
        MemoryStream stream;
        return component.getState (&stream) == kResultOk ? stream.getContent() : juce::MemoryBlock();
    }

    tresult setComponentState (Vst::IComponent& component, const juce::MemoryBlock& state)
    {
        MemoryStream stream (state);
        return component.setState (&stream);
    }
}
