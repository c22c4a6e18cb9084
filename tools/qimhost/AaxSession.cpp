/*
 * Drives one effect of an AAX bundle as a session. open() loads the module, collects its
 * description, creates an instance and initialises it; the other methods forward to that instance.
 * Callers address a parameter by index, and each method turns the index into the ID that the
 * instance expects.
 */
#include "AaxSession.h"

#include "ExitCode.h"

#include <cmath>
#include <cstdio>

namespace qimhost {

std::unique_ptr<AaxSession> AaxSession::open(const std::string& bundle, const Layout& layout, int& code,
                                             std::string& error)
{
    std::unique_ptr<AaxSession> session(new AaxSession);
    // `code` is set ahead of the steps it covers, so an early return already carries the right
    // one: a bundle error until the instance exists, then a plug-in failure, and success only at
    // the end.
    code = kExitBundleError;
    session->module_ = aaxhost::AaxModule::load(bundle, error);
    if (!session->module_)
        return nullptr;
    session->effect_ = session->module_->describe(session->collection_, "", error);
    if (session->effect_ == nullptr)
        return nullptr;
    const auto& components = session->effect_->components;
    // Takes the first component whose input stem format has the wanted channel count. One without
    // that property is looked up as format 0. Reaching the end of the list means that none fits.
    size_t component = 0;
    while (component < components.size() &&
           AAX_StemFormatChannelCount(static_cast<AAX_EStemFormat>(
               components[component]->property(AAX_eProperty_InputStemFormat).value_or(0))) != layout.channels)
        ++component;
    if (component == components.size()) {
        error = bundle + " describes no component for " + std::to_string(layout.channels) + " channels";
        return nullptr;
    }
    session->instance_ = aaxhost::Instance::create(*session->effect_, component, error);
    if (!session->instance_) {
        error = bundle + ": " + error;
        return nullptr;
    }
    code = kExitPluginFailed;
    if (const AAX_Result result = session->instance_->initialize(static_cast<AAX_CSampleRate>(layout.sampleRate));
        result != AAX_SUCCESS) {
        error = "the effect's initialisation failed: " + std::to_string(result);
        return nullptr;
    }
    code = kExitOk;
    return session;
}

AaxSession::~AaxSession() = default;

std::optional<int> AaxSession::findParameter(const std::string& nameOrID) const
{
    const auto index = instance_->findParameter(nameOrID);
    return index ? std::optional<int>(*index) : std::nullopt;
}

// Asks the effect to read the number as text first. If it declines, a discrete parameter's plain
// value counts as a step index: with 3 steps, 1 becomes 1 / 2 = 0.5.
std::optional<double> AaxSession::normalizedFromPlain(int parameter, double plain) const
{
    const std::string id = instance_->parameterID(parameter);
    char text[64];
    // 17 significant digits are enough to bring any double back exactly.
    std::snprintf(text, sizeof text, "%.17g", plain);
    if (const auto normalized = instance_->fromText(id, text))
        return normalized;
    std::int32_t steps = 0;
    AAX_EParameterType type = AAX_eParameterType_Continuous;
    instance_->effect()->GetParameterNumberOfSteps(id.c_str(), &steps);
    instance_->effect()->GetParameterType(id.c_str(), &type);
    // Accepts whole numbers from 0 to steps - 1. Requiring two steps also keeps the division below
    // from dividing by zero.
    if (type != AAX_eParameterType_Discrete || steps < 2 || plain != std::floor(plain) || plain < 0 ||
        plain > steps - 1)
        return std::nullopt;
    return plain / (steps - 1);
}

bool AaxSession::start(int, bool use64Bit, std::string& error)
{
    if (use64Bit)
        error = "AAX renders 32-bit samples only";
    return !use64Bit;
}

bool AaxSession::apply(const BlockChanges& changes)
{
    bool applied = true;
    // The update stands left of &&, so the remaining changes are still applied after one has
    // failed. Only the block's last value of each parameter is used.
    for (const ParameterChange& change : changes)
        applied = instance_->update(instance_->parameterID(change.parameter), change.last) == AAX_SUCCESS && applied;
    return applied;
}

// Changes take effect before the block is rendered; if one fails, nothing is rendered.
bool AaxSession::process(float* const* in, float* const* out, std::int32_t frames, const BlockChanges& changes)
{
    if (!apply(changes))
        return false;
    instance_->render(in, out, frames);
    return true;
}

// start() refuses 64-bit samples, and this overload reports failure to match.
bool AaxSession::process(double* const*, double* const*, std::int32_t, const BlockChanges&)
{
    return false;
}

bool AaxSession::saveState(std::vector<std::uint8_t>& bytes)
{
    return instance_->saveChunk(bytes) == AAX_SUCCESS;
}

bool AaxSession::restoreState(const std::vector<std::uint8_t>& bytes)
{
    return instance_->restoreChunk(bytes) == AAX_SUCCESS;
}

std::vector<ParameterValue> AaxSession::parameterValues() const
{
    std::vector<ParameterValue> values;
    for (std::int32_t i = 0; i < instance_->parameterCount(); ++i) {
        const std::string id = instance_->parameterID(i);
        const double value = instance_->normalized(id);
        values.push_back({instance_->name(id), instance_->text(id, value), "", value});
    }
    return values;
}

} // namespace qimhost
