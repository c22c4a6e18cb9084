/*
 * Drives a plug-in's editor object from creation to release and records what it asks of its
 * window. create() obtains the object and ties it to an instance; open() and close() then attach
 * and detach a ViewContainer, through which the object's presses and resize requests come back.
 */
#include "Editor.h"

namespace aaxhost {

bool ViewContainer::HandleParameterMouseDown(const char* paramID, std::uint32_t modifiers)
{
    // A null ID is stored as an empty string, since std::string cannot be built from null.
    presses.push_back({paramID != nullptr ? paramID : "", modifiers});
    return takePresses;
}

AAX_Result ViewContainer::SetViewSize(std::int32_t width, std::int32_t height)
{
    sizes.emplace_back(width, height);
    return AAX_SUCCESS;
}

std::unique_ptr<Editor> Editor::create(const EffectRecord& effect, AAX_IEffectParameters* instance,
                                       std::string& error)
{
    auto create = reinterpret_cast<AAX_CreateEffectGUIProc>(effect.procedure(AAX_eProcPtrID_CreateEffectGUI));
    if (create == nullptr || instance == nullptr) {
        error = create == nullptr ? "the effect registers no GUI procedure" : "no instance to show";
        return nullptr;
    }
    std::unique_ptr<Editor> editor(new Editor);
    editor->gui_ = create();
    if (editor->gui_ == nullptr) {
        error = "the GUI procedure gave no editor object";
        return nullptr;
    }
    // On refusal the local unique_ptr runs the destructor, which detaches and releases the object
    // already created.
    if (const AAX_Result result = editor->gui_->Initialize(instance); result != AAX_SUCCESS) {
        error = "the editor object refused its instance: " + std::to_string(result);
        return nullptr;
    }
    return editor;
}

Editor::~Editor()
{
    if (gui_ == nullptr)
        return;
    gui_->SetViewContainer(nullptr);
    gui_->Release();
}

AAX_Result Editor::open(ViewContainer& container)
{
    // Passes the container's address, so the container must outlive the editor's use of it.
    return gui_->SetViewContainer(&container);
}

AAX_Result Editor::close()
{
    return gui_->SetViewContainer(nullptr);
}

std::pair<std::int32_t, std::int32_t> Editor::size() const
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    // A failed call yields 0 x 0 even if it had already written one of the two values.
    if (gui_->GetViewSize(&width, &height) != AAX_SUCCESS)
        return {0, 0};
    return {width, height};
}

} // namespace aaxhost
