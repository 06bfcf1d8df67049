/*
 * Reads a MIDI file into memory and works out when its first note starts and when it ends, in
 * seconds. One pass over the tracks gathers tempo changes, the earliest note and the latest event,
 * all in ticks. Ticks become seconds only after that pass, because a tempo change in one track
 * applies to the notes of the others. Broken or unsupported input ends in a BakeError that names
 * the file.
 */
#include "bake/TuneTiming.h"

#include "bake/BakeError.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace bake {

namespace {

// A cursor over bytes it does not own, so the vector must outlive it. Reads and skips go through
// need(), which throws when the data runs out.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, std::string what) : _bytes(bytes), _what(std::move(what)) {}

    [[nodiscard]] bool atEnd() const { return _at >= _bytes.size(); }
    size_t position() const { return _at; }
    uint8_t byte()
    {
        need(1);
        return _bytes[_at++];
    }
    uint32_t big(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | byte();
        return v;
    }
    // Seven bits a byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives
    // 1 * 128 + 72 = 200. A fourth byte that still has the top bit set is an error.
    uint32_t variable()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = byte();
            v = v << 7 | (b & 0x7f);
            if (!(b & 0x80))
                return v;
        }
        throw BakeError(_what + ": a MIDI length runs on");
    }
    void skip(size_t n)
    {
        need(n);
        _at += n;
    }

private:
    void need(size_t n) const
    {
        if (_at + n > _bytes.size())
            throw BakeError(_what + ": the MIDI file ends early");
    }

    const std::vector<uint8_t>& _bytes;
    std::string _what;
    size_t _at = 0;
};

} // namespace

TuneTiming TuneTiming::read(const std::filesystem::path& midi)
{
    std::ifstream in(midi, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Reader r(bytes, midi.string());
    if (r.big(4) != 0x4d546864) // "MThd"
        throw BakeError(midi.string() + ": not a MIDI file");
    uint32_t headerLength = r.big(4);
    r.big(2); // format
    uint32_t tracks = r.big(2);
    uint32_t division = r.big(2);
    if (division & 0x8000)
        throw BakeError(midi.string() + ": SMPTE time is not supported");
    // The three fields above take six bytes; whatever a longer header adds is passed over.
    r.skip(headerLength - 6);

    // The entry at tick 0 is MIDI's default, 120 quarter notes a minute, and a tempo event at tick
    // 0 replaces it.
    std::map<uint64_t, uint32_t> tempo{{0, 500000}}; // tick -> microseconds per quarter note
    uint64_t firstNote = std::numeric_limits<uint64_t>::max();
    uint64_t end = 0;
    for (uint32_t t = 0; t < tracks && !r.atEnd(); ++t) {
        uint32_t id = r.big(4);
        size_t length = r.big(4);
        size_t stop = r.position() + length;
        if (id != 0x4d54726b) { // "MTrk"
            r.skip(stop - r.position());
            continue;
        }
        uint64_t tick = 0;
        uint8_t status = 0;
        while (r.position() < stop) {
            tick += r.variable();
            uint8_t b = r.byte();
            if (b == 0xff) {
                uint8_t type = r.byte();
                uint32_t length = r.variable();
                if (type == 0x51 && length == 3)
                    tempo[tick] = r.big(3);
                else
                    r.skip(length);
                if (type == 0x2f)
                    end = std::max(end, tick);
                continue;
            }
            if (b == 0xf0 || b == 0xf7) {
                r.skip(r.variable());
                continue;
            }
            if (b & 0x80) {
                status = b;
                r.byte(); // first data byte
            }             // else running status: b was the first data byte
            // One data byte has been consumed on either path. Program change (0xc0) and channel
            // pressure (0xd0) have no second one; reading it would put the rest of the track out
            // of step.
            uint8_t kind = status & 0xf0;
            uint8_t second = (kind == 0xc0 || kind == 0xd0) ? 0 : r.byte();
            // A note-on with velocity 0 means note-off, so it does not count as a first note.
            if (kind == 0x90 && second > 0)
                firstNote = std::min(firstNote, tick);
            end = std::max(end, tick);
        }
    }
    if (firstNote == std::numeric_limits<uint64_t>::max())
        throw BakeError(midi.string() + ": the tune has no notes");

    // Adds up the stretches between tempo changes. With 480 ticks a quarter note, 500000 at tick 0
    // and 250000 at tick 960, tick 1440 falls at 1.0 + 0.25 = 1.25 s.
    auto seconds = [&](uint64_t tick) {
        double s = 0;
        for (auto it = tempo.begin(); it != tempo.end() && it->first < tick; ++it) {
            auto next = std::next(it);
            uint64_t until = next == tempo.end() ? tick : std::min(tick, next->first);
            s += double(until - it->first) * it->second / 1e6 / division;
        }
        return s;
    };
    // abc2midi starts notes a tick late and ends the track a few ticks after the tune; the tune
    // itself starts and ends on a sixteenth note.
    uint64_t sixteenth = std::max<uint64_t>(division / 4, 1);
    // Rounds to the nearest multiple: with a sixteenth of 120 ticks, 481 becomes 541 / 120 = 4,
    // times 120, so 480.
    auto snap = [&](uint64_t tick) { return (tick + sixteenth / 2) / sixteenth * sixteenth; };
    return {seconds(snap(firstNote)), seconds(snap(end))};
}

} // namespace bake
