/*
 * Hosts a VST3 plug-in through the SDK's interfaces alone, without JUCE's hosting classes.
 * Instance::load opens the module, creates and connects component and controller, then starts
 * stereo 32-bit processing; flags record each step that succeeded, so the destructor can undo even
 * a set-up that stopped halfway. After that, parameter calls go to the controller, while process
 * hands audio and parameter changes to the processor. classIds needs only the module and its
 * factory, and creates no plug-in object.
 */
#include "Vst3DirectHost.h"
#include "Vst3Access.h"

#include <cstring>

// The interface headers of the VST3 SDK that JUCE's hosting code compiles in; their definitions
// (interface IDs, the host application) come with this target's JUCE.
JUCE_BEGIN_IGNORE_WARNINGS_MSVC (4100 4505)
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow", "-Wsign-conversion",
                                     "-Wconversion", "-Wextra-semi", "-Wzero-as-null-pointer-constant",
                                     "-Wdeprecated-declarations", "-Woverloaded-virtual", "-Wextra")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
JUCE_END_IGNORE_WARNINGS_MSVC

namespace
{
    using namespace Steinberg;

   #if JUCE_WINDOWS
    using ModuleEntryFunction = bool (PLUGIN_API*) ();
    constexpr const char* moduleEntryName = "InitDll";
    constexpr const char* moduleExitName = "ExitDll";
   #else
    using ModuleEntryFunction = bool (PLUGIN_API*) (void*);
    constexpr const char* moduleEntryName = "ModuleEntry";
    constexpr const char* moduleExitName = "ModuleExit";
   #endif
    using ModuleExitFunction = bool (PLUGIN_API*) ();
    using GetFactoryFunction = IPluginFactory* (PLUGIN_API*) ();

    // A bundle's binary for this process's architecture; a file that is no bundle is taken as the
    // binary itself, as JUCE's host takes it on Windows.
    juce::File binaryInBundle (const juce::File& bundle)
    {
        // The size of a pointer tells this process's architecture, which the binary must match to
        // load.
        const bool is64Bit = sizeof (void*) == 8;

        if (! bundle.isDirectory())
            return bundle;

       #if JUCE_WINDOWS
        // On Windows the inner binary keeps the bundle's full name: Synth.vst3 leads to
        // Contents/x86_64-win/Synth.vst3 in a 64-bit process.
        return bundle.getChildFile ("Contents").getChildFile (is64Bit ? "x86_64-win" : "x86-win")
                     .getChildFile (bundle.getFileName());
       #else
        // Here the extension changes: Synth.vst3 leads to Contents/x86_64-linux/Synth.so in a
        // 64-bit process.
        return bundle.getChildFile ("Contents").getChildFile (is64Bit ? "x86_64-linux" : "i386-linux")
                     .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
       #endif
    }

    // The loaded binary and its factory. A module another host in this process loaded too is
    // entered and left once more; the plug-in counts those calls.
    class Module
    {
    public:
        // Loads the binary, calls its entry function, then asks for the factory, in that order,
        // since the plug-in may set itself up on entry. On failure error is filled and false
        // returned; whatever had been reached by then is left for the destructor to undo.
        bool open (const juce::File& binary, juce::String& error)
        {
            if (! library.open (binary.getFullPathName()))
            {
                error = "cannot load " + binary.getFullPathName();
                return false;
            }

            // A binary that exports no entry function is still accepted; entered then stays false
            // and no exit function is called.
            if (auto entry = (ModuleEntryFunction) library.getFunction (moduleEntryName))
            {
               #if JUCE_WINDOWS
                entered = entry();
               #else
                // The entry function gets the native library handle, with which the plug-in can
                // find its own module.
                entered = entry (library.getNativeHandle());
               #endif

                if (! entered)
                {
                    error = juce::String (moduleEntryName) + " failed";
                    return false;
                }
            }

            if (auto getFactory = (GetFactoryFunction) library.getFunction ("GetPluginFactory"))
                factory = getFactory();

            if (factory == nullptr)
                error = "no plug-in factory in " + binary.getFullPathName();

            return factory != nullptr;
        }

        // The factory's code lives in the library, so it is released first, then the module is
        // left, and only then is the library closed. Closing earlier would leave the remaining
        // calls pointing into unloaded code.
        ~Module()
        {
            if (factory != nullptr)
                factory->release();

            // The exit call pairs with a successful entry; a module whose entry failed is closed
            // without it.
            if (entered)
                if (auto exit = (ModuleExitFunction) library.getFunction (moduleExitName))
                    exit();

            library.close();
        }

        // Holds the one reference that GetPluginFactory gave, released in the destructor. Users of
        // the module borrow it and must not release it.
        IPluginFactory* factory = nullptr;

