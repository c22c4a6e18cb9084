#pragma once
// The host's side of one instance: the set-up the instance reads, and the automation requests it posts.

#include "AAX_HostInterface.h"

#include <string>
#include <vector>

namespace aaxhost {

class HostController final : public AAX_IHostController {
public:
    struct Request {
        enum Kind { kTouch, kSetValue, kRelease } kind;
        std::string id;
        double value = 0;  // kSetValue only
        bool operator==(const Request&) const = default;
    };

    AAX_CSampleRate sampleRate = 44100.0f;
    AAX_EStemFormat inputFormat = AAX_eStemFormat_Stereo;
    AAX_EStemFormat outputFormat = AAX_eStemFormat_Stereo;
    /// Every request posted, in order.
    std::vector<Request> requests;

    AAX_Result GetSampleRate(AAX_CSampleRate* rate) override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* format) override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) override;
    AAX_Result PostTouchRequest(const char* paramID) override;
    AAX_Result PostSetValueRequest(const char* paramID, double normalizedValue) override;
    AAX_Result PostReleaseRequest(const char* paramID) override;
};

} // namespace aaxhost
