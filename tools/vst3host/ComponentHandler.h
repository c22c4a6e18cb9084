#pragma once
// The host's side of parameter edits made in the plug-in (its editor, its own automation writes).

#include "HostObject.h"

#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <mutex>
#include <vector>

namespace vst3host {

/// One call the plug-in made on the component handler.
struct EditEvent {
    enum class Kind { kBegin, kPerform, kEnd, kRestart };
    Kind kind;
    Steinberg::Vst::ParamID id = 0;        // begin, perform, end
    Steinberg::Vst::ParamValue value = 0;  // perform: the normalised value
    Steinberg::int32 flags = 0;            // restart: the restart flags
    bool operator==(const EditEvent&) const = default;
};

/// One context menu the plug-in asked for, and where it popped it up.
struct ContextMenuRequest {
    Steinberg::IPlugView* view = nullptr;
    bool forParam = false;                 // a parameter ID was given
    Steinberg::Vst::ParamID id = 0;
    bool popped = false;
    Steinberg::UCoord x = 0;
    Steinberg::UCoord y = 0;
    bool operator==(const ContextMenuRequest&) const = default;
};

/// IComponentHandler that records every call, in order, from any thread, and answers ok. With context
/// menus offered it also answers IComponentHandler3 and records each menu asked for; the menus it hands
/// out are empty and show nothing.
class ComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler>,
                         public Steinberg::Vst::IComponentHandler3 {
public:
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

    Steinberg::Vst::IContextMenu* PLUGIN_API createContextMenu(Steinberg::IPlugView* plugView,
                                                               const Steinberg::Vst::ParamID* paramID) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID requested, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return HostObject::addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return HostObject::release(); }

    /// Whether the handler answers IComponentHandler3 (off at first, as in hosts without context menus).
    void offerContextMenus(bool offer) { offerContextMenus_ = offer; }

    /// The calls recorded so far.
    std::vector<EditEvent> events() const;
    /// The context menus asked for so far.
    std::vector<ContextMenuRequest> contextMenus() const;
    /// References the plug-in holds on the menus handed out (0 once it released every menu).
    Steinberg::uint32 menuReferences() const { return menu_.pluginReferences(); }
    /// Forgets the recorded calls and menus.
    void clear();

private:
    class ContextMenu : public HostObject<Steinberg::Vst::IContextMenu> {
    public:
        explicit ContextMenu(ComponentHandler& owner) : owner_(owner) {}
        Steinberg::int32 PLUGIN_API getItemCount() override { return 0; }
        Steinberg::tresult PLUGIN_API getItem(Steinberg::int32, Item&, Steinberg::Vst::IContextMenuTarget**) override;
        Steinberg::tresult PLUGIN_API addItem(const Item&, Steinberg::Vst::IContextMenuTarget*) override;
        Steinberg::tresult PLUGIN_API removeItem(const Item&, Steinberg::Vst::IContextMenuTarget*) override;
        Steinberg::tresult PLUGIN_API popup(Steinberg::UCoord x, Steinberg::UCoord y) override;

    private:
        ComponentHandler& owner_;
    };

    void record(const EditEvent& event);

    mutable std::mutex mutex_;
    std::vector<EditEvent> events_;
    std::vector<ContextMenuRequest> menus_;
    bool offerContextMenus_ = false;
    ContextMenu menu_{*this};
};

} // namespace vst3host
