/*
 * Zeroes the per-poll fields, for a new device as well.
 */
#include "devices/InputDevice.h"

void InputDevice::clear()
{
    primaryEvent = 0;
    secondaryEvent = 0;
    verticalPress = 0;
    horizontalPress = 0;
}
