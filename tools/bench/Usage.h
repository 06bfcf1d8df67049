#pragma once
// What this process uses, from /proc/self: memory resident now and at its peak, and CPU time.

namespace bench {

/// Resident memory now, in MB.
[[nodiscard]] double residentMb();
/// The most that was ever resident, in MB.
[[nodiscard]] double peakResidentMb();
/// CPU time of every thread so far, user and system, in ms.
[[nodiscard]] double cpuMs();

} // namespace bench
