/*
 * Presents one VST 3 effect through the PluginSession interface. Callers name parameters by their
 * index in the controller, and idOf turns that into the plug-in's own ID. open must succeed before
 * the other methods are used, as they dereference the instance unchecked. Both process overloads
 * and apply first rebuild the shared queues_ from the block's changes, then hand them to the
 * instance.
 */
#include "Vst3Session.h"

#include "ExitCode.h"

#include "vst3host/Text.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace qimhost {

std::unique_ptr<Vst3Session> Vst3Session::open(const std::string& bundle, const Layout& layout, int& code,
                                               std::string& error)
{
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Vst3Session> session(new Vst3Session);
    session->layout_ = layout;
    // Set ahead of the two steps that can fail, so both early returns carry the bundle error; it
    // becomes kExitOk once the instance exists.
    code = kExitBundleError;
    session->module_ = vst3host::Vst3Module::load(bundle, error);
    if (!session->module_)
        return nullptr;
    session->instance_ = vst3host::PluginInstance::create(session->module_->factory(), error);
    if (!session->instance_) {
        error = bundle + ": " + error;
        return nullptr;
    }
    code = kExitOk;
    return session;
}

Vst3Session::~Vst3Session() = default;

ParamID Vst3Session::idOf(int parameter) const
{
    const auto info = instance_->parameterInfo(parameter);
    // kNoParamId stands in for an index that yields no parameter information.
    return info ? info->id : kNoParamId;
}

std::optional<int> Vst3Session::findParameter(const std::string& nameOrID) const
{
    const auto found = instance_->findParameter(nameOrID);
    if (!found)
        return std::nullopt;
    // The instance's search gives a parameter ID, while callers work with indices, so the list is
    // walked to find the first index with that ID.
    for (int32 i = 0; i < instance_->controller()->getParameterCount(); ++i)
        if (idOf(i) == found->id)
            return i;
    return std::nullopt;
}

std::optional<double> Vst3Session::normalizedFromPlain(int parameter, double plain) const
{
    return instance_->controller()->plainParamToNormalized(idOf(parameter), plain);
}

bool Vst3Session::start(int blockSize, bool use64Bit, std::string& error)
{
    vst3host::ProcessingSetup setup;
    setup.channels = layout_.channels;
    setup.sampleSize = use64Bit ? kSample64 : kSample32;
    setup.sampleRate = layout_.sampleRate;
    setup.maxBlockSize = blockSize;
    // Offline mode tells the effect that it is not tied to real time.
    setup.processMode = kOffline;
    return instance_->start(setup, error) == kResultOk;
}

void Vst3Session::stop()
{
    instance_->stop();
}

void Vst3Session::toQueues(const BlockChanges& changes)
{
    // The queues are a member reused from block to block, so points of the previous block have to
    // go first.
    queues_.clear();
    for (const ParameterChange& change : changes) {
        const ParamID id = idOf(change.parameter);
        // A ramp from 0.2 to 0.8 with lastOffset 511 becomes two points, 0.2 at sample 0 and 0.8
        // at sample 511. Without a ramp there is the single point at sample 0.
        queues_.add(id, change.first, 0);
        if (change.ramp)
            queues_.add(id, change.last, change.lastOffset);
        instance_->controller()->setParamNormalized(id, change.last);
    }
}

bool Vst3Session::process(float* const* in, float* const* out, std::int32_t frames, const BlockChanges& changes)
{
    toQueues(changes);
    return instance_->process(in, out, frames, &queues_) == kResultOk;
}

bool Vst3Session::process(double* const* in, double* const* out, std::int32_t frames, const BlockChanges& changes)
{
    toQueues(changes);
    return instance_->process(in, out, frames, &queues_) == kResultOk;
}

bool Vst3Session::apply(const BlockChanges& changes)
{
    toQueues(changes);
    // Delivers the queued changes through the instance's flush, with no audio involved.
    return instance_->flush(&queues_) == kResultOk;
}

bool Vst3Session::saveState(std::vector<std::uint8_t>& bytes)
{
    return instance_->getComponentState(bytes) == kResultOk;
}

bool Vst3Session::restoreState(const std::vector<std::uint8_t>& bytes)
{
    return instance_->setComponentState(bytes) == kResultOk;
}

std::vector<ParameterValue> Vst3Session::parameterValues() const
{
    std::vector<ParameterValue> values;
    IEditController* controller = instance_->controller();
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        const auto info = instance_->parameterInfo(i);
        if (!info)
            continue;
        // The values come from the controller, which toQueues keeps in step with the changes sent
        // to the processor.
        const ParamValue value = controller->getParamNormalized(info->id);
        values.push_back({vst3host::toUtf8(info->title), instance_->valueText(info->id, value),
                          vst3host::toUtf8(info->units), value});
    }
    return values;
}

} // namespace qimhost
