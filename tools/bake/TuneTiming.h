#pragma once

#include <filesystem>

namespace bake {

/// When a tune's first note sounds and when the tune ends, in seconds, read from its MIDI file
/// and taken to the nearest sixteenth note.
struct TuneTiming {
    double firstNote = 0;
    double end = 0;

    static TuneTiming read(const std::filesystem::path& midi);
};

} // namespace bake
