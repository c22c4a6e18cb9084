/*
 * Keeps bitmaps in the order they were added and searches them from the front, so with a duplicate
 * ID the earlier entry wins.
 */
#include "BitmapCache.h"

#include "LICE_Bitmap.h"

BitmapCache& BitmapCache::Module()
{
    static BitmapCache cache;
    return cache;
}

// Defined here because deleting the bitmaps needs the complete LICE_IBitmap type, which the header
// only declares.
BitmapCache::~BitmapCache() = default;

LICE_IBitmap* BitmapCache::Find(int id)
{
    LockScope lock(mLock);
    for (const Entry& entry : mEntries)
        if (entry.id == id)
            return entry.bitmap.get();
    return nullptr;
}

LICE_IBitmap* BitmapCache::Add(int id, std::unique_ptr<LICE_IBitmap> bitmap)
{
    if (bitmap == nullptr)
        return nullptr;
    LockScope lock(mLock);
    // Growth of the vector moves the owning pointers, not the bitmaps, so addresses given out
    // earlier stay valid until Clear.
    mEntries.push_back({id, std::move(bitmap)});
    return mEntries.back().bitmap.get();
}

int BitmapCache::Count()
{
    LockScope lock(mLock);
    return static_cast<int>(mEntries.size());
}

void BitmapCache::Clear()
{
    LockScope lock(mLock);
    mEntries.clear();
}
