#pragma once

// What the plug-in base needs of its editor, so that it can own and inform one without linking the editor's
// code. The editor (IGraphics) implements it.
class EditorLink {
public:
    virtual ~EditorLink() = default;

    // Records a parameter's new normalised value for the controls bound to it. Any thread, the audio thread
    // included: no allocation, lock or system call.
    virtual void SetParameterFromPlug(int paramIdx, double normalizedValue) = 0;
    // Has every control bound to a parameter drawn again, as it is. Any thread, as above.
    virtual void RedrawParamControls() = 0;
    // The plug-in has just taken the editor and given it every parameter's value.
    virtual void OnAttached() = 0;
};
