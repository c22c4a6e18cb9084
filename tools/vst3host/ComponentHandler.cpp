/*
 * Keeps a log of what the plug-in reports to the host. The edit and restart calls go through
 * record into one list and menu requests into another, both guarded by mutex_, and readers get
 * copies. One ContextMenu member serves all requests, and its popup notes the position in the log
 * of its owner.
 */
#include "ComponentHandler.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id)
{
    record({EditEvent::Kind::kBegin, id, 0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
    record({EditEvent::Kind::kPerform, id, valueNormalized, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id)
{
    record({EditEvent::Kind::kEnd, id, 0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    record({EditEvent::Kind::kRestart, 0, 0, flags});
    return kResultOk;
}

IContextMenu* PLUGIN_API ComponentHandler::createContextMenu(IPlugView* plugView, const ParamID* paramID)
{
    {
        std::lock_guard lock(mutex_);
        // forParam tells a missing ID from a real parameter ID of 0, since both are stored as 0.
        menus_.push_back({plugView, paramID != nullptr, paramID != nullptr ? *paramID : 0, false, 0, 0});
    }
    // The reference belongs to the caller, who is expected to release it. The menu is a member and
    // is not deleted when its count reaches 0.
    menu_.addRef();
    return &menu_;
}

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID requested, void** obj)
{
    // HostObject knows just its one interface, so the second is answered here. While menus are not
    // offered, the request falls through to the base, which nulls the pointer and returns
    // kNoInterface.
    if (obj != nullptr && offerContextMenus_ && FUnknownPrivate::iidEqual(requested, IComponentHandler3::iid)) {
        addRef();
        *obj = static_cast<IComponentHandler3*>(this);
        return kResultOk;
    }
    return HostObject::queryInterface(requested, obj);
}

std::vector<EditEvent> ComponentHandler::events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<ContextMenuRequest> ComponentHandler::contextMenus() const
{
    std::lock_guard lock(mutex_);
    return menus_;
}

void ComponentHandler::clear()
{
    std::lock_guard lock(mutex_);
    events_.clear();
    menus_.clear();
}

void ComponentHandler::record(const EditEvent& event)
{
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

tresult PLUGIN_API ComponentHandler::ContextMenu::getItem(int32, Item&, IContextMenuTarget**)
{
    // The menu reports 0 items, so no index is valid.
    return kInvalidArgument;
}

tresult PLUGIN_API ComponentHandler::ContextMenu::addItem(const Item&, IContextMenuTarget*)
{
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::ContextMenu::removeItem(const Item&, IContextMenuTarget*)
{
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::ContextMenu::popup(UCoord x, UCoord y)
{
    std::lock_guard lock(owner_.mutex_);
    // The list can be empty if clear ran after the menu was handed out. Otherwise the position
    // goes to the newest request.
    if (!owner_.menus_.empty()) {
        ContextMenuRequest& last = owner_.menus_.back();
        last.popped = true;
        last.x = x;
        last.y = y;
    }
    return kResultOk;
}

} // namespace vst3host
