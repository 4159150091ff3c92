// Timed pauses.
#pragma once

// Waits about ms milliseconds; the screen is painted first.
void Delay(int ms);
