#pragma once

#include "FObject.h"

#include "pluginterfaces/gui/iplugview.h"

class IPlugVST3;

// The plug-in's editor as a VST 3 view. It holds a reference on the plug-in for its whole life, opens the
// editor's window in the host's parent when attached and closes it when removed. The editor has a fixed size;
// its window exists only on Windows (platform type "HWND"), so elsewhere the view supports no platform type
// and hosts fall back on their own generic editor.
class IPlugVST3View : public Steinberg::FObject, public Steinberg::IPlugView
{
public:
  explicit IPlugVST3View(IPlugVST3& plug);
  ~IPlugVST3View() override;

  // ---- IPlugView -------------------------------------------------------------------------------------

  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API removed() override;
  // The window takes the mouse wheel and keys itself.
  Steinberg::tresult PLUGIN_API onWheel(float distance) override;
  Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                                          Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                                        Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
  Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool state) override;
  // Kept for the view's life; the host owns the frame and clears it before it goes.
  Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
  Steinberg::tresult PLUGIN_API canResize() override;
  // Any size asked for becomes the editor's fixed size.
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // ---- FUnknown --------------------------------------------------------------------------------------

  REFCOUNT_METHODS(Steinberg::FObject)
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID queriedIid, void** obj) override;

  Steinberg::IPlugFrame* GetFrame() const { return mFrame; }
  // Asks the host's frame to give the view width x height pixels; false without a frame, for an empty size
  // or when the host refuses.
  bool Resize(int width, int height);

private:
  Steinberg::ViewRect FixedSize() const;

  IPlugVST3& mPlug;
  Steinberg::IPlugFrame* mFrame = nullptr;
  Steinberg::ViewRect mRect;
  bool mAttached = false;  // this view opened the editor's window
};
