#include "DamagedState.h"

#include "HostSupport.h"
#include "Vst3Access.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <limits>

namespace
{
    using namespace HostSupport;
    using juce::int64;
    using juce::MemoryBlock;
    using Steinberg::kResultFalse;
    using Steinberg::kResultTrue;
    using Steinberg::Vst::IComponent;

    // A component state of JUCE's VST3 client: the "VstW" header (magic, size of the rest of the
    // header, version, bypass), a VST 2.4 chunk bank whose 160-byte header ends in the chunk's
    // size, then the chunk: the plug-in's own state, JUCE's private data between a zero and its
    // 64-bit size, and the identifier "JUCEPrivateData".
    constexpr int64 bankOffset = 16;
    constexpr int64 bankHeaderSize = 160;
    constexpr int64 chunkOffset = bankOffset + bankHeaderSize;
    constexpr int64 privateDataIdentifierSize = 15;

    // A .vstpreset stream: "VST3", a version, a 32-byte class ID and the 64-bit offset of the
    // chunk list, which holds "List", an entry count and 20-byte entries (ID, 64-bit offset and
    // size of the chunk).
    constexpr int64 presetEntryBytes = 20;

    constexpr int64 int32Min = std::numeric_limits<juce::int32>::min();
    constexpr int64 int32Max = std::numeric_limits<juce::int32>::max();
    constexpr int64 int64Min = std::numeric_limits<int64>::min();
    constexpr int64 int64Max = std::numeric_limits<int64>::max();

    // A length or offset field of a state: where it lies, its width in bytes, its byte order.
    struct Field
    {
        int64 offset;
        int width;
        bool bigEndian;
    };

    // The length fields at fixed places of a component state.
    constexpr Field vstwHeaderSize { 4, 4, true };
    constexpr Field bankByteSize { bankOffset + 4, 4, true };
    constexpr Field bankChunkSize { bankOffset + 156, 4, true };
    constexpr Field xmlTextLength { chunkOffset + 4, 4, false };
    constexpr Field presetListOffset { 40, 8, false };

    int64 sizeOf (const MemoryBlock& bytes)  { return (int64) bytes.getSize(); }

    int64 read (const MemoryBlock& bytes, const Field& field)
    {
        juce::uint64 value = 0;

        for (int i = 0; i < field.width; ++i)
        {
            const auto byte = (juce::uint64) (juce::uint8) bytes[(size_t) (field.offset + i)];
            value |= byte << (8 * (field.bigEndian ? field.width - 1 - i : i));
        }

        return field.width == 4 ? (int64) (juce::int32) (juce::uint32) value : (int64) value;
    }

    // The field set to the value's lowest bytes; a field that no longer fits is left out.
    MemoryBlock withField (MemoryBlock bytes, const Field& field, int64 value)
    {
        if (field.offset < 0 || field.offset + field.width > sizeOf (bytes))
            return bytes;

        for (int i = 0; i < field.width; ++i)
            bytes[(size_t) (field.offset + i)] = (char) ((juce::uint64) value >> (8 * (field.bigEndian ? field.width - 1 - i : i)));

        return bytes;
    }

    MemoryBlock cutTo (const MemoryBlock& bytes, int64 size)  { return { bytes.getData(), (size_t) size }; }

    //==============================================================================
    // The plug-in's valid state in the three forms its client reads, with their length fields.
    struct Samples
    {
        MemoryBlock component, bank, preset;
        int64 presetComponentOffset = -1;
        Field privateDataSize {}, presetEntryCount {}, presetEntryOffset {}, presetEntrySize {};

        // Every length field of one form, for the mutation run.
        std::vector<Field> componentFields, bankFields, presetFields;
    };

    Field privateDataSizeOf (const MemoryBlock& component)
    {
        return { sizeOf (component) - privateDataIdentifierSize - 8, 8, false };
    }

    // The length fields of a component state placed at `start` of a stream (negative: its start
    // is cut off); fields outside the stream are left out.
    std::vector<Field> lengthFieldsOfComponent (const MemoryBlock& component, int64 start)
    {
        const auto privateSize = privateDataSizeOf (component);
        const Field zeroBeforePrivateData { privateSize.offset - read (component, privateSize) - 8, 8, false };
        std::vector<Field> fields;

        for (const auto& field : { vstwHeaderSize, bankByteSize, bankChunkSize, xmlTextLength, zeroBeforePrivateData, privateSize })
            if (start + field.offset >= 0)
                fields.push_back ({ start + field.offset, field.width, field.bigEndian });

        return fields;
    }

