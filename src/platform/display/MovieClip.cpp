/*
 * Plays a timeline by turning the current frame into children. Jumps and steps end in showFrame,
 * which removes timeline children the frame lacks, updates those that stay and creates new ones at
 * their depth, tracking them by id in _placed. Adding a child can run listeners that move this
 * very clip on, so showFrame pins the clip and its timeline and stops when overtaken. A shared
 * list of weak pointers finds the live clips.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace platform {

PLATFORM_DEFINE_CLASS(MovieClip, "MovieClip", Sprite::staticClass())

namespace {
std::vector<Weak<MovieClip>>& allClips()
{
    // Never destroyed: clips that die at exit still look themselves up.
    static auto* clips = new std::vector<Weak<MovieClip>>;
    return *clips;
}
} // namespace

MovieClip::MovieClip() { registerClip(); }

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline)
{
    registerClip();
    setTimeline(std::move(timeline));
}

MovieClip::~MovieClip() = default;

void MovieClip::registerClip()
{
    auto& clips = allClips();
    // Dead entries are dropped at each registration, so the list does not grow with clips long
    // gone.
    std::erase_if(clips, [](const auto& w) { return !w.alive(); });
    clips.emplace_back(this);
}

// Hands out strong references, so the caller can go through them while clips are made or released.
std::vector<Ref<MovieClip>> MovieClip::liveClips()
{
    auto& clips = allClips();
    std::erase_if(clips, [](const auto& w) { return !w.alive(); });
    std::vector<Ref<MovieClip>> out;
    out.reserve(clips.size());
    for (const auto& w : clips)
        out.emplace_back(*w.get());
    return out;
}

bool MovieClip::anyAnimating()
{
    auto& clips = allClips();
    return std::any_of(clips.begin(), clips.end(), [](const auto& w) {
        MovieClip* c = w.get();
        // Entries may be dead here, as this query does not prune. A clip of one frame never counts
        // as animating, even while playing.
        return c && c->_playing && c->totalFrames() > 1;
    });
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline)
{
    Ref<MovieClip> pin(*this);
    // The map is emptied before the first removal, so code run by a removal finds no stale
    // entries. Objects that now have another parent stay there.
    for (auto& [id, weak] : std::exchange(_placed, {}))
        if (DisplayObject* o = weak.get(); o && o->parent() == this)
            removeChild(*o);
    _timeline = std::move(timeline);
    // 0 is no real frame, so showFrame(1) cannot return early as unchanged.
    _frame = 0;
    showFrame(1);
}

// At least 1 even without a timeline, which keeps the modulo in advanceFrame from dividing by
// zero.
int MovieClip::totalFrames() const noexcept { return _timeline ? std::max<int>(1, int(_timeline->frames.size())) : 1; }

std::string MovieClip::currentLabel() const
{
    if (!_timeline)
        return {};
    // Searches backwards for the label in force: with labels on frames 1 and 10, frame 7 reports
    // that of frame 1.
    for (int f = std::min<int>(_frame, int(_timeline->frames.size())); f >= 1; --f)
        if (!_timeline->frames[f - 1].label.empty())
            return _timeline->frames[f - 1].label;
    return {};
}

std::string MovieClip::currentFrameLabel() const
{
    // Frames count from 1 and the vector from 0. An empty timeline still shows frame 1, so the
    // upper check is needed.
    if (!_timeline || _frame < 1 || _frame > int(_timeline->frames.size()))
        return {};
    return _timeline->frames[_frame - 1].label;
}

std::vector<FrameLabel> MovieClip::labels() const
{
    std::vector<FrameLabel> out;
    if (!_timeline)
        return out;
    for (std::size_t i = 0; i < _timeline->frames.size(); ++i)
        if (!_timeline->frames[i].label.empty())
            out.push_back({_timeline->frames[i].label, int(i) + 1});
    return out;
}

// Of equal labels the earliest frame wins. An unknown one throws before the goto methods change
// anything.
int MovieClip::frameOfLabel(std::string_view label) const
{
    for (const FrameLabel& l : labels())
        if (l.name == label)
            return l.frame;
    throw std::invalid_argument("Frame label " + std::string(label) + " not found in " + toString());
}

void MovieClip::play() { _playing = true; }

void MovieClip::stop() { _playing = false; }

void MovieClip::gotoAndStop(int frame)
{
    // Set before the frame is shown, so a listener that calls play meanwhile has the last word.
    _playing = false;
    showFrame(frame);
}

void MovieClip::gotoAndStop(std::string_view label) { gotoAndStop(frameOfLabel(label)); }

void MovieClip::gotoAndPlay(int frame)
{
    _playing = true;
    showFrame(frame);
}

void MovieClip::gotoAndPlay(std::string_view label) { gotoAndPlay(frameOfLabel(label)); }

// Stops the clip, and stays on the last frame rather than wrapping.
void MovieClip::nextFrame() { gotoAndStop(std::min(_frame + 1, totalFrames())); }

void MovieClip::prevFrame() { gotoAndStop(std::max(_frame - 1, 1)); }

void MovieClip::advanceFrame()
{
    int total = totalFrames();
    // Wraps at the end: of 5 frames, 4 leads to 5, and 5 to 5 % 5 + 1 = 1. The playing flag is not
    // consulted here.
    if (total > 1)
        showFrame(_frame % total + 1);
}

void MovieClip::showFrame(int frame)
{
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == _frame)
        return;
    _frame = frame;
    invalidate();
    if (!_timeline || _timeline->frames.empty())
        return;
    Ref<MovieClip> pin(*this);
    std::shared_ptr<const Timeline> timeline = _timeline; // a listener may replace it
    const TimelineFrame& shown = timeline->frames[std::size_t(frame) - 1];

    std::set<int> ids;
    for (const TimelineChild& c : shown.children)
        ids.insert(c.id);
    for (auto it = _placed.begin(); it != _placed.end();) {
        if (ids.count(it->first)) {
            ++it;
            continue;
        }
        // The strong reference keeps the object alive while it leaves the map and its parent.
        RefPtr<DisplayObject> gone = it->second.strong();
        it = _placed.erase(it);
        if (gone && gone->parent() == this)
            removeChild(*gone);
    }

    // A new child goes just above the timeline child beneath it, or else beneath the one above it.
    auto presentAt = [&](std::size_t from, int step) -> DisplayObject* {
        for (auto i = std::ptrdiff_t(from); i >= 0 && i < std::ptrdiff_t(shown.children.size()); i += step) {
            auto it = _placed.find(shown.children[std::size_t(i)].id);
            if (it != _placed.end())
                if (DisplayObject* o = it->second.get(); o && o->parent() == this)
                    return o;
        }
        return nullptr;
    };

    for (std::size_t i = 0; i < shown.children.size(); ++i) {
        const TimelineChild& c = shown.children[i];
        auto it = _placed.find(c.id);
        if (it != _placed.end()) {
            if (DisplayObject* o = it->second.get()) {
                // An object that code has placed keeps its position; the timeline no longer moves
                // it.
                if (o->parent() == this && !o->placedByCode())
                    o->placeFromTimeline(c.matrix, c.alpha);
                continue; // one that code took elsewhere stays there
            }
            // The object has died, so its entry goes and a new one is built below.
            _placed.erase(it);
        }
        if (!c.create)
            continue;
        Ref<DisplayObject> made = c.create();
        if (!c.name.empty())
            made->setName(c.name);
        made->placeFromTimeline(c.matrix, c.alpha);
        made->setVisible(c.visible);
        // With A at 0, an object added by code at 1 and C at 2, a new B between A and C goes to 1.
        // With no timeline neighbour present it goes to 0, beneath everything else.
        std::size_t index = 0;
        if (DisplayObject* below = i > 0 ? presentAt(i - 1, -1) : nullptr)
            index = getChildIndex(*below) + 1;
        else if (DisplayObject* above = presentAt(i + 1, 1))
            index = getChildIndex(*above);
        // Recorded before it is added, so a listener that changes the frame finds it in the map.
        _placed[c.id] = Weak<DisplayObject>(made.get());
        addChildAt(made, index);
        if (_frame != frame || _timeline != timeline)
            return; // a listener of the new child moved this clip on
    }
}

} // namespace platform
