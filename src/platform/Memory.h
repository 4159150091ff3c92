// The memory the process may still take.
#pragma once

// The memory available to the process as the system reports it, in bytes
// (MemAvailable, or the free memory where that is not reported).
unsigned long long AvailableMemory();
