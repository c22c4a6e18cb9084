/*
 * Holds the platform-independent core of the editor: it loads bitmaps, owns the controls, passes
 * host values to them and composes them into a memory surface. Values and redraw requests are only
 * recorded in the controls; IsDirty later collects them and reports the area to repaint, and Draw
 * paints that area and clears the dirty flags. OnAttached must run before drawing, because it
 * creates the surface that Draw and DrawBitmap need. While Draw runs, mDrawArea carries the clip
 * from it to the DrawBitmap calls the controls make.
 */
#include "IGraphics.h"

#include <cctype>
#include <cstring>

#include "BitmapCache.h"
#include "IBitmapControl.h"
#include "IControl.h"
#include "IPlugBase.h"
#include "LICE_Blit.h"
#include "LICE_PNG.h"
#include "LICE_SysBitmap.h"
#include "ModuleResource.h"

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
    : mPlug(plug), mWidth(width > 0 ? width : 0), mHeight(height > 0 ? height : 0), mFPS(fps > 0 ? fps : 25)
{
}

// Defined here because destroying the unique_ptr members needs the complete IControl and
// LICE_SysBitmap types, which the header only forward-declares.
IGraphics::~IGraphics() = default;

// ---- Window ---------------------------------------------------------------------------------------------

void* IGraphics::OpenWindow(void*)
{
    return nullptr;
}

void IGraphics::CloseWindow() { }

bool IGraphics::WindowIsOpen() const
{
    return false;
}

// ---- Bitmaps --------------------------------------------------------------------------------------------

IBitmap IGraphics::LoadIBitmap(int id, const char* fileName, int nFrames)
{
    BitmapCache& cache = BitmapCache::Module();
    // The lookup goes by id alone, so once an id is cached, fileName no longer matters. The result
    // carries a plain pointer to the cached bitmap.
    LICE_IBitmap* bitmap = cache.Find(id);
    if (bitmap == nullptr)
        bitmap = cache.Add(id, LoadBitmapResource(id, fileName));
    if (bitmap == nullptr)
        return {};
    return {bitmap, bitmap->getWidth(), bitmap->getHeight(), nFrames};
}

std::unique_ptr<LICE_IBitmap> IGraphics::LoadBitmapResource(int id, const char* fileName)
{
    const char* dot = fileName != nullptr ? std::strrchr(fileName, '.') : nullptr;
    if (dot == nullptr)
        return nullptr;
    const char* ext = dot + 1;
    // The length test comes first, so the three characters read exist; the casts matter because
    // tolower is undefined for negative char values.
    const bool isPNG = std::strlen(ext) == 3 && std::tolower(static_cast<unsigned char>(ext[0])) == 'p' &&
                       std::tolower(static_cast<unsigned char>(ext[1])) == 'n' &&
                       std::tolower(static_cast<unsigned char>(ext[2])) == 'g';
    if (!isPNG)
        return nullptr;
    const ModuleResource resource = FindModuleResource(mHInstance, "PNG", id);
    return LICE_LoadPNGFromMemory(resource.data, resource.size);
}

// ---- Controls -------------------------------------------------------------------------------------------

int IGraphics::AttachControl(IControl* control)
{
    // Owned before the list grows, so a failed allocation frees the control.
    std::unique_ptr<IControl> owned(control);
    mControls.push_back(std::move(owned));
    return NControls() - 1;
}

void IGraphics::InsertControl(IControl* control)
{
    std::unique_ptr<IControl> owned(control);
    // Existing controls move up by one: a control attached at index 0 is now at 1, so an index
    // kept from AttachControl no longer fits.
    mControls.insert(mControls.begin(), std::move(owned));
}

IControl* IGraphics::InsertBackgroundControl(int id, const char* fileName)
{
    const IBitmap bitmap = LoadIBitmap(id, fileName, 1);
    if (bitmap.mData == nullptr)
        return nullptr;
    // Parameter -1 leaves the background unbound, so host values and RedrawParamControls pass it
    // by.
    auto* control = new IBitmapControl(mPlug, IRECT(0, 0, bitmap.W, bitmap.H), -1, bitmap, kBlendCopy, 1.0f);
    InsertControl(control);
    return control;
}

IControl* IGraphics::GetControl(int idx)
{
    // Accepts -1, so the mouse code can pass mCapturedIdx without first checking for a press.
    return idx >= 0 && idx < NControls() ? mControls[idx].get() : nullptr;
}

// ---- Values ---------------------------------------------------------------------------------------------

