/*
 * Binds the clock, sound device and window by reference, so they must outlive the context.
 */
#include "game/GameContext.h"

GameContext::GameContext(Clock& clockSource, KeySource& keys, SoundDevice& device,
                         FrameBuffer& frame)
    : clock(clockSource)
    , keyboard(keys)
    , soundDevice(device)
    , window(frame)
    , sounds(device)
    , timer(clockSource)
{
}
