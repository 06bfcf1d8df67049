#include "bake/SoundBake.h"

#include "bake/BakeError.h"
#include "bake/Process.h"
#include "bake/TuneTiming.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bake {

namespace {

constexpr const char* SOUNDFONT_FOLDERS[] = {"/usr/share/sounds/sf3", "/usr/share/sounds/sf2"};
constexpr const char* SOUNDFONT_PREFIX = "FluidR3Mono";
// Quieter than this counts as silence: well under the quietest note, above the synthesiser's floor.
constexpr const char* SILENCE = "0.02%";
constexpr const char* PEAK_DB = "-1";
// The game plays its music at 1.4 times its level: a looped tune leaves that headroom.
constexpr const char* LOOP_PEAK_DB = "-4";

fs::path findSoundfont()
{
    for (const char* folder : SOUNDFONT_FOLDERS) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().starts_with(SOUNDFONT_PREFIX))
                return e.path();
    }
    throw BakeError("no FluidR3Mono soundfont: install fluidr3mono-gm-soundfont");
}

bool isLoop(const fs::path& source)
{
    std::ifstream in(source);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line == "%%loop")
            return true;
    }
    return false;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "bake-sound-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw BakeError("cannot make a temporary folder");
        _path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

std::string seconds(double s)
{
    std::ostringstream out;
    out.precision(6);
    out << std::fixed << s;
    return out.str();
}

} // namespace

void bakeSound(const fs::path& source, const fs::path& mp3)
{
    if (!fs::exists(source))
        throw BakeError(source.string() + ": no such file");
    TempFolder temp;
    fs::path midi = temp.path() / "tune.mid";
    fs::path raw = temp.path() / "raw.wav";
    fs::path clean = temp.path() / "clean.wav";

    // abc2midi reports mistakes in the tune but still exits with success.
    std::string said = runProgram({"abc2midi", source.string(), "-o", midi.string()});
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Error"))
            throw BakeError(source.string() + ": abc2midi: " + line);
    if (!fs::exists(midi))
        throw BakeError(source.string() + ": abc2midi wrote no tune: " + said);

    // Float output keeps the synthesiser's very low level from turning into noise when normalised.
    runProgram({"fluidsynth", "-ni", "-q", "-F", raw.string(), "-O", "float", "-r", "44100", "-o",
                "synth.dynamic-sample-loading=1", findSoundfont().string(), midi.string()});

    const bool loop = isLoop(source);
    std::vector<std::string> sox{"sox", raw.string(), "-b", "16", clean.string()};
    // An effect is one voice at a spot on the screen: mono, it takes half the memory once decoded.
    // The music keeps its stereo.
    if (!loop)
        sox.insert(sox.end(), {"remix", "-"});
    sox.insert(sox.end(), {"norm", loop ? LOOP_PEAK_DB : PEAK_DB, "silence", "1", "0.001", SILENCE});
    if (loop) {
        // The tune's own length from its first note, padded first in case the synthesiser ends early.
        TuneTiming timing = TuneTiming::read(midi);
        std::string length = seconds(timing.end - timing.firstNote);
        sox.insert(sox.end(), {"pad", "0", length, "trim", "0", length});
    } else {
        sox.insert(sox.end(), {"reverse", "silence", "1", "0.001", SILENCE, "reverse"});
    }
    runProgram(sox);

    fs::create_directories(mp3.parent_path().empty() ? fs::path(".") : mp3.parent_path());
    runProgram({"lame", "--quiet", "-V", "2", "--noreplaygain", clean.string(), mp3.string()});
}

} // namespace bake