    private:
        juce::DynamicLibrary library;
        bool entered = false;
    };

    // Asks the factory for an object of classId, seen through Interface. The result is empty when
    // the class cannot be created or does not offer that interface.
    template <typename Interface>
    IPtr<Interface> createFromFactory (IPluginFactory& factory, const TUID classId)
    {
        Interface* object = nullptr;

        if (factory.createInstance (classId, Interface::iid.toTUID(), (void**) &object) != kResultOk)
            return {};

        // createInstance already counted one reference for the caller; owned takes that one over
        // without adding another, so the object goes away with its last IPtr.
        return owned (object);
    }

    // Objects that live on the host's stack for the length of one call: no reference counting.
    template <typename Interface>
    struct HostOwned  : public Interface
    {
        // Answers for the one interface and for FUnknown. The pointer given out is not counted, so
        // it holds only as long as the host's object does.
        tresult PLUGIN_API queryInterface (const TUID queried, void** object) override
        {
            if (FUnknownPrivate::iidEqual (queried, Interface::iid.toTUID()) || FUnknownPrivate::iidEqual (queried, FUnknown::iid.toTUID()))
            {
                *object = this;
                return kResultOk;
            }

            *object = nullptr;
            return kNoInterface;
        }

        // A constant count means that release never deletes, which would be fatal for an object on
        // the stack or inside a vector.
        uint32 PLUGIN_API addRef() override   { return 1; }
        uint32 PLUGIN_API release() override  { return 1; }
    };

    // One point per parameter, at the block's first sample: a host's automation of one block.
    struct ValueQueue final  : public HostOwned<Vst::IParamValueQueue>
    {
        ValueQueue (Vst::ParamID parameterId, double v) : id (parameterId), value (v) {}

        Vst::ParamID PLUGIN_API getParameterId() override  { return id; }
        int32 PLUGIN_API getPointCount() override          { return 1; }

        tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue) override
        {
            // There is a single point, so index 0 is the only one that exists.
            if (index != 0)
                return kResultFalse;

            sampleOffset = 0;
            pointValue = value;
            return kResultOk;
        }

        // The plug-in may only read its input changes, so adding a point is refused.
        tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override  { return kResultFalse; }

        Vst::ParamID id;
        double value;
    };

    // Wraps one block's changes in the form the processor reads: one queue for each entry, in the
    // order of the given container. Entries are not merged.
    struct InputParameterChanges final  : public HostOwned<Vst::IParameterChanges>
    {
        explicit InputParameterChanges (const Vst3DirectHost::ParameterChanges& changes)
        {
            for (const auto& [id, value] : changes)
                queues.emplace_back ((Vst::ParamID) id, value);
        }

        int32 PLUGIN_API getParameterCount() override  { return (int32) queues.size(); }

        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            // The address points into the vector. It stays valid because queues is filled in the
            // constructor and not resized afterwards; an index out of range gives null.
            return juce::isPositiveAndBelow (index, (int32) queues.size()) ? &queues[(size_t) index] : nullptr;
        }

        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override  { return nullptr; }

        std::vector<ValueQueue> queues;
    };

    // The order in which FUID::toString prints a TUID: COM-style builds (Windows) keep the first
    // three fields as little-endian numbers, the others the bytes as they come.
    juce::String printedClassId (const TUID cid)
    {
        // With COM-style layout the stored bytes 78 56 34 12 print as 12345678, because the first
        // four are taken in the order 3, 2, 1, 0. The last eight print as stored.
        static constexpr int printOrder[16] =
           #if COM_COMPATIBLE
            { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };
           #else
            { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
           #endif

        juce::String text;

        // Padding keeps two digits for each byte, so 0x0A prints as 0A and the text always has 32
        // digits.
        for (auto index : printOrder)
            text << juce::String::toHexString ((juce::uint8) cid[index]).paddedLeft ('0', 2).toUpperCase();

        return text;
    }

    // Reads UTF-16 up to the terminating null; the cast only bridges the SDK's and JUCE's 16-bit
    // character types.
    juce::String toJuceString (const Vst::String128 text)
    {
        return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    }
}

namespace Vst3DirectHost
{
    // Owns everything of one running plug-in. module comes first among the members and is
    // therefore destroyed last, after every object whose code lives in the library.
    struct Instance::Impl
    {
        // Declared in the order of creation; the destructor undoes the set-up in reverse.
        Module module;
        IPtr<Vst::HostApplication> hostApplication = owned (new Vst::HostApplication());
        IPtr<Vst::IComponent> component;
        IPtr<Vst::IEditController> controller;
        // Assigning to an FUnknownPtr queries the object for that interface and leaves null if it
        // is not offered. The pointers here are further references to component and controller,
        // not objects of their own.
        FUnknownPtr<Vst::IAudioProcessor> processor;
        FUnknownPtr<Vst::IConnectionPoint> componentConnection, controllerConnection;
        // Each flag is set only after its step succeeded, and the destructor undoes just the steps
        // whose flag is set.
        bool componentInitialised = false, controllerInitialised = false, connected = false;
        bool active = false, processing = false;

