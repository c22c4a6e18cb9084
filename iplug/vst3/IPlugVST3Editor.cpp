// IPlugVST3: the editor towards the host: its view and the host's context menus.
#include "IPlugVST3.h"

#include <cstring>
#include <new>

#include "IGraphics.h"
#include "IPlugVST3View.h"

#include "pluginterfaces/vst/ivstcontextmenu.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  if (name == nullptr || std::strcmp(name, ViewType::kEditor) != 0 || GetGUI() == nullptr)
    return nullptr;
  // With nothrow, running out of memory gives the host a null view instead of an exception
  // crossing the module boundary.
  return new (std::nothrow) IPlugVST3View(*this);
}

void IPlugVST3::OnViewDestroyed(IPlugVST3View* view)
{
  // When a newer view has already taken over mView, the end of an older one must not clear it, or
  // context menus and resizing would lose their view.
  if (mView == view)
    mView = nullptr;
}

bool IPlugVST3::PopupHostContextMenuForParam(int paramIdx, int x, int y)
{
  IComponentHandler* handler = getComponentHandler();
  if (handler == nullptr || mView == nullptr || GetParam(paramIdx) == nullptr)
    return false;
  IComponentHandler3* menus = nullptr;
  if (handler->queryInterface(IComponentHandler3::iid, reinterpret_cast<void**>(&menus)) != kResultOk ||
      menus == nullptr)
    return false;
  const ParamID id = static_cast<ParamID>(paramIdx);
  IContextMenu* menu = menus->createContextMenu(mView, &id);
  // The successful query added a reference, which is given back as soon as the menu has been made.
  // The menu's own reference is released after the popup.
  menus->release();
  if (menu == nullptr)
    return false;
  menu->popup(x, y);
  menu->release();
  return true;
}

void IPlugVST3::ResizeGraphics(int width, int height)
{
  if (mView != nullptr)
    mView->Resize(width, height);
}
