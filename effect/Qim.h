// The plug-in class: one object per effect instance, on the host wrapper the build chooses.
#pragma once

#include "MultiFilter.h"

// The build names the wrapper: QIM_WRAPPER_HEADER is its header, QIM_WRAPPER_CLASS the class.
#if !defined(QIM_WRAPPER_HEADER) || !defined(QIM_WRAPPER_CLASS)
#error "Build Qim through qim_effect_library(), which chooses its wrapper base"
#endif
#include QIM_WRAPPER_HEADER

class Qim final : public QIM_WRAPPER_CLASS {
public:
    explicit Qim(IPlugInstanceInfo instanceInfo);
    ~Qim() override;

    // Takes the sample rate the base holds now; the filter's history is cleared, its glides go on.
    void Reset() override;
    // Drives the filter from the parameter's current plain value.
    void ApplyParamChange(int paramIdx) override;
    // Filters channels 0 and 1 frame by frame; outputs may be the inputs' memory.
    void ProcessBlock(double** inputs, double** outputs, int nFrames) override;
    // True once the filter has come to rest: silence then stays silence.
    bool CanSkipSilentBlock() const override;

    const MultiFilter& Filter() const { return mFilter; }

private:
    // Makes the editor's controls and attaches the editor.
    void BuildEditor();
    // Sets the tail to the ring-out of the slowest-decaying setting at the current sample rate.
    void UpdateTailSize();

    MultiFilter mFilter;
};
