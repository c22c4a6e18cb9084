// IPlugVST3: the state calls. Component and controller exchange the same 28 bytes: the plug-in's state
// block, then the bypass flag as a 4-byte little-endian integer. Hosts store the component's state first
// in projects and preset files, so both sides must carry the whole state.
//
// The instance lock is held only while the state is copied, never during the host's stream calls: a slow
// stream (a disk, a network share) must not keep the audio thread waiting in process().
#include "IPlugVST3.h"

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
    // The current state gives the block's length, and the values of bytes the stream does not deliver.
    ByteChunk chunk;
    {
      LockScope lock(GetInstanceLock());
      if (!WriteStateChunk(chunk) || chunk.Size() == 0)
        return kResultFalse;
    }
    int32 nRead = 0;
    state->read(chunk.GetBytes(), chunk.Size(), &nRead);
    unsigned char flag[4] = {};
    const bool flagRead = state->read(flag, sizeof(flag), &nRead) == kResultOk;

    LockScope lock(GetInstanceLock());
    ReadStateChunk(chunk, 0);
    // Without its flag the parameters are restored, the bypass stays as it was; the controller shows both.
    if (flagRead)
      SetBypassed((flag[0] | flag[1] | flag[2] | flag[3]) != 0);
    SyncControlsToParams();
    SyncBypassParameter();
    return flagRead ? kResultOk : kResultFalse;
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
