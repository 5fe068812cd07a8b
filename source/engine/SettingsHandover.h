#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// Carries one group's settings (an equaliser band, the filter, the compressor, ...)
// from the parameter listener to the audio thread as whole sets.
//
// Writers may be any threads, several at once (the message thread, a host's automation thread,
// the audio thread itself). The reader is the thread running the chain; it never waits, locks or
// allocates.
//
// A writer
//   1. draws a ticket (after the parameter value it reacts to has been stored),
//   2. claims a free slot and builds the whole set into it from the *current* parameter values,
//   3. offers the slot: `pending` holds the newest ticket together with its slot in one atomic
//      word and takes the offer only if its ticket is newer; an older set is dropped.
// A set built under a later ticket read every value stored before an earlier ticket was drawn,
// so keeping only the newest ticket never loses a change, whichever writer finishes last. A
// writer that sees a newer ticket already offered skips its build altogether.
//
// The reader clears the slot from `pending` in one atomic step (the ticket stays, so an older
// set arriving later is still refused), copies the set into its units and frees the slot.
//
// Slots in use at once: one pending, one being copied by the reader, one per writer in the middle
// of a build. Four slots therefore serve the message thread, one automation thread and the audio
// thread writing the same group at the same moment.
//
// No publish waits for a slot. One that finds them all busy raises `rebuildRequested` and returns;
// before its next take the reader sees the request, rebuilds the group from the current values
// and publishes it itself (when that publish finds no slot either, the request stays raised for
// the reader's next turn). No change is lost on the way: the writer stored its parameter value
// before drawing its ticket and raises the request after, with release; the reader clears the
// request, with acquire, before its rebuild reads the values. So either that rebuild reads the
// writer's value, or the request was raised after the reader cleared it and is still raised for
// the next rebuild. A writer that finds a newer set already offered raises nothing: by the ticket
// argument above, that set read its value.

template <typename Settings, int numSlots = 4>
class SettingsHandover
{
public:
    SettingsHandover() = default;

    // Any thread. build (Settings&) writes the whole set into the slot and returns false when the
    // parameters call for no change at all (the set is then not offered).
    template <typename Build>
    void publish (Build&& build)
    {
        const auto ticket = lastTicket.fetch_add (1, std::memory_order_acq_rel) + 1;
        const int slot = claimSlot();

        if (slot < 0)
        {
            if (ticketOf (pending.load (std::memory_order_acquire)) < ticket)
                rebuildRequested.store (true, std::memory_order_release);

            return;
        }

        if (ticketOf (pending.load (std::memory_order_acquire)) > ticket || ! build (slots[(size_t) slot]))
        {
            freeSlot (slot);
            return;
        }

        offer (ticket, slot);
    }

    // Reader only, before take: whether a publish since the last call found no free slot. The
    // reader then has to publish the group anew from the current values.
    bool takeRebuildRequest() noexcept
    {
        return rebuildRequested.load (std::memory_order_relaxed)
            && rebuildRequested.exchange (false, std::memory_order_acquire);
    }

    // Reader only. Calls apply (Settings&) with the newest set offered since the last call, which
    // it may adjust before using it; returns whether there was one.
    template <typename Apply>
    bool take (Apply&& apply) noexcept
    {
        if (slotOf (pending.load (std::memory_order_acquire)) < 0)
            return false;

        const int slot = slotOf (pending.fetch_and (~slotMask, std::memory_order_acq_rel));

        if (slot < 0)
            return false;

        apply (slots[(size_t) slot]);
        freeSlot (slot);
        return true;
    }

    SettingsHandover (const SettingsHandover&) = delete;
    SettingsHandover& operator= (const SettingsHandover&) = delete;

private:
    static_assert (numSlots > 0 && numSlots < 255);

    // pending = ticket << 8 | (slot + 1); a slot part of 0 means nothing is waiting.
    static constexpr std::uint64_t slotMask = 0xff;

    static std::uint64_t ticketOf (std::uint64_t word) noexcept    { return word >> 8; }
    static int slotOf (std::uint64_t word) noexcept                { return (int) (word & slotMask) - 1; }
    static std::uint64_t pack (std::uint64_t ticket, int slot) noexcept
    {
        return (ticket << 8) | (std::uint64_t) (slot + 1);
    }

    int claimSlot() noexcept
    {
        for (int i = 0; i < numSlots; ++i)
            if (! inUse[(size_t) i].load (std::memory_order_relaxed)
                 && ! inUse[(size_t) i].exchange (true, std::memory_order_acquire))
                return i;

        return -1;
    }

    void freeSlot (int slot) noexcept
    {
        inUse[(size_t) slot].store (false, std::memory_order_release);
    }

    void offer (std::uint64_t ticket, int slot) noexcept
    {
        auto current = pending.load (std::memory_order_acquire);

        for (;;)
        {
            if (ticketOf (current) > ticket)
            {
                freeSlot (slot);
                return;
            }

            if (pending.compare_exchange_weak (current, pack (ticket, slot),
                                               std::memory_order_acq_rel, std::memory_order_acquire))
            {
                // The set it replaced was never taken, and nobody else refers to it any more.
                if (slotOf (current) >= 0)
                    freeSlot (slotOf (current));

                return;
            }
        }
    }

    std::array<Settings, (size_t) numSlots> slots {};
    std::array<std::atomic<bool>, (size_t) numSlots> inUse {};
    std::atomic<std::uint64_t> pending { 0 };
    std::atomic<std::uint64_t> lastTicket { 0 };
    std::atomic<bool> rebuildRequested { false };
};