    // The "Comp" entry of a preset's chunk list, or -1; the preset comes from the host's own
    // writer, so its fields are trusted here.
    int64 findComponentEntry (const MemoryBlock& preset)
    {
        if (sizeOf (preset) < presetListOffset.offset + 8 || std::memcmp (preset.getData(), "VST3", 4) != 0)
            return -1;

        const auto list = read (preset, presetListOffset);
        const auto* bytes = static_cast<const char*> (preset.getData());

        if (list < 0 || list + 8 > sizeOf (preset) || std::memcmp (bytes + list, "List", 4) != 0)
            return -1;

        for (int64 i = 0, count = read (preset, { list + 4, 4, false }); i < count; ++i)
        {
            const auto entry = list + 8 + presetEntryBytes * i;

            if (entry + presetEntryBytes <= sizeOf (preset) && std::memcmp (bytes + entry, "Comp", 4) == 0)
                return entry;
        }

        return -1;
    }

    Samples makeSamples (const MemoryBlock& component, const MemoryBlock& preset)
    {
        Samples s;
        s.component = component;
        s.bank = MemoryBlock (juce::addBytesToPointer (component.getData(), bankOffset), component.getSize() - (size_t) bankOffset);
        s.preset = preset;
        s.privateDataSize = privateDataSizeOf (component);
        s.componentFields = lengthFieldsOfComponent (component, 0);
        s.bankFields = lengthFieldsOfComponent (component, -bankOffset);

        if (const auto entry = findComponentEntry (preset); entry >= 0)
        {
            s.presetEntryOffset = { entry + 4, 8, false };
            s.presetEntrySize = { entry + 12, 8, false };
            s.presetEntryCount = { read (preset, presetListOffset) + 4, 4, false };
            s.presetComponentOffset = read (preset, s.presetEntryOffset);
            s.presetFields = lengthFieldsOfComponent (component, s.presetComponentOffset);

            for (auto field : { presetListOffset, s.presetEntryCount, s.presetEntryOffset, s.presetEntrySize })
                s.presetFields.push_back (field);
        }

        return s;
    }

    //==============================================================================
    struct NamedState
    {
        juce::String what;
        MemoryBlock bytes;
    };

    // One group per way in which a state's fields can point outside it; each value on its own.
    std::vector<NamedState> malformedStates (const Samples& s)
    {
        std::vector<NamedState> states;
        const auto n = sizeOf (s.component), chunk = n - chunkOffset, p = sizeOf (s.preset);
        const auto compAt = s.presetComponentOffset;

        auto withValues = [&states] (const char* what, const MemoryBlock& sample, Field field, std::initializer_list<int64> values)
        {
            for (auto value : values)
                states.push_back ({ juce::String (what) + " (" + juce::String (value) + ")", withField (sample, field, value) });
        };

        withValues ("VstW header size below its version and bypass fields", s.component, vstwHeaderSize, { 0, 4, 7 });
        withValues ("VstW header size negative", s.component, vstwHeaderSize, { -1, -8, -16, int32Min });
        withValues ("VstW header size beyond the stream", s.component, vstwHeaderSize, { n - 7, n, int32Max });

        for (auto length : { (int64) 4, (int64) 100, bankHeaderSize - 1 })
            states.push_back ({ "CcnK bank shorter than its fixed header (" + juce::String (length) + " bytes)", cutTo (s.bank, length) });

        states.push_back ({ "CcnK bank after the VstW header shorter than its fixed header", cutTo (s.component, chunkOffset - 1) });
        withValues ("CcnK chunk size negative", s.component, bankChunkSize, { -1, int32Min });
        withValues ("CcnK chunk size beyond what follows", s.component, bankChunkSize, { chunk + 1, int32Max });

        // The private data and its two 64-bit fields fit in chunk - 31 bytes.
        withValues ("private-data size beyond the stream", s.component, s.privateDataSize, { chunk - 30, chunk, int64Max, -1 });

        withValues (".vstpreset chunk-list offset beyond the end", s.preset, presetListOffset, { p - 7, p, 0xffffffff });
        withValues (".vstpreset chunk list with more entries than the stream holds", s.preset, s.presetEntryCount,
                    { read (s.preset, s.presetEntryCount) + 1, int32Max });
        states.push_back ({ ".vstpreset cut inside its chunk list", cutTo (s.preset, p - presetEntryBytes / 2) });
        withValues (".vstpreset Comp entry offset beyond the end", s.preset, s.presetEntryOffset, { p + 1, int64Max, -1 });
        withValues (".vstpreset Comp entry size beyond the end", s.preset, s.presetEntrySize, { p - compAt + 1, int64Max, -1 });

        for (auto [offset, size] : { std::pair<int64, int64> { compAt, -compAt }, { int64Min, int64Min } })
            states.push_back ({ ".vstpreset Comp entry offset and size that wrap when added (" + juce::String (offset)
                                    + " + " + juce::String (size) + ")",
                                withField (withField (s.preset, s.presetEntryOffset, offset), s.presetEntrySize, size) });

        return states;
    }

