#pragma once
// How many threads the editor's parallel work takes.

// The number of processors this thread may run on (its affinity, as taskset
// or a container's limit leaves it), at least 1; the machine's count where
// the system does not tell.
int usableCpuCount();
