/*
 * Answers an instance's questions about sample rate and stem formats from public fields the host
 * sets beforehand, and queues the automation requests it posts. Posting only appends to
 * `requests`; applying a value is left to whoever reads the queue.
 */
#include "HostController.h"

namespace aaxhost {

AAX_Result HostController::GetSampleRate(AAX_CSampleRate* rate)
{
    // A null destination is reported as an error and nothing is written.
    if (rate == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *rate = sampleRate;
    return AAX_SUCCESS;
}

AAX_Result HostController::GetInputStemFormat(AAX_EStemFormat* format)
{
    if (format == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *format = inputFormat;
    return AAX_SUCCESS;
}

AAX_Result HostController::GetOutputStemFormat(AAX_EStemFormat* format)
{
    if (format == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *format = outputFormat;
    return AAX_SUCCESS;
}

AAX_Result HostController::PostTouchRequest(const char* paramID)
{
    requests.push_back({Request::kTouch, paramID != nullptr ? paramID : "", 0.0});
    return AAX_SUCCESS;
}

AAX_Result HostController::PostSetValueRequest(const char* paramID, double normalizedValue)
{
    // The value is kept exactly as posted, without clamping; a null ID becomes an empty string.
    requests.push_back({Request::kSetValue, paramID != nullptr ? paramID : "", normalizedValue});
    return AAX_SUCCESS;
}

AAX_Result HostController::PostReleaseRequest(const char* paramID)
{
    requests.push_back({Request::kRelease, paramID != nullptr ? paramID : "", 0.0});
    return AAX_SUCCESS;
}

} // namespace aaxhost