    //==============================================================================
    // The component state with other private data in its trailer, every length field to match.
    MemoryBlock withPrivateData (const Samples& s, const MemoryBlock& privateData)
    {
        const auto oldSize = read (s.component, s.privateDataSize);
        const auto pluginStateEnd = s.privateDataSize.offset - oldSize - 8;
        const auto identifier = s.privateDataSize.offset + 8;

        juce::MemoryOutputStream out;
        out.write (s.component.getData(), (size_t) pluginStateEnd);
        out.writeInt64 (0);
        out << privateData;
        out.writeInt64 ((int64) privateData.getSize());
        out.write (juce::addBytesToPointer (s.component.getData(), identifier), (size_t) (sizeOf (s.component) - identifier));

        auto bytes = out.getMemoryBlock();
        bytes = withField (bytes, bankByteSize, sizeOf (bytes) - bankOffset - 8);
        return withField (bytes, bankChunkSize, sizeOf (bytes) - chunkOffset);
    }

    // Private data whose counts or nesting JUCE's binary tree reader once followed blindly: with
    // every length field of the state right, the plug-in's own state is taken and the private data
    // read as far as it holds.
    std::vector<NamedState> statesWithDamagedPrivateData (const Samples& s)
    {
        constexpr int hugeCount = 0x7fffffff, deepNesting = 100000;
        constexpr juce::uint8 arrayMarker = 7, binaryMarker = 8;

        auto tree = [] (std::function<void (juce::MemoryOutputStream&)> body)
        {
            juce::MemoryOutputStream out;
            out.writeString ("JUCEPrivateData");
            body (out);
            return out.getMemoryBlock();
        };

        // One property; an array there that reads as true would switch bypass on, so the nested
        // arrays go under a name the client does not read.
        auto oneProperty = [] (juce::MemoryOutputStream& out, const char* name)
        {
            out.writeCompressedInt (1);
            out.writeString (name);
        };

        const std::pair<const char*, MemoryBlock> privateData[] {
            { "more properties than bytes", tree ([&] (auto& out) { out.writeCompressedInt (hugeCount); }) },
            { "more children than bytes", tree ([&] (auto& out) { out.writeCompressedInt (0); out.writeCompressedInt (hugeCount); }) },
            { "an array with more elements than bytes", tree ([&] (auto& out)
              {
                  oneProperty (out, "Bypass");
                  out.writeCompressedInt (6);
                  out.writeByte ((char) arrayMarker);
                  out.writeCompressedInt (hugeCount);
                  out.writeCompressedInt (0);
              }) },
            { "a binary value longer than its bytes", tree ([&] (auto& out)
              {
                  oneProperty (out, "Bypass");
                  out.writeCompressedInt (hugeCount);
                  out.writeByte ((char) binaryMarker);
                  out.writeInt (0);
              }) },
            { "arrays nested 100000 deep", tree ([&] (auto& out)
              {
                  oneProperty (out, "Nested");

                  for (int i = 0; i < deepNesting; ++i)
                  {
                      out.writeCompressedInt (3);
                      out.writeByte ((char) arrayMarker);
                      out.writeCompressedInt (1);
                  }

                  out.writeCompressedInt (0);
                  out.writeCompressedInt (0);
              }) },
            { "trees nested 100000 deep", tree ([&] (auto& out)
              {
                  out.writeCompressedInt (0);

                  for (int i = 0; i < deepNesting; ++i)
                  {
                      out.writeCompressedInt (1);
                      out.writeString ("Child");
                      out.writeCompressedInt (0);
                  }

                  out.writeCompressedInt (0);
              }) },
        };

        std::vector<NamedState> states;

        for (const auto& [what, data] : privateData)
            states.push_back ({ "private data with " + juce::String (what), withPrivateData (s, data) });

        return states;
    }

