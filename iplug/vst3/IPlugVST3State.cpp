// IPlugVST3: the state calls. Component and controller exchange the same 28 bytes: the plug-in's state
// block, then the bypass flag as a 4-byte little-endian integer. Hosts store the component's state first
// in projects and preset files, so both sides must carry the whole state.
//
// The instance lock is held only while the state is copied, never during the host's stream calls: a slow
// stream (a disk, a network share) must not keep the audio thread waiting in process().
#include "IPlugVST3.h"

#include "ReadAll.h"

#include "pluginterfaces/base/ibstream.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Writes size bytes; false when the stream refuses them or takes fewer.
bool WriteAll(IBStream& stream, void* bytes, int32 size)
{
  int32 nWritten = 0;
  return stream.write(bytes, size, &nWritten) == kResultOk && nWritten == size;
}

// Reads up to size bytes, asking again while the stream delivers part of them.
ReadOutcome ReadFromStream(IBStream& stream, unsigned char* bytes, int32 size)
{
  return ReadAll(bytes, size, [&stream](unsigned char* rest, int restSize, int& delivered) {
    int32 nRead = 0;
    const bool ok = stream.read(rest, restSize, &nRead) == kResultOk;
    delivered = nRead;
    return ok;
  });
}

}  // namespace

tresult PLUGIN_API IPlugVST3::setComponentState(IBStream* state)
{
  return setState(state);
}

tresult PLUGIN_API IPlugVST3::setState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  // A host call is a module boundary: no exception from the plug-in's hooks may reach the host.
  try
  {
    // The current state gives the block's length.
    ByteChunk chunk;
    {
      LockScope lock(GetInstanceLock());
      if (!WriteStateChunk(chunk) || chunk.Size() == 0)
        return kResultFalse;
    }
    // Only what arrived is read back: a short block restores what it holds and no byte of a value comes
    // from elsewhere. A stream may deliver in pieces, so the flag is read only after the whole block.
    const ReadOutcome block = ReadFromStream(*state, chunk.GetBytes(), chunk.Size());
    chunk.Resize(block.count);
    unsigned char flag[4] = {};
    const ReadOutcome flagRead = ReadFromStream(*state, flag, sizeof(flag));

    LockScope lock(GetInstanceLock());
    ReadStateChunk(chunk, 0);
    // Without its whole flag the parameters are restored and the bypass stays as it was; the controller
    // shows both.
    if (flagRead.count == static_cast<int>(sizeof(flag)))
      SetBypassed((flag[0] | flag[1] | flag[2] | flag[3]) != 0);
    SyncControlsToParams();
    SyncBypassParameter();
    return flagRead.ok ? kResultOk : kResultFalse;
  }
  catch (...)
  {
    return kInternalError;
  }
}

tresult PLUGIN_API IPlugVST3::getState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  try
  {
    ByteChunk chunk;
    unsigned char flag[4] = {};
    {
      LockScope lock(GetInstanceLock());
      if (!WriteStateChunk(chunk))
        return kResultFalse;
      flag[0] = IsBypassed() ? 1 : 0;
    }
    // A stream that takes less than all of it holds a cut state: the host must not believe it saved.
    if (!WriteAll(*state, chunk.GetBytes(), chunk.Size()) || !WriteAll(*state, flag, sizeof(flag)))
      return kResultFalse;
    return kResultOk;
  }
  catch (...)
  {
    return kInternalError;
  }
}
