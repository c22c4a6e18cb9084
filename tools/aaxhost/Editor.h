#pragma once
// An instance's editor as an AAX host shows it: the GUI procedure's object, connected to the instance, put
// into a view container of the host's.

#include "AAX_HostInterface.h"
#include "HostCollection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace aaxhost {

/// The host's window for an editor: the native parent it hands over, and its verdict on the presses the
/// editor offers it first.
class ViewContainer final : public AAX_IHostViewContainer {
public:
    struct Press {
        std::string id;
        std::uint32_t modifiers;
        bool operator==(const Press&) const = default;
    };

    void* parent = nullptr;      // an HWND on Windows; null: no native window
    bool takePresses = false;    // the answer to every press offered
    std::vector<Press> presses;  // every press offered, in order
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;  // every resize asked for, width and height

    void* GetPtr() override { return parent; }
    bool HandleParameterMouseDown(const char* paramID, std::uint32_t modifiers) override;
    AAX_Result SetViewSize(std::int32_t width, std::int32_t height) override;
};

/// create(): procedure 1, then Initialize with the instance. open() / close(): SetViewContainer with the
/// container or null. The destructor closes the view and releases the editor object.
class Editor {
public:
    static std::unique_ptr<Editor> create(const EffectRecord& effect, AAX_IEffectParameters* instance,
                                          std::string& error);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    AAX_Result open(ViewContainer& container);
    AAX_Result close();
    /// GetViewSize: width and height, 0 x 0 when the call fails.
    std::pair<std::int32_t, std::int32_t> size() const;

    AAX_IEffectGUI* gui() const { return gui_; }

private:
    Editor() = default;

    AAX_IEffectGUI* gui_ = nullptr;
};

} // namespace aaxhost