void IGraphics::SetParameterFromPlug(int paramIdx, double normalizedValue)
{
    // Without this check, -1 would match every unbound control. The list is walked without a lock,
    // so it must not change while another thread may call this.
    if (paramIdx < 0)
        return;
    for (const std::unique_ptr<IControl>& control : mControls)
        if (control->ParamIdx() == paramIdx)
            control->SetValueFromPlug(normalizedValue);
}

void IGraphics::RedrawParamControls()
{
    for (const std::unique_ptr<IControl>& control : mControls)
        if (control->ParamIdx() >= 0)
            control->RequestRedraw();
}

void IGraphics::TakeHostValue(int idx)
{
    // A control being edited keeps the user's value until the release: what the host sends meanwhile is
    // mostly the edit's own earlier steps coming back, which would pull the knob back.
    if (idx >= 0 && idx < NControls() && !(mEditing && idx == mCapturedIdx))
        mControls[idx]->TakeValueFromPlug();
}

void IGraphics::OnAttached()
{
    // A repeated call keeps the existing surface.
    if (mDrawBitmap == nullptr)
        mDrawBitmap = std::make_unique<LICE_SysBitmap>(mWidth, mHeight);
    for (const std::unique_ptr<IControl>& control : mControls) {
        control->TakeValueFromPlug();
        control->SetDirty();
    }
}

// ---- Drawing --------------------------------------------------------------------------------------------

LICE_IBitmap* IGraphics::GetDrawBitmap()
{
    return mDrawBitmap.get();
}

bool IGraphics::IsDirty(IRECT& area)
{
    IRECT dirty;
    bool any = false;
    for (int i = 0; i < NControls(); ++i) {
        IControl* control = mControls[i].get();
        // Both records are taken before the dirty flag is read; otherwise a fresh change would
        // wait for the next call. The flag is not cleared here, so the area is reported again
        // until Draw has painted it.
        TakeHostValue(i);
        control->TakeRedrawRequest();
        if (control->IsDirty()) {
            dirty = dirty.Union(control->GetRECT());
            any = true;
        }
    }
    // In an editor 300 wide, a dirty control spanning x 280 to 320 yields 280 to 300; one wholly
    // outside yields false.
    area = dirty.Intersect(Bounds());
    return any && !area.Empty();
}

void IGraphics::Draw(const IRECT& area)
{
    if (mDrawBitmap == nullptr)
        return;
    mDrawArea = area.Intersect(Bounds());
    if (mDrawArea.Empty())
        return;
    // Controls are drawn over whatever the area held; without an opaque background that starts black.
    LICE_FillRect(mDrawBitmap.get(), mDrawArea.L, mDrawArea.T, mDrawArea.W(), mDrawArea.H(), LICE_RGBA(0, 0, 0, 255));
    for (const std::unique_ptr<IControl>& control : mControls) {
        if (!control->GetRECT().Intersects(mDrawArea))
            continue;
        control->Draw(*this);
        // A control whose visible part lies wholly inside the area is now drawn as it is; one cut by the area
        // still needs the rest.
        const IRECT visible = control->GetRECT().Intersect(Bounds());
        // With an area of x 0 to 100, a control spanning 50 to 150 stays dirty, and the next
        // IsDirty reports its whole rectangle.
        if (visible.Intersect(mDrawArea) == visible)
            control->SetDirty(false);
    }
}

void IGraphics::DrawAll()
{
    IRECT area;
    // Called for its side effect of taking recorded values; the area it gives is ignored.
    IsDirty(area);
    Draw(Bounds());
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& rect, int frame, int blendMethod, float weight)
{
    if (bitmap.mData == nullptr || mDrawBitmap == nullptr)
        return;
    const IRECT clipped = rect.Intersect(mDrawArea);
    if (clipped.Empty())
        return;
    // Clipping on the left or top must skip the same pixels in the source: a rect starting at x 10
    // clipped to 30 reads from source x 20. The frame's offset is then added along the axis the
    // frames lie on.
    int srcX = clipped.L - rect.L;
    int srcY = clipped.T - rect.T;
    if (bitmap.mFramesAreHorizontal)
        srcX += bitmap.FrameOffset(frame);
    else
        srcY += bitmap.FrameOffset(frame);
    // Any method other than kBlendCopy falls back to blending over.
    const int mode = blendMethod == kBlendCopy ? LICE_BLIT_MODE_COPY : LICE_BLIT_MODE_OVER;
    LICE_Blit(mDrawBitmap.get(), bitmap.mData, clipped.L, clipped.T, srcX, srcY, clipped.W(), clipped.H(), weight,
              mode);
}
