#include "Usage.h"

#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

double statusMb(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) / 1024; // in kB
    throw std::runtime_error("/proc/self/status has no " + field);
}

} // namespace

double residentMb() { return statusMb("VmRSS"); }

double peakResidentMb() { return statusMb("VmHWM"); }

double cpuMs()
{
    // Every thread's time, to the nanosecond: /proc's clock ticks are too coarse for a few seconds at 1%.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace bench
