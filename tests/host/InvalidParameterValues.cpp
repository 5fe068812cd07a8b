#include "InvalidParameterValues.h"

#include "HostSupport.h"
#include "Vst2Access.h"
#include "Vst3DirectHost.h"
#include "shared/ParameterIDs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace
{
    using namespace HostSupport;

    constexpr float infinity = std::numeric_limits<float>::infinity();
    // NaN last: in a plug-in that takes it, its ramps take a block or two to recover after the
    // value is set back, which would otherwise show in the case after it.
    constexpr float invalidValues[] { infinity, -infinity, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN() };

    // Also the text handed to effString2Parameter, which reads these spellings as the values.
    juce::String describe (float value)
    {
        if (std::isnan (value))
            return "NaN";

        if (std::isinf (value))
            return value > 0 ? "+inf" : "-inf";

        return juce::String (value);
    }

    // NaN leaves a parameter as it was; everything else is kept within 0..1.
    float expectedAfter (float sent, float before)
    {
        return std::isnan (sent) ? before : juce::jlimit (0.0f, 1.0f, sent);
    }

    // Every stage switched on, every other parameter at its default; the VST3 Bypass off.
    float baseValue (const juce::String& name)
    {
        for (size_t i = 0; i < (size_t) ParamID::count; ++i)
            if (name == ParamID::hostOrder[i])
                return isStageSwitch (name) ? 1.0f : expectedDefaults[i];

        return 0.0f;
    }

    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;

        return true;
    }

    // Kadro's parameter values in a saved state: its own chunk, found by its magic number inside
    // whatever a format wraps around it. A "PARAM" without a value reads as NaN.
    std::map<juce::String, double> parameterValuesInState (const juce::MemoryBlock& state)
    {
        std::map<juce::String, double> values;
        const auto* bytes = static_cast<const char*> (state.getData());

        for (size_t i = 0; i + 8 < state.getSize(); ++i)
        {
            if (std::memcmp (bytes + i, "VC2!", 4) != 0)
                continue;

            if (auto xml = juce::AudioProcessor::getXmlFromBinary (bytes + i, (int) (state.getSize() - i)))
                for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
                    values[param->getStringAttribute ("id")] = param->hasAttribute ("value")
                                                                   ? param->getDoubleAttribute ("value")
                                                                   : std::numeric_limits<double>::quiet_NaN();
            break;
        }

        return values;
    }

    //==============================================================================
    // One way a host hands the plug-in parameter values, with how it reads them back.
    class Route
    {
    public:
        virtual ~Route() = default;

        virtual juce::String getName() const = 0;
        virtual juce::StringArray getParameterNames() = 0;

        // A program or bank carries every value: its cases send all parameters at once.
        virtual bool setsAllAtOnce() const  { return false; }

        // Hands over values[i] for every i in changed (all of values for a route that sets them
        // together) and processes one block of the test signal; false when its output is not
        // finite.
        virtual bool sendAndProcess (const std::vector<float>& values, const std::vector<int>& changed) = 0;

        // What the plug-in reports as the value, when the route has a way to ask.
        virtual juce::String getReadBackName() const  { return {}; }
        virtual float readBack (int)                  { return 0.0f; }

        virtual juce::MemoryBlock saveState() = 0;

    protected:
        bool processTestBlock (const std::function<bool (juce::AudioBuffer<float>&)>& process)
        {
            signal.fill (block, maxBlockSize);
            return process (block) && allFinite (block);
        }

    private:
        TestSignal signal { defaultSampleRate };
        juce::AudioBuffer<float> block { 2, maxBlockSize };
    };

    //==============================================================================
    class Vst2Route final  : public Route
    {
    public:
        enum class Kind { setParameter, text, program, bank };

        Vst2Route (juce::AudioPluginInstance& p, Kind k) : instance (p), kind (k) {}

        juce::String getName() const override
        {
            switch (kind)
            {
                case Kind::setParameter: return "VST 2.4 setParameter";
                case Kind::text:         return "VST 2.4 effString2Parameter";
                case Kind::program:      return "VST 2.4 program of values (FxCk) loaded by the host";
                case Kind::bank:         return "VST 2.4 bank of values (FxBk) loaded by the host";
            }

            return {};
        }

        juce::StringArray getParameterNames() override
        {
            juce::StringArray names;

            for (int i = 0; i < juce::jmin (ParamID::count, instance.getParameters().size()); ++i)
                names.add (instance.getParameters()[i]->getName (64));

            return names;
        }

        bool setsAllAtOnce() const override  { return kind == Kind::program || kind == Kind::bank; }

        bool sendAndProcess (const std::vector<float>& values, const std::vector<int>& changed) override
        {
            if (setsAllAtOnce())
            {
                const auto data = programOfValues (values, kind == Kind::bank);
                juce::VSTPluginFormat::loadFromFXBFile (&instance, data.getData(), data.getSize());
            }
            else
            {
                for (auto i : changed)
                {
                    if (kind == Kind::setParameter)
                        instance.getParameters()[i]->setValue (values[(size_t) i]);
                    else
                        Vst2Access::setParameterFromText (instance, i, describe (values[(size_t) i]));
                }
            }

            return processTestBlock ([this] (juce::AudioBuffer<float>& buffer)
            {
                juce::MidiBuffer midi;
                instance.processBlock (buffer, midi);
                return true;
            });
        }

        juce::String getReadBackName() const override  { return "getParameter"; }
        float readBack (int index) override            { return instance.getParameters()[index]->getValue(); }

        juce::MemoryBlock saveState() override
        {
            juce::MemoryBlock chunk;
            juce::VSTPluginFormat::getChunkData (&instance, chunk, false);
            return chunk;
        }

    private:
        // A program as hosts save one (.fxp), or a bank holding that one program (.fxb): big-endian
        // fields, the values as floats.
        static juce::MemoryBlock programOfValues (const std::vector<float>& values, bool asBank)
        {
            constexpr int programHeaderSize = 56, bankHeaderSize = 156;
            const int programSize = programHeaderSize + 4 * (int) values.size();
            juce::MemoryOutputStream out;

            if (asBank)
            {
                out.write ("CcnK", 4);
                out.writeIntBigEndian (bankHeaderSize + programSize - 8);
                out.write ("FxBk", 4);
                out.writeIntBigEndian (1);                    // format version
                out.writeIntBigEndian (expectedVst2Id);
                out.writeIntBigEndian (expectedVersionCode);
                out.writeIntBigEndian (1);                    // programs
                out.writeRepeatedByte (0, 128);
            }

            out.write ("CcnK", 4);
            out.writeIntBigEndian (programSize - 8);
            out.write ("FxCk", 4);
            out.writeIntBigEndian (1);
            out.writeIntBigEndian (expectedVst2Id);
            out.writeIntBigEndian (expectedVersionCode);
            out.writeIntBigEndian ((int) values.size());
            out.writeRepeatedByte (0, 28);                    // program name

            for (auto value : values)
                out.writeFloatBigEndian (value);

            return out.getMemoryBlock();
        }

        juce::AudioPluginInstance& instance;
        Kind kind;
    };

    //==============================================================================
    class Vst3Route final  : public Route
    {
    public:
        enum class Kind { editController, processCall };

        Vst3Route (Vst3DirectHost::Instance& p, Kind k) : instance (p), kind (k)
        {
            // Kadro's parameters come first, in host order; the controller reads back Bypass too.
            const auto& all = instance.getParameters();

            for (size_t i = 0; i < all.size() && (int) i < ParamID::count; ++i)
                parameters.push_back (all[i]);

            if (kind == Kind::editController)
                for (const auto& info : all)
                    if (info.isBypass)
                        parameters.push_back (info);
        }

        juce::String getName() const override
        {
            return kind == Kind::editController ? "VST3 IEditController::setParamNormalized"
                                                : "VST3 automation in the process call";
        }

        juce::StringArray getParameterNames() override
        {
            juce::StringArray names;

            for (const auto& info : parameters)
                names.add (info.title);

            return names;
        }

        bool sendAndProcess (const std::vector<float>& values, const std::vector<int>& changed) override
        {
            Vst3DirectHost::ParameterChanges changes;

            for (auto i : changed)
            {
                const auto id = parameters[(size_t) i].id;

                if (kind == Kind::editController)
                    instance.setParamNormalized (id, values[(size_t) i]);
                else
                    changes.emplace_back (id, values[(size_t) i]);
            }

            return processTestBlock ([&] (juce::AudioBuffer<float>& buffer) { return instance.process (buffer, changes); });
        }

        // A change in the process call reaches only the processor, whose values show in the state.
        juce::String getReadBackName() const override
        {
            return kind == Kind::editController ? "getParamNormalized" : "";
        }

        float readBack (int index) override
        {
            return (float) instance.getParamNormalized (parameters[(size_t) index].id);
        }

        juce::MemoryBlock saveState() override  { return instance.getComponentState(); }

    private:
        Vst3DirectHost::Instance& instance;
        Kind kind;
        std::vector<Vst3DirectHost::ParameterInfo> parameters;
    };

    //==============================================================================
    // One entry per failing case: the parameter and what it held, or what was sent and every
    // parameter that went wrong.
    void addCaseProblems (juce::StringArray& failures, const juce::String& what, const std::vector<int>& changed,
                          const juce::StringArray& problems)
    {
        if (problems.size() == 1 && changed.size() == 1)
            failures.add (problems[0]);
        else if (! problems.isEmpty())
            failures.add (what + ": " + problems.joinIntoString (", "));
    }

    juce::String failureList (const juce::StringArray& failures, int cases)
    {
        if (failures.isEmpty())
            return {};

        return " (" + juce::String (failures.size()) + " of " + juce::String (cases) + " cases fail: "
               + failures.joinIntoString (", ") + ")";
    }

    // From every stage on, each invalid value goes to each parameter in turn (to all of them at
    // once for a program or bank); one block is processed, the value read back and the state saved,
    // and the parameter is set back with one more block.
    void checkRoute (Route& route, Checks& checks)
    {
        const auto names = route.getParameterNames();
        std::vector<float> base;
        std::vector<int> all;

        for (int i = 0; i < names.size(); ++i)
        {
            base.push_back (baseValue (names[i]));
            all.push_back (i);
        }

        // A few blocks, so that the ramps of an earlier route's cases have run their course.
        bool settled = false;

        for (int block = 0; block < 4; ++block)
            settled = route.sendAndProcess (base, block == 0 ? all : std::vector<int>());

        checks.expect (settled, route.getName() + ": every stage on, output finite");

        std::vector<std::vector<int>> cases;

        if (route.setsAllAtOnce())
            cases.push_back (all);
        else
            for (auto i : all)
                cases.push_back ({ i });

        for (auto sent : invalidValues)
        {
            juce::StringArray silenced, wrongReadBack, wrongState;

            for (const auto& changed : cases)
            {
                const auto what = changed.size() == 1 ? names[changed.front()] : juce::String ("all parameters");
                auto values = base;

                for (auto i : changed)
                    values[(size_t) i] = sent;

                bool finite = route.sendAndProcess (values, changed);
                juce::StringArray readBackProblems, stateProblems;

                if (route.getReadBackName().isNotEmpty())
                    for (auto i : changed)
                        if (const auto got = route.readBack (i); ! (got == expectedAfter (sent, base[(size_t) i])))
                            readBackProblems.add (names[i] + " " + describe (got));

                const auto saved = parameterValuesInState (route.saveState());

                for (int i = 0; i < juce::jmin (names.size(), ParamID::count); ++i)  // the VST3 Bypass is not in Kadro's chunk
                {
                    const bool wasSent = std::find (changed.begin(), changed.end(), i) != changed.end();
                    const auto expected = wasSent ? expectedAfter (sent, base[(size_t) i]) : base[(size_t) i];
                    const auto found = saved.find (names[i]);

                    if (found == saved.end())
                        stateProblems.add (names[i] + " missing");
                    else if (! ((float) found->second == expected))
                        stateProblems.add (names[i] + " " + describe ((float) found->second));
                }

                addCaseProblems (wrongReadBack, what, changed, readBackProblems);
                addCaseProblems (wrongState, what, changed, stateProblems);
                finite = route.sendAndProcess (base, changed) && finite;

                if (! finite)
                    silenced.add (what);
            }

            const auto at = route.getName() + ", " + describe (sent) + ": ";
            const auto kept = std::isnan (sent) ? juce::String ("the value it had") : juce::String ("the value clamped into 0..1");
            const int numCases = (int) cases.size();

            checks.expect (silenced.isEmpty(), at + "output finite in the block after the change and after setting it back"
                                               + failureList (silenced, numCases));

            if (route.getReadBackName().isNotEmpty())
                checks.expect (wrongReadBack.isEmpty(), at + route.getReadBackName() + " reads back " + kept
                                                        + failureList (wrongReadBack, numCases));

            checks.expect (wrongState.isEmpty(), at + "the saved state holds " + kept + " and every other value unchanged"
                                                 + failureList (wrongState, numCases));
        }
    }
}

