// IPlugVST3View: the editor's window inside the host's view.
#include "IPlugVST3View.h"

#include <cstring>

#include "IGraphics.h"
#include "IPlugVST3.h"

using namespace Steinberg;

IPlugVST3View::IPlugVST3View(IPlugVST3& plug)
  : mPlug(plug)
{
  // mPlug is a plain reference, so this count is what keeps the plug-in alive until the
  // destructor's release().
  mPlug.addRef();
  mRect = FixedSize();
  mPlug.OnViewCreated(this);
}

IPlugVST3View::~IPlugVST3View()
{
  // A host that releases the view without removing it first still gets the window taken down.
  removed();
  mPlug.OnViewDestroyed(this);
  // Last, because it may drop the plug-in's final reference; mPlug must not be used after it.
  mPlug.release();
}

ViewRect IPlugVST3View::FixedSize() const
{
  IGraphics* gui = mPlug.GetGUI();
  // Without an editor the size is empty, all zeros, and getSize() still reports success with it.
  return gui != nullptr ? ViewRect(0, 0, gui->Width(), gui->Height()) : ViewRect();
}

bool IPlugVST3View::Resize(int width, int height)
{
  if (mFrame == nullptr || width <= 0 || height <= 0)
    return false;
  ViewRect size(0, 0, width, height);
  return mFrame->resizeView(this, &size) == kResultOk;
}

// ---- IPlugView ------------------------------------------------------------------------------------------

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
#if SMTG_OS_WINDOWS
  if (type != nullptr && std::strcmp(type, kPlatformTypeHWND) == 0)
    return kResultTrue;
#else
  (void)type;
#endif
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
  IGraphics* gui = mPlug.GetGUI();
  if (parent == nullptr || gui == nullptr || isPlatformTypeSupported(type) != kResultTrue)
    return kResultFalse;
  // One window per editor: a second view cannot open it while another shows it.
  if (mAttached || gui->WindowIsOpen())
    return kResultFalse;
  if (gui->OpenWindow(parent) == nullptr)
    return kResultFalse;
  // Set only once the window is open, so removed() closes a window only if this view opened it.
  mAttached = true;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::removed()
{
  // A repeated call stops here, such as the destructor's after the host has already removed the
  // view; closing anyway could take down a window another view has since opened.
  if (!mAttached)
    return kResultFalse;
  mAttached = false;
  if (IGraphics* gui = mPlug.GetGUI())
    gui->CloseWindow();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onWheel(float)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
  if (size == nullptr)
    return kInvalidArgument;
  *size = FixedSize();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
  if (newSize == nullptr)
    return kInvalidArgument;
  mRect = *newSize;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onFocus(TBool)
{
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::setFrame(IPlugFrame* frame)
{
  // Stored without taking a reference; a null frame makes Resize() fail until another is set.
  mFrame = frame;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
  // Tells the host not to offer resizing; the plug-in can still ask for a new size through
  // Resize().
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
  if (rect == nullptr)
    return kInvalidArgument;
  *rect = FixedSize();
  return kResultTrue;
}

// ---- FUnknown -------------------------------------------------------------------------------------------

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID queriedIid, void** obj)
{
  if (obj != nullptr && queriedIid != nullptr && FUnknownPrivate::iidEqual(queriedIid, IPlugView::iid))
  {
    // The caller receives its own reference and must release it. The cast picks the IPlugView part
    // of the object, whose address can differ from this; a void pointer cannot be adjusted later.
    addRef();
    *obj = static_cast<IPlugView*>(this);
    return kResultOk;
  }
  return FObject::queryInterface(queriedIid, obj);
}