        std::vector<ParameterInfo> parameters;
        juce::AudioBuffer<float> input;

        // Runs the whole set-up in the order a VST3 plug-in expects and stops at the first step
        // that fails, with the reason in error. It cleans up nothing itself: the caller drops the
        // Impl, and the destructor does the rest.
        bool create (const juce::File& bundle, double sampleRate, int maxBlockSize, juce::String& error)
        {
            if (! module.open (binaryInBundle (bundle), error))
                return false;

            auto& factory = *module.factory;

            // The first audio effect class that can really be created wins; one whose creation
            // fails is passed over and the search goes on.
            for (int32 i = 0; i < factory.countClasses() && component == nullptr; ++i)
            {
                PClassInfo info;

                if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                    component = createFromFactory<Vst::IComponent> (factory, info.cid);
            }

            if (component == nullptr)
                return fail ("no audio component created", error);

            componentInitialised = component->initialize (hostApplication) == kResultOk;
            TUID controllerId {};

            // A controller class ID is required, so a plug-in that joins component and controller
            // in one object and names no such class is turned down.
            if (! componentInitialised || component->getControllerClassId (controllerId) != kResultOk)
                return fail ("component not initialised or without a controller class", error);

            controller = createFromFactory<Vst::IEditController> (factory, controllerId);

            if (controller == nullptr)
                return fail ("no edit controller created", error);

            controllerInitialised = controller->initialize (hostApplication) == kResultOk;
            // These assignments are interface queries, made only after both objects were
            // initialised; a null result is caught by the next check.
            processor = component;
            componentConnection = component;
            controllerConnection = controller;

            if (! controllerInitialised || processor == nullptr || componentConnection == nullptr || controllerConnection == nullptr)
                return fail ("controller not initialised, or no processor or connection points", error);

            // Both directions are needed, as each side sends its messages to the peer it was
            // given. If the first call fails, the second is not made.
            connected = componentConnection->connect (controllerConnection) == kResultOk
                     && controllerConnection->connect (componentConnection) == kResultOk;

            if (! connected)
                return fail ("component and controller do not connect", error);

            // A host hands a new controller the component's state. JUCE's controller returns the
            // SDK base class's kNotImplemented from it whatever it did.
            const auto state = Vst3Access::getComponentState (*component);

            // An empty block stands both for a failed getState and for a state of no bytes; either
            // ends the set-up.
            if (state.isEmpty())
                return fail ("no component state", error);

            // A new stream over the saved bytes starts at position 0, so the controller reads from
            // the beginning.
            Vst3Access::MemoryStream stateStream (state);
            controller->setComponentState (&stateStream);

            // The list is taken once, after the controller has the state, and keeps the
            // controller's order. Parameters whose info cannot be read are left out.
            for (int32 i = 0; i < controller->getParameterCount(); ++i)
            {
                Vst::ParameterInfo info {};

                if (controller->getParameterInfo (i, info) == kResultOk)
                    parameters.push_back ({ info.id, toJuceString (info.title), (info.flags & Vst::ParameterInfo::kIsBypass) != 0 });
            }

            Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
            Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate };

            // Arrangements, bus activation and the process setup have to come while the component
            // is still inactive. kResultTrue has the same value as kResultOk, so any other answer
            // to one of the four calls ends the set-up.
            if (processor->setBusArrangements (&stereo, 1, &stereo, 1) != kResultTrue
                 || component->activateBus (Vst::kAudio, Vst::kInput, 0, true) != kResultOk
                 || component->activateBus (Vst::kAudio, Vst::kOutput, 0, true) != kResultOk
                 || processor->setupProcessing (setup) != kResultOk)
                return fail ("stereo 32-bit processing refused", error);

            // The component must be active before processing may start; when setActive fails,
            // setProcessing is not called.
            active = component->setActive (true) == kResultOk;
            processing = active && processor->setProcessing (true) == kResultOk;

            if (! processing)
                return fail ("processing does not start", error);

            // Allocated once for the largest block, so that process can copy its input without
            // resizing the buffer.
            input.setSize (2, maxBlockSize);
            return true;
        }

        // Always returns false, so a failing step can set the reason and leave create in one
        // statement.
        static bool fail (const juce::String& reason, juce::String& error)
        {
            error = reason;
            return false;
        }