int checkInvalidParameterValues (juce::AudioPluginInstance& instance, const juce::String& path)
{
    Checks checks;

    if (isVst3 (instance))
    {
        juce::String error;
        auto direct = Vst3DirectHost::Instance::load (juce::File (path), defaultSampleRate, maxBlockSize, error);

        if (! checks.expect (direct != nullptr, "component and controller hosted directly" + (error.isEmpty() ? "" : ": " + error)))
            return checks.exitCode();

        const auto& params = direct->getParameters();
        bool inHostOrder = (int) params.size() > ParamID::count;

        for (int i = 0; inHostOrder && i < ParamID::count; ++i)
            inHostOrder = params[(size_t) i].title == ParamID::hostOrder[(size_t) i];

        checks.expect (inHostOrder, "the controller lists Kadro's parameters first, in host order");

        for (auto kind : { Vst3Route::Kind::editController, Vst3Route::Kind::processCall })
        {
            Vst3Route route (*direct, kind);
            checkRoute (route, checks);
        }
    }
    else
    {
        instance.prepareToPlay (defaultSampleRate, maxBlockSize);

        for (auto kind : { Vst2Route::Kind::setParameter, Vst2Route::Kind::text, Vst2Route::Kind::program, Vst2Route::Kind::bank })
        {
            Vst2Route route (instance, kind);
            checkRoute (route, checks);
        }

        instance.releaseResources();
    }

    return checks.exitCode();
}
