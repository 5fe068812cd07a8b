#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/SettingsHandover.h"

namespace
{
    // Large enough that a copy torn between two writers would show as unequal words.
    struct Set
    {
        std::array<int, 64> words {};

        void fill (int value)       { words.fill (value); }
        bool isWhole() const        { for (int w : words) if (w != words[0]) return false; return true; }
    };

    using Handover = SettingsHandover<Set>;

    void publish (Handover& h, int value)
    {
        h.publish ([value] (Set& s) { s.fill (value); return true; });
    }

    // -1 when nothing was waiting.
    int take (Handover& h)
    {
        int taken = -1;
        h.take ([&] (const Set& s) { EXPECT_TRUE (s.isWhole()); taken = s.words[0]; });
        return taken;
    }

    // Publishes value from another thread, holding its build open until release() is called.
    class SlowWriter
    {
    public:
        SlowWriter (Handover& h, int value)
            : thread ([this, &h, value]
              {
                  h.publish ([&] (Set& s)
                  {
                      building = true;
                      while (! released.load())
                          std::this_thread::yield();
                      s.fill (value);
                      return true;
                  });
              })
        {
            while (! building.load())
                std::this_thread::yield();
        }

        void finish()
        {
            released = true;
            thread.join();
        }

    private:
        std::atomic<bool> building { false }, released { false };
        std::thread thread;
    };
}

TEST (SettingsHandover, theReaderGetsOnlyTheNewestSetAndOnlyOnce)
{
    Handover h;
    EXPECT_EQ (take (h), -1);

    publish (h, 1);
    publish (h, 2);
    publish (h, 3);
    EXPECT_EQ (take (h), 3);
    EXPECT_EQ (take (h), -1);

    publish (h, 4);
    EXPECT_EQ (take (h), 4);
}

TEST (SettingsHandover, anOlderBuildThatFinishesLastDoesNotOverwriteANewerOne)
{
    Handover h;
    SlowWriter older (h, 1);     // draws its ticket first, then stalls inside its build
    publish (h, 2);
    older.finish();

    EXPECT_EQ (take (h), 2);
    EXPECT_EQ (take (h), -1);
}

TEST (SettingsHandover, anOlderSetArrivingAfterTheReaderTookANewerOneIsRefused)
{
    Handover h;
    SlowWriter older (h, 1);
    publish (h, 2);
    EXPECT_EQ (take (h), 2);
    older.finish();

    EXPECT_EQ (take (h), -1);
}

TEST (SettingsHandover, aBuildThatCallsForNoChangeKeepsTheSetAlreadyWaiting)
{
    Handover h;
    publish (h, 5);
    h.publish ([] (Set& s) { s.fill (99); return false; });
    EXPECT_EQ (take (h), 5);
}

TEST (SettingsHandover, slotsComeBackSoWritersNeverRunOut)
{
    Handover h;

    for (int i = 0; i < 1000; ++i)
    {
        publish (h, i);
        publish (h, i + 1);

        if (i % 3 == 0)
        {
            EXPECT_EQ (take (h), i + 1);
        }
    }

    publish (h, 7);
    EXPECT_EQ (take (h), 7);
}

// Writers here stand for listeners on several threads: each stores a new "parameter value" and
// then publishes a set built from whatever value is current. However they interleave, the reader
// must only ever see whole sets and, once they stop, the last value stored. Like the chain, the
// reader publishes the set itself when a writer found every slot busy.
TEST (SettingsHandover, concurrentWritersNeverTearASetNorLoseTheLastValue)
{
    for (int writers : { 2, 3, 6 })
    {
        SCOPED_TRACE (writers);
        Handover h;
        std::atomic<int> source { 0 };
        std::atomic<int> counter { 0 };
        std::atomic<bool> stop { false };
        std::atomic<bool> torn { false };
        int lastSeen = -1;

        auto publishCurrent = [&] { h.publish ([&] (Set& s) { s.fill (source.load()); return true; }); };

        auto readerTurn = [&]
        {
            if (h.takeRebuildRequest())
                publishCurrent();

            h.take ([&] (const Set& s)
            {
                if (! s.isWhole())
                    torn = true;
                lastSeen = s.words[0];
            });
        };

        std::thread reader ([&]
        {
            while (! stop.load())
                readerTurn();
        });

        std::vector<std::thread> threads;

        for (int w = 0; w < writers; ++w)
            threads.emplace_back ([&]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    source.store (++counter);
                    publishCurrent();
                }
            });

        for (auto& t : threads)
            t.join();

        stop = true;
        reader.join();
        readerTurn();
        EXPECT_FALSE (torn.load());

        const int last = take (h);
        EXPECT_EQ (last >= 0 ? last : lastSeen, source.load());
    }
}
