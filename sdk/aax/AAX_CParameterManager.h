#pragma once

#include <memory>
#include <vector>

#include "AAX_IParameter.h"

// The parameters of one effect instance, in the order they were added, found by identifier.
class AAX_CParameterManager {
public:
    // Takes the parameter; it is valid until RemoveAll or the manager's end.
    AAX_IParameter* AddParameter(std::unique_ptr<AAX_IParameter> parameter);
    void RemoveAll();

    int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }
    // Null for an index or identifier with no parameter.
    AAX_IParameter* GetParameter(int32_t index) const;
    AAX_IParameter* GetParameterByID(const char* identifier) const;

    void SetController(AAX_IHostController* controller);

private:
    std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
    AAX_IHostController* mController = nullptr;
};
