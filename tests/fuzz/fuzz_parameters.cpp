// The controller's text and mapping calls with fuzzed IDs, texts and values. Texts are terminated and
// printable, normalised results lie in [0, 1], plain values in the parameter's range, and a value's text
// reads back as that value to the precision shown.
#include "FuzzModule.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimfuzz;

namespace {

struct Known {
    ParamID id;
    double min;
    double max;
    double textPrecision; // half the step of the text; 0 where the text does not give the value back
};
const Known kKnown[] = {
    {kCutoffId, 20.0, 20000.0, 0.005}, {kResonanceId, 0.0, 100.0, 0.005}, {kTypeId, 0.0, 1.0, 0.0},
    {kBypassId, 0.0, 1.0, 0.0},        {kPresetId, 0.0, 1.0, 0.0},
};

const Known* Find(ParamID id)
{
    for (const Known& known : kKnown)
        if (known.id == id)
            return &known;
    return nullptr;
}

double Value(FuzzedDataProvider& input)
{
    const double special[] = {0.0, -0.0, 1.0, 0.5, 0.4999975, 1e-300, -1.0, 2.0, NAN, INFINITY, -INFINITY, 1e308};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeFloatingPoint<double>();
}

// A String128 from the host: terminated, and printable ASCII when it comes from the module.
bool Terminated(const String128 text)
{
    for (int i = 0; i < 128; ++i)
        if (text[i] == 0)
            return true;
    return false;
}

bool Printable(const String128 text)
{
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        if (text[i] < 0x20 || text[i] > 0x7E)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static auto instance = CreateQim();
    IEditController* controller = instance->controller();
    FuzzedDataProvider input(data, size);
    while (input.remaining_bytes() > 0) {
        const ParamID id = input.ConsumeBool() ? input.PickValueInArray(kKnown).id : input.ConsumeIntegral<ParamID>();
        const Known* known = Find(id);
        const double value = Value(input);
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: {
            String128 text;
            for (TChar& c : text)
                c = 0x7777;
            const tresult result = controller->getParamStringByValue(id, value, text);
            QIM_FUZZ_CHECK(result == kResultOk || (known == nullptr && result == kInvalidArgument));
            if (result == kResultOk) {
                QIM_FUZZ_CHECK(Terminated(text) && Printable(text));
                // The text of a value in range gives the value back to its precision.
                if (known != nullptr && known->textPrecision > 0.0 && value >= 0.0 && value <= 1.0) {
                    ParamValue parsed = -1.0;
                    QIM_FUZZ_CHECK(controller->getParamValueByString(id, text, parsed) == kResultOk);
                    const double plain = controller->normalizedParamToPlain(id, value);
                    const double back = controller->normalizedParamToPlain(id, parsed);
                    QIM_FUZZ_CHECK(std::fabs(back - plain) <= known->textPrecision * 1.0001 + 1e-9 * plain);
                }
            }
            break;
        }
        case 1: {
            // A typed text: any 16-bit characters, terminated.
            std::vector<TChar> text;
            const size_t length = input.ConsumeIntegralInRange<size_t>(0, 140);
            for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i)
                text.push_back(input.ConsumeIntegral<TChar>());
            text.push_back(0);
            ParamValue normalized = 0.25;
            const tresult result = controller->getParamValueByString(id, text.data(), normalized);
            if (result == kResultOk)
                QIM_FUZZ_CHECK(normalized >= 0.0 && normalized <= 1.0);
            else
                QIM_FUZZ_CHECK(normalized == 0.25);
            break;
        }
        case 2: {
            const double plain = controller->normalizedParamToPlain(id, value);
            if (known != nullptr && value >= 0.0 && value <= 1.0)
                QIM_FUZZ_CHECK(plain >= known->min && plain <= (known->id == kPresetId ? 1.0 : known->max));
            break;
        }
        case 3: {
            const double normalized = controller->plainParamToNormalized(id, value);
            if (known != nullptr && std::isfinite(value))
                QIM_FUZZ_CHECK(normalized >= 0.0 && normalized <= 1.0);
            break;
        }
        default: {
            const tresult result = controller->setParamNormalized(id, value);
            QIM_FUZZ_CHECK(known != nullptr || result == kInvalidArgument);
            if (known != nullptr) {
                const double now = controller->getParamNormalized(id);
                QIM_FUZZ_CHECK(now >= 0.0 && now <= 1.0);
            }
            break;
        }
        }
    }
    return 0;
}
