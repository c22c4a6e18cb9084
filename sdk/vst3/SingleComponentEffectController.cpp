// SingleComponentEffect: the edit controller's side.
#include "SingleComponentEffect.h"

namespace Steinberg::Vst {

tresult PLUGIN_API SingleComponentEffect::setComponentState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::getState(IBStream* /*state*/)
{
    return kNotImplemented;
}

int32 PLUGIN_API SingleComponentEffect::getParameterCount()
{
    return parameters.getParameterCount();
}

tresult PLUGIN_API SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    // This index is a position in the list, unlike the ParamID that the calls below take.
    const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
    if (parameter == nullptr) {
        return kInvalidArgument;
    }
    info = parameter->getInfo();
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                                String128 string)
{
    const Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr || string == nullptr) {
        return kInvalidArgument;
    }
    parameter->toString(valueNormalized, string);
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamValueByString(ParamID id, TChar* string,
                                                                ParamValue& valueNormalized)
{
    const Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr || string == nullptr) {
        return kInvalidArgument;
    }
    // When Parameter::fromString finds no number, as in "abc", it leaves valueNormalized
    // untouched.
    return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue PLUGIN_API SingleComponentEffect::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
    const Parameter* parameter = parameters.getParameter(id);
    // With a stepCount of 3, 0.5 becomes floor(0.5 * 4) = 2. An unknown ID returns the input, as
    // the signature has no room for an error.
    return parameter != nullptr ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API SingleComponentEffect::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
    const Parameter* parameter = parameters.getParameter(id);
    // With a stepCount of 3, step 2 becomes 2 / 3, about 0.667, which toPlain maps back to 2.
    return parameter != nullptr ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API SingleComponentEffect::getParamNormalized(ParamID id)
{
    const Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->getNormalized() : 0.0;
}

tresult PLUGIN_API SingleComponentEffect::setParamNormalized(ParamID id, ParamValue value)
{
    Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr) {
        return kInvalidArgument;
    }
    // Parameter::setNormalized limits 1.5 to 1.0 and reports success; only a NaN gives
    // kResultFalse. The component handler is not called, so a value set by the host is not echoed
    // to it.
    return parameter->setNormalized(value) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setComponentHandler(IComponentHandler* handler)
{
    // Setting the same handler again must not change its count, since one reference is already
    // held.
    if (handler == componentHandler) {
        return kResultOk;
    }
    // The new handler is held before the old one is released, in case that release would drop the
    // last other reference to it.
    if (handler != nullptr) {
        handler->addRef();
    }
    if (componentHandler != nullptr) {
        componentHandler->release();
    }
    componentHandler = handler;
    return kResultOk;
}

IPlugView* PLUGIN_API SingleComponentEffect::createView(FIDString /*name*/)
{
    // Null tells the host that there is no editor view.
    return nullptr;
}

// Edit notices towards the host

tresult SingleComponentEffect::beginEdit(ParamID id)
{
    // The host expects beginEdit, then performEdit calls, then endEdit for one gesture on a
    // parameter.
    return componentHandler != nullptr ? componentHandler->beginEdit(id) : kResultFalse;
}

tresult SingleComponentEffect::performEdit(ParamID id, ParamValue valueNormalized)
{
    // This only notifies the host; the value in the parameter list stays as it is unless the
    // caller sets it too.
    return componentHandler != nullptr ? componentHandler->performEdit(id, valueNormalized) : kResultFalse;
}

tresult SingleComponentEffect::endEdit(ParamID id)
{
    return componentHandler != nullptr ? componentHandler->endEdit(id) : kResultFalse;
}

} // namespace Steinberg::Vst