        // Also runs after a create that failed halfway, so pointers are used only behind the flag
        // that proves they were set. Processing stops before deactivation, and the two sides are
        // disconnected before either is terminated.
        ~Impl()
        {
            if (processing)
                processor->setProcessing (false);

            if (active)
                component->setActive (false);

            if (connected)
            {
                componentConnection->disconnect (controllerConnection);
                controllerConnection->disconnect (componentConnection);
            }

            // These hold references to component and controller. Dropping them first lets the
            // assignments below give up this host's last references to the two objects.
            componentConnection = nullptr;
            controllerConnection = nullptr;
            processor = nullptr;

            if (controllerInitialised)
                controller->terminate();

            controller = nullptr;

            if (componentInitialised)
                component->terminate();

            component = nullptr;
            // The host application was handed to both initialize calls, so it is let go only after
            // both sides are terminated and dropped.
            hostApplication = nullptr;
        }
    };

    std::unique_ptr<Instance> Instance::load (const juce::File& bundle, double sampleRate, int maxBlockSize,
                                              juce::String& error)
    {
        auto impl = std::make_unique<Impl>();

        // On failure impl goes out of scope here, which undoes the partial set-up; the caller gets
        // null and the reason in error.
        if (! impl->create (bundle, sampleRate, maxBlockSize, error))
            return {};

        return std::unique_ptr<Instance> (new Instance (std::move (impl)));
    }

    Instance::Instance (std::unique_ptr<Impl> i) : impl (std::move (i)) {}
    // Defaulted here and not where the class is declared, because deleting the Impl needs its
    // complete type.
    Instance::~Instance() = default;

    const std::vector<ParameterInfo>& Instance::getParameters() const  { return impl->parameters; }

    void Instance::setParamNormalized (juce::uint32 id, double value)
    {
        // Only the controller is told. This host passes nothing on to the processor here; a value
        // meant for the audio side goes in through the changes given to process.
        impl->controller->setParamNormalized ((Vst::ParamID) id, value);
    }

    double Instance::getParamNormalized (juce::uint32 id)
    {
        return impl->controller->getParamNormalized ((Vst::ParamID) id);
    }

    // Processes one block in place: buffer supplies the input and receives the output. It must
    // have at least two channels. False means that the processor reported a failure.
    bool Instance::process (juce::AudioBuffer<float>& buffer, const ParameterChanges& changes)
    {
        // The block is limited to the size agreed in setupProcessing: with a maximum of 256, a
        // buffer of 512 has its first 256 samples processed and the rest left as they were.
        const int numSamples = juce::jmin (buffer.getNumSamples(), impl->input.getNumSamples());

        // The input is copied aside so that the plug-in gets separate input and output memory and
        // cannot overwrite samples it has yet to read.
        for (int ch = 0; ch < 2; ++ch)
            impl->input.copyFrom (ch, 0, buffer, ch, 0, numSamples);

        float* inputs[] { impl->input.getWritePointer (0), impl->input.getWritePointer (1) };
        float* outputs[] { buffer.getWritePointer (0), buffer.getWritePointer (1) };
        Vst::AudioBusBuffers inputBus, outputBus;
        inputBus.numChannels = outputBus.numChannels = 2;
        inputBus.channelBuffers32 = inputs;
        outputBus.channelBuffers32 = outputs;

        InputParameterChanges parameterChanges (changes);
        // Fields not set below keep the null defaults of ProcessData, so the plug-in gets no
        // events, no process context and nowhere to report output parameter changes.
        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = numSamples;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
        // This object and the bus structures live on the stack, so the plug-in may use them only
        // until process returns.
        data.inputParameterChanges = &parameterChanges;

        return impl->processor->process (data) == kResultOk;
    }

    juce::MemoryBlock Instance::getComponentState()
    {
        return Vst3Access::getComponentState (*impl->component);
    }

    // Unlike the search in create, this does not filter by category, so controller classes are
    // listed too. The IDs are copied as text, and the module is left and closed on return. A
    // bundle that does not load gives an empty list, and its error text is dropped.
    juce::StringArray classIds (const juce::File& bundle)
    {
        Module module;
        juce::String error;

        if (! module.open (binaryInBundle (bundle), error))
            return {};

        juce::StringArray ids;

        for (int32 i = 0; i < module.factory->countClasses(); ++i)
        {
            PClassInfo info {};

            // A class whose info cannot be read is skipped, so positions in the list can differ
            // from the factory's indices.
            if (module.factory->getClassInfo (i, &info) == kResultOk)
                ids.add (printedClassId (info.cid));
        }

        return ids;
    }
}
