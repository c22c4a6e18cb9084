// IPlugVST3: the state calls. Component and controller exchange the same 28 bytes: the plug-in's state
// block, then the bypass flag as a 4-byte little-endian integer. Hosts store the component's state first
// in projects and preset files, so both sides must carry the whole state.
#include "IPlugVST3.h"

#include "pluginterfaces/base/ibstream.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API IPlugVST3::setComponentState(IBStream* state)
{
  return setState(state);
}

tresult PLUGIN_API IPlugVST3::setState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  LockScope lock(GetInstanceLock());
  // The current state gives the block's length, and the values of bytes the stream does not deliver.
  ByteChunk chunk;
  if (!WriteStateChunk(chunk) || chunk.Size() == 0)
    return kResultFalse;
  int32 nRead = 0;
  state->read(chunk.GetBytes(), chunk.Size(), &nRead);
  ReadStateChunk(chunk, 0);

  unsigned char flag[4] = {};
  if (state->read(flag, sizeof(flag), &nRead) != kResultOk)
  {
    // The parameters are restored, the bypass stays as it was; the controller shows both.
    SyncBypassParameter();
    return kResultFalse;
  }
  SetBypassed((flag[0] | flag[1] | flag[2] | flag[3]) != 0);
  SyncControlsToParams();
  SyncBypassParameter();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  LockScope lock(GetInstanceLock());
  ByteChunk chunk;
  if (!WriteStateChunk(chunk))
    return kResultFalse;
  int32 nWritten = 0;
  state->write(chunk.GetBytes(), chunk.Size(), &nWritten);
  unsigned char flag[4] = {static_cast<unsigned char>(IsBypassed() ? 1 : 0), 0, 0, 0};
  state->write(flag, sizeof(flag), &nWritten);
  return kResultOk;
}
