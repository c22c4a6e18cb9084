// AAX parameter calls by identifier with fuzzed identifiers, values and texts: host updates, texts for values,
// values for typed-in texts. Known identifiers are answered, unknown ones refused; every value the host reads
// is a finite normalised value; the state stays whole and in range; texts are terminated inside the buffer.
#include "FuzzAaxModule.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

using namespace qimfuzz;

namespace {

const char* const kKnown[] = {"Master Bypass", "1", "2", "3"};

std::string Identifier(FuzzedDataProvider& input)
{
    const char* const others[] = {"0", "4", "", "01", "1x", "-1", "+1", " 1", "master bypass", "99999999999999999999"};
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
    case 1:
        return input.PickValueInArray(kKnown);
    case 2:
        return input.PickValueInArray(others);
    default:
        return input.ConsumeRandomLengthString(24);
    }
}

// The module reads an identifier up to its first NUL, as the host hands it over.
bool Known(const std::string& id)
{
    for (const char* known : kKnown)
        if (std::strcmp(id.c_str(), known) == 0)
            return true;
    return false;
}

double Value(FuzzedDataProvider& input)
{
    const double special[] = {0.0, -0.0, 0.5, 0.4999999, 1.0, -1e-300, 1.0000001, -1.0, 2.0, 1e300, -1e300,
                              3e9, NAN, INFINITY, -INFINITY, 4.9e-324};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeProbability<double>();
}

void CheckHostValues(aaxhost::Instance& instance)
{
    for (const char* id : kKnown) {
        double value = -1.0;
        QIM_FUZZ_CHECK(instance.effect()->GetParameterNormalizedValue(id, &value) == AAX_SUCCESS);
        QIM_FUZZ_CHECK(value >= 0.0 && value <= 1.0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    auto instance = CreateQimAax(input.ConsumeIntegralInRange<size_t>(0, 1));
    AAX_IEffectParameters& effect = *instance->effect();
    for (int call = 0; call < 16 && input.remaining_bytes() > 0; ++call) {
        const std::string id = Identifier(input);
        const int kind = input.ConsumeIntegralInRange(0, 2);
        if (kind == 0) {
            const double value = Value(input);
            const AAX_Result result = effect.UpdateParameterNormalizedValue(id.c_str(), value);
            QIM_FUZZ_CHECK(result == (Known(id) ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID));
            // A value inside 0 ... 1 reads back as itself on the linear continuous parameter.
            if (result == AAX_SUCCESS && std::strcmp(id.c_str(), "2") == 0 && value >= 0.0 && value <= 1.0)
                QIM_FUZZ_CHECK(std::fabs(instance->normalized(id) - value) < 1e-12);
        } else if (kind == 1) {
            // The host's buffer, with guard bytes behind the size it gives.
            const auto textSize = input.ConsumeIntegralInRange<std::int32_t>(0, 40);
            std::vector<char> text(static_cast<size_t>(textSize) + 8, '#');
            const AAX_Result result =
                effect.GetParameterStringFromValue(id.c_str(), Value(input), text.data(), textSize);
            QIM_FUZZ_CHECK(result == (Known(id) ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID));
            for (size_t i = static_cast<size_t>(textSize); i < text.size(); ++i)
                QIM_FUZZ_CHECK(text[i] == '#');
            if (result == AAX_SUCCESS && textSize > 0)
                QIM_FUZZ_CHECK(std::memchr(text.data(), '\0', static_cast<size_t>(textSize)) != nullptr);
        } else {
            const std::string typed = input.ConsumeRandomLengthString(32);
            double value = -7.0;
            const AAX_Result result = effect.GetParameterValueFromString(id.c_str(), typed.c_str(), &value);
            if (!Known(id))
                QIM_FUZZ_CHECK(result == AAX_ERROR_INVALID_PARAMETER_ID);
            if (result == AAX_SUCCESS)
                QIM_FUZZ_CHECK(value >= 0.0 && value <= 1.0);
        }
        CheckHostValues(*instance);
        CheckedChunk(*instance);
    }
    return 0;
}
