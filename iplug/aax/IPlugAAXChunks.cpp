// IPlugAAX: the state as one chunk, identified by the plug-in's unique code, holding the state block.
//
// The instance lock is held only while the state is written or read: the host's automation, the editor
// refresh and the change counter that follow a restore run outside it.
#include "IPlugAAX.h"

#include <cstring>

namespace {

constexpr int32_t kChunkCount = 1;

} // namespace

AAX_Result IPlugAAX::GetNumberOfChunks(int32_t* count)
{
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = kChunkCount;
    return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID)
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (index != 0) {
        *chunkID = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *chunkID = static_cast<AAX_CTypeID>(GetUniqueID());
    return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size)
{
    if (size == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID())) {
        *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    try {
        ByteChunk chunk;
        if (WriteStateChunk(chunk))
            *size = static_cast<uint32_t>(chunk.Size());
        return AAX_SUCCESS;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
        return AAX_ERROR_INVALID_CHUNK_ID;
    try {
        ByteChunk state;
        if (!WriteStateChunk(state))
            return AAX_ERROR_INVALID_CHUNK_ID;
        chunk->mSize = state.Size();
        std::memcpy(chunk->mData, state.GetBytes(), static_cast<size_t>(state.Size()));
        return AAX_SUCCESS;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
        return AAX_ERROR_INVALID_CHUNK_ID;
    // A negative size describes no data at all: refused, nothing changed.
    if (chunk->mSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    try {
        // The current state gives the block's length, and bytes after the block are never read: a size field
        // larger than the record the host allocated cannot take the copy past the data, and a short record
        // restores what it holds (the reading rule).
        ByteChunk state;
        if (!WriteStateChunk(state))
            return ACF_E_UNEXPECTED;
        const int count = chunk->mSize < state.Size() ? chunk->mSize : state.Size();
        if (count > 0)
            std::memcpy(state.GetBytes(), chunk->mData, static_cast<size_t>(count));
        state.Resize(count);
        ReadStateChunk(state, 0);
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
    // The state has changed: the host learns so whatever its automation or the editor does with the news.
    try {
        for (int i = 0; i < NParams(); ++i) {
            char id[16];
            ParamIDFromIndex(i, id);
            SetParameterNormalizedValue(id, GetParam(i)->GetNormalized());
        }
    } catch (...) {
    }
    try {
        SyncControlsToParams();
    } catch (...) {
    }
    IncrementChanges();
    return AAX_SUCCESS;
}

AAX_Result IPlugAAX::CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual)
{
    if (chunk == nullptr || isEqual == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (chunk->mChunkID != static_cast<AAX_CTypeID>(GetUniqueID())) {
        *isEqual = true;
        return AAX_SUCCESS;
    }
    // Only the data the record says it has is read: a short record is not equal.
    *isEqual = StateChunkMatches(chunk->mData, chunk->mSize, 0);
    return AAX_SUCCESS;
}