    //==============================================================================
    // Values a length field is set to in the mutation run: the edges of the stream, of the
    // headers and of the integer types.
    std::vector<int64> boundaryValues (int64 streamSize, int64 current)
    {
        return { 0, 1, -1, 7, 8, 15, 16, 159, 160, streamSize - 1, streamSize, streamSize + 1, current - 1, current + 1,
                 int32Max, int32Min, 0xffffffff, int64Max, int64Min };
    }

    // One to two damages of the sample: bit flips, a run of bytes overwritten, a cut at the end or
    // in the middle, a length field set to a boundary value.
    MemoryBlock mutate (const MemoryBlock& sample, const std::vector<Field>& fields, juce::Random& random, juce::String& how)
    {
        auto bytes = sample;
        how.clear();

        for (int step = 0, steps = 1 + random.nextInt (2); step < steps; ++step)
        {
            const auto size = sizeOf (bytes);
            const auto at = (int64) random.nextInt ((int) juce::jmax ((int64) 1, size));

            switch (random.nextInt (5))
            {
                case 0:
                    for (int flips = 1 + random.nextInt (4); --flips >= 0 && size > 0;)
                    {
                        const auto bit = random.nextInt ((int) size * 8);
                        bytes[(size_t) (bit / 8)] ^= (char) (1 << (bit % 8));
                        how << "bit " << bit << " flipped; ";
                    }
                    break;

                case 1:
                {
                    const auto length = juce::jmin ((int64) 1 + random.nextInt (32), size - at);
                    const auto fill = random.nextInt (3);

                    for (int64 i = 0; i < length; ++i)
                        bytes[(size_t) (at + i)] = (char) (fill == 0 ? 0 : fill == 1 ? 0xff : random.nextInt (256));

                    how << length << " bytes at " << at << " overwritten; ";
                    break;
                }

                case 2:
                    bytes.setSize ((size_t) at);
                    how << "cut to " << at << " bytes; ";
                    break;

                case 3:
                {
                    const auto length = juce::jmin ((int64) 1 + random.nextInt (64), size - at);
                    bytes.removeSection ((size_t) at, (size_t) length);
                    how << length << " bytes at " << at << " removed; ";
                    break;
                }

                default:
                {
                    const auto& field = fields[(size_t) random.nextInt ((int) fields.size())];

                    if (field.offset + field.width <= size)
                    {
                        const auto values = boundaryValues (size, read (bytes, field));
                        const auto value = values[(size_t) random.nextInt ((int) values.size())];
                        bytes = withField (bytes, field, value);
                        how << "field at " << field.offset << " set to " << value << "; ";
                    }
                    break;
                }
            }
        }

        return bytes;
    }

    //==============================================================================
    // Hands states to the component while it holds a reference state, and brings it back there
    // whenever a state changed it.
    class StateHandover
    {
    public:
        StateHandover (IComponent& c, MemoryBlock referenceState) : component (c), reference (std::move (referenceState)) {}

        struct Outcome
        {
            Steinberg::tresult answer;
            bool kept;  // the component's state is still the reference state, byte for byte

            bool taken() const    { return answer == kResultTrue; }
            bool refused() const  { return answer == kResultFalse && kept; }

            juce::String describe() const
            {
                return (answer == kResultTrue ? juce::String ("kResultTrue") : answer == kResultFalse ? juce::String ("kResultFalse")
                                                                                                     : "result " + juce::String (answer))
                       + (kept ? ", state kept" : ", state changed");
            }
        };

        Outcome hand (const MemoryBlock& state, MemoryBlock* loaded = nullptr)
        {
            const auto answer = Vst3Access::setComponentState (component, state);
            auto now = Vst3Access::getComponentState (component);
            const bool kept = now == reference;

            if (loaded != nullptr)
                *loaded = std::move (now);

            if (! kept && ! returnToReference())
                restored = false;

            return { answer, kept };
        }

        bool returnToReference()
        {
            return Vst3Access::setComponentState (component, reference) == kResultTrue
                && Vst3Access::getComponentState (component) == reference;
        }

        // False once the reference state failed to load again after a change.
        bool restored = true;

    private:
        IComponent& component;
        const MemoryBlock reference;
    };

    // A well-formed state is taken whole.
    void expectTaken (Checks& checks, StateHandover& handover, const juce::String& what, const MemoryBlock& state,
                      const MemoryBlock& expected)
    {
        MemoryBlock loaded;
        const auto outcome = handover.hand (state, &loaded);
        checks.expect (outcome.taken() && loaded == expected, what + ": taken (" + outcome.describe() + "), every value loaded");
    }

    constexpr int mutationsPerSample = 2000;
    constexpr juce::int64 mutationSeed = 0x4b61647230;

