#pragma once

#include <memory>
#include <vector>

#include "EditorLink.h"
#include "IBitmap.h"
#include "IMouseMod.h"
#include "IRECT.h"

class IControl;
class IPlugBase;
class LICE_IBitmap;
class LICE_SysBitmap;

// Lets a host claim mouse presses on parameter controls before the editor acts on them.
class IGraphicsHostPress {
public:
    virtual ~IGraphicsHostPress() = default;
    // True when the host takes the press on the control of paramIdx; the control then gets nothing.
    virtual bool OfferPress(int paramIdx, const IMouseMod& mod) = 0;
};

// The plug-in's editor: a fixed-size surface with a list of controls drawn in list order, the mouse routed
// to them, and host values recorded for the editor's thread to show. A platform subclass puts the surface
// in a window; without one the editor draws into memory only.
//
// Threads: SetParameterFromPlug may be called from any thread. Everything else, painting and mouse
// included, runs on the thread that owns the editor (the constructor's, then the window's).
class IGraphics : public EditorLink {
public:
    IGraphics(IPlugBase* plug, int width, int height, int fps = 25);
    ~IGraphics() override;
    IGraphics(const IGraphics&) = delete;
    IGraphics& operator=(const IGraphics&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int FPS() const { return mFPS; }
    IPlugBase* GetPlug() { return mPlug; }

    // The module that holds the bitmap resources (and, on Windows, registers the window class).
    void SetHInstance(void* moduleHandle) { mHInstance = moduleHandle; }
    void* GetHInstance() const { return mHInstance; }

    // ---- Window (platform subclasses) ------------------------------------------------------------------

    // Opens the editor's window inside the host's parent window and gives its handle; null where there is
    // no window system. A platform class tells the plug-in once its window exists (OnGUIOpen) and before it
    // goes (OnGUIClose), so every host wrapper's editor reaches those hooks through here.
    virtual void* OpenWindow(void* parentWindow);
    // Destroys the window and its timer only; the controls and their values remain.
    virtual void CloseWindow();
    virtual bool WindowIsOpen() const;

    // ---- Bitmaps -----------------------------------------------------------------------------------------

    // The bitmap of resource id through the module-wide cache, decoded on first use; described as nFrames
    // stacked frames. mData is null when it cannot be found or decoded. fileName only selects the decoder
    // by its extension.
    IBitmap LoadIBitmap(int id, const char* fileName, int nFrames = 1);
    // Decodes resource id of the editor's module; the decoder is chosen by fileName's extension ("png",
    // in any case). Null for any other extension, a missing resource or bad data.
    virtual std::unique_ptr<LICE_IBitmap> LoadBitmapResource(int id, const char* fileName);

    // ---- Controls ----------------------------------------------------------------------------------------

    // Appends a control (the editor owns it from now on) and gives its position in the list.
    int AttachControl(IControl* control);
    // Puts a control at the front of the list, drawn first.
    void InsertControl(IControl* control);
    // The background: bitmap id (one frame) drawn opaque over its own size, put at the front of the list.
    // Null, and nothing added, when the bitmap cannot be had.
    IControl* InsertBackgroundControl(int id, const char* fileName);
    int NControls() const { return static_cast<int>(mControls.size()); }
    IControl* GetControl(int idx);

    // ---- Values --------------------------------------------------------------------------------------------

    // Records a parameter's new normalised value for every control bound to it. Any thread, the audio
    // thread included: no allocation, lock or system call.
    void SetParameterFromPlug(int paramIdx, double normalizedValue) override;
    // Asks every control bound to a parameter to be drawn again at the next IsDirty. Any thread, as above.
    void RedrawParamControls() override;
    // The plug-in attached this editor: makes the drawing surface and shows the values recorded so far.
    void OnAttached() override;

    // ---- Drawing -----------------------------------------------------------------------------------------

    // The width x height surface drawn into (a LICE_SysBitmap), or null before the editor is attached.
    LICE_IBitmap* GetDrawBitmap();
    // Takes the recorded host values (except for a control being edited, until its release) and redraw
    // requests, and gives the union of the rectangles of the controls that need drawing; false when none does.
    bool IsDirty(IRECT& area);
    // Draws, in list order, every control that meets area, clipped to area, and marks them clean.
    void Draw(const IRECT& area);
    // Takes the host values and draws the whole editor.
    void DrawAll();
    // The area Draw currently clips to (for controls drawing themselves).
    const IRECT& GetDrawArea() const { return mDrawArea; }
    // Draws frame (from 1) of bitmap into rect, clipped to the draw area, with the blend method and weight.
    void DrawBitmap(const IBitmap& bitmap, const IRECT& rect, int frame, int blendMethod, float weight);

    // ---- Mouse, in editor pixels ----------------------------------------------------------------------

    // A press on a control with a parameter: the host may take it (SetHostPress), else the right button
    // opens the host's context menu for it, else the host is told an edit begins and the control has it
    // until the release. A press, a wheel turn and a double-click start from the newest host value.
    void OnMouseDown(int x, int y, const IMouseMod& mod);
    void OnMouseUp(int x, int y, const IMouseMod& mod);
    // Pointer moved with a button held; goes to the control that took the press.
    void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod);
    void OnMouseDblClick(int x, int y, const IMouseMod& mod);
    // wheelDelta in the Windows unit: 120 per notch.
    void OnMouseWheel(int x, int y, const IMouseMod& mod, int wheelDelta);
    void SetHostPress(IGraphicsHostPress* hostPress) { mHostPress = hostPress; }
    // The index of the top-most control under (x, y), or -1.
    int GetMouseControlIdx(int x, int y) const;

private:
    // The editor's whole area.
    IRECT Bounds() const { return {0, 0, mWidth, mHeight}; }
    // Shows the newest host value of control idx, unless the user is editing it.
    void TakeHostValue(int idx);

    IPlugBase* mPlug;
    int mWidth;
    int mHeight;
    int mFPS;
    void* mHInstance = nullptr;
    std::vector<std::unique_ptr<IControl>> mControls;
    std::unique_ptr<LICE_SysBitmap> mDrawBitmap;
    IRECT mDrawArea;
    IGraphicsHostPress* mHostPress = nullptr;
    int mCapturedIdx = -1;    // the control holding the press, or -1
    IMouseMod mPressMod;      // the buttons and keys of that press
    bool mEditing = false;    // the host was told that an edit of the captured control began
};
