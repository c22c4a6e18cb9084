#pragma once

#include <memory>
#include <vector>

#include "RecursiveLock.h"

class LICE_IBitmap;

// The module-wide store of decoded bitmaps, keyed by resource ID and shared by every editor of the module.
// It owns the bitmaps and frees them when the module unloads (static destruction). Each call takes the
// cache's own lock.
class BitmapCache {
public:
    // The module's one cache.
    static BitmapCache& Module();

    // The bitmap of the first entry with id, or null.
    LICE_IBitmap* Find(int id);
    // Adds an entry and gives the bitmap, which the cache owns from now on; a null bitmap adds nothing.
    LICE_IBitmap* Add(int id, std::unique_ptr<LICE_IBitmap> bitmap);
    int Count();
    // Frees every bitmap. Only while no editor refers to one.
    void Clear();

    BitmapCache() = default;
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

private:
    struct Entry {
        int id;
        std::unique_ptr<LICE_IBitmap> bitmap;
    };

    RecursiveLock mLock;
    std::vector<Entry> mEntries;
};