    // Each mutated state is taken, or refused with the state kept; none takes the host down.
    void runMutations (Checks& checks, StateHandover& handover, const Samples& s, int from, bool verbose)
    {
        const std::pair<const MemoryBlock*, const std::vector<Field>*> samples[] {
            { &s.component, &s.componentFields }, { &s.bank, &s.bankFields }, { &s.preset, &s.presetFields }
        };

        juce::Random random (mutationSeed);
        const auto total = mutationsPerSample * (int) std::size (samples);
        const auto started = juce::Time::getMillisecondCounterHiRes();
        int taken = 0, refused = 0, broken = 0;

        for (int i = 0; i < total; ++i)
        {
            const auto& [sample, fields] = samples[(size_t) i % std::size (samples)];
            juce::String how;
            const auto state = mutate (*sample, *fields, random, how);

            if (i < from)
                continue;

            if (verbose)
                std::cout << "    state " << i << ": " << how << std::endl;

            const auto outcome = handover.hand (state);
            taken += outcome.taken() ? 1 : 0;
            refused += outcome.refused() ? 1 : 0;

            if (! outcome.taken() && ! outcome.refused() && ++broken <= 10)
                std::cout << "        state " << i << " (" << how << "): " << outcome.describe() << std::endl;
        }

        std::cout << "  " << total - from << " mutated states in "
                  << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - started) << " ms: "
                  << taken << " taken, " << refused << " refused" << std::endl;
        checks.expectEqual (broken, 0, "mutated states neither taken nor refused with the state kept");
    }
}

int checkDamagedComponentStates (juce::AudioPluginInstance& vst3, const juce::StringArray& options)
{
    Checks checks;
    auto* component = Vst3Access::getComponent (vst3);

    if (! checks.expect (component != nullptr, "the VST3 plug-in's component"))
        return checks.exitCode();

    const auto fromIndex = options.indexOf ("--from");
    const auto from = fromIndex >= 0 ? options[fromIndex + 1].getIntValue() : 0;

    // Every damaged state must leave the fresh instance's state in place; the states handed over
    // derive from the valid one with every parameter moved, so that any part taken shows.
    const auto fresh = Vst3Access::getComponentState (*component);
    moveEveryParameter (vst3);
    vst3.releaseResources();
    const auto moved = Vst3Access::getComponentState (*component);

    struct PresetVisitor  : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override  { preset = client.getPreset(); }

        MemoryBlock preset;
    };

    PresetVisitor visitor;
    vst3.getExtensions (visitor);
    const auto samples = makeSamples (moved, visitor.preset);
    const auto compAt = samples.presetComponentOffset;

    const bool statesValid = checks.expect (fresh.getSize() > (size_t) chunkOffset && moved.getSize() > (size_t) chunkOffset && moved != fresh,
                                            "valid states of " + juce::String ((int) fresh.getSize()) + " and "
                                            + juce::String ((int) moved.getSize()) + " bytes, before and after moving every parameter");
    const bool presetValid = checks.expect (compAt >= 0 && read (samples.preset, samples.presetEntrySize) == sizeOf (moved)
                                              && std::memcmp (juce::addBytesToPointer (samples.preset.getData(), compAt),
                                                              moved.getData(), moved.getSize()) == 0,
                                            "the host's .vstpreset stream of " + juce::String ((int) samples.preset.getSize())
                                            + " bytes holds the moved state as its Comp chunk");

    StateHandover handover (*component, fresh);

    if (! statesValid || ! presetValid || ! checks.expect (handover.returnToReference(), "the fresh state loads again"))
        return checks.exitCode();

    if (fromIndex < 0)
    {
        expectTaken (checks, handover, "the plug-in's own state", moved, moved);
        expectTaken (checks, handover, "the same inside a .vstpreset stream", samples.preset, moved);
        expectTaken (checks, handover, "its VST 2.4 chunk bank without the VstW header", samples.bank, moved);

        for (const auto& damaged : statesWithDamagedPrivateData (samples))
            expectTaken (checks, handover, damaged.what, damaged.bytes, moved);

        for (const auto& damaged : malformedStates (samples))
        {
            const auto outcome = handover.hand (damaged.bytes);
            checks.expect (outcome.answer == kResultFalse && outcome.kept, damaged.what + ": refused (" + outcome.describe() + ")");
        }
    }

    runMutations (checks, handover, samples, from, options.contains ("--verbose"));
    checks.expect (handover.restored, "the fresh state loaded again after every state that changed it");
    return checks.exitCode();
}
