#include "ParameterContainer.h"

namespace Steinberg::Vst {

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
    parameters.push_back(std::move(parameter));
    return parameters.back().get();
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
    if (index < 0 || index >= getParameterCount()) {
        return nullptr;
    }
    return parameters[static_cast<size_t>(index)].get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
    // A handful of parameters: a walk is as fast as a map and keeps the host's order in one place.
    for (const auto& parameter : parameters) {
        if (parameter->getId() == id) {
            return parameter.get();
        }
    }
    return nullptr;
}

} // namespace Steinberg::Vst
