// The parameters of an edit controller, in the order hosts list them.
#pragma once

#include "Parameter.h"

#include <memory>
#include <vector>

namespace Steinberg::Vst {

class ParameterContainer {
public:
    // Appends a parameter and takes ownership of it; returns it for further set-up.
    Parameter* addParameter(std::unique_ptr<Parameter> parameter);

    int32 getParameterCount() const { return static_cast<int32>(parameters.size()); }
    // The parameter at a list position, or null outside the list.
    Parameter* getParameterByIndex(int32 index) const;
    // The parameter with an ID, or null when there is none.
    Parameter* getParameter(ParamID id) const;

    void removeAll() { parameters.clear(); }

private:
    std::vector<std::unique_ptr<Parameter>> parameters;
};

} // namespace Steinberg::Vst
