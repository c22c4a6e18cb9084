/*
 * Owns the parameters through a vector of pointers, hands out plain pointers to them and keeps
 * each supplied with the current controller.
 */
#include "AAX_CParameterManager.h"

#include <cstring>

AAX_IParameter* AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_IParameter> parameter)
{
    if (parameter == nullptr)
        return nullptr;
    parameter->SetController(mController);
    mParameters.push_back(std::move(parameter));
    // The argument is empty after the move, so the pointer comes from the list. It stays valid
    // when the vector grows, as only the owning pointers move.
    return mParameters.back().get();
}

void AAX_CParameterManager::RemoveAll()
{
    mParameters.clear();
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
    return index >= 0 && index < NumParameters() ? mParameters[static_cast<size_t>(index)].get() : nullptr;
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(const char* identifier) const
{
    if (identifier == nullptr)
        return nullptr;
    // A linear search; among duplicate identifiers the one added first is found.
    for (const auto& parameter : mParameters)
        if (std::strcmp(parameter->Identifier(), identifier) == 0)
            return parameter.get();
    return nullptr;
}

void AAX_CParameterManager::SetController(AAX_IHostController* controller)
{
    mController = controller;
    for (const auto& parameter : mParameters)
        parameter->SetController(controller);
}
