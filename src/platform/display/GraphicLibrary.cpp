#include "platform/display/GraphicLibrary.h"

#include "platform/core/FatalError.h"
#include "platform/core/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageFile.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace platform {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

[[noreturn]] void fail(std::string_view file, std::string_view what)
{
    throw FatalError(std::string(file) + ": " + std::string(what));
}

json readJson(const fs::path& appDir, const std::string& file)
{
    std::ifstream in(appDir / file, std::ios::binary);
    if (!in)
        fail(file, "missing or unreadable");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        fail(file, std::string("damaged: ") + e.what());
    }
}

uint32_t parseColor(const json& v)
{
    if (v.is_number_unsigned())
        return v.get<uint32_t>() & 0xFFFFFF;
    auto s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#')
        throw std::invalid_argument("colour '" + s + "' is not #rrggbb");
    return uint32_t(std::stoul(s.substr(1), nullptr, 16));
}

Matrix parseMatrix(const json& node)
{
    auto it = node.find("matrix");
    if (it == node.end() || it->is_null())
        return {};
    const json& m = *it;
    if (!m.is_array() || m.size() != 6)
        throw std::invalid_argument("matrix is not six numbers");
    return {m[0].get<double>(), m[1].get<double>(), m[2].get<double>(),
            m[3].get<double>(), m[4].get<double>(), m[5].get<double>()};
}

Rectangle parseRect(const json& r)
{
    if (!r.is_array() || r.size() != 4)
        throw std::invalid_argument("rect is not four numbers");
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

TextFieldAutoSize parseAutoSize(const json& t, TextAlign align)
{
    auto it = t.find("autoSize");
    if (it == t.end() || it->is_null())
        return TextFieldAutoSize::None;
    if (it->is_boolean()) {
        if (!it->get<bool>())
            return TextFieldAutoSize::None;
        return align == TextAlign::Center  ? TextFieldAutoSize::Center
               : align == TextAlign::Right ? TextFieldAutoSize::Right
                                           : TextFieldAutoSize::Left;
    }
    static const std::map<std::string, TextFieldAutoSize, std::less<>> names{{"none", TextFieldAutoSize::None},
                                                                             {"left", TextFieldAutoSize::Left},
                                                                             {"center", TextFieldAutoSize::Center},
                                                                             {"right", TextFieldAutoSize::Right}};
    auto found = names.find(it->get<std::string>());
    if (found == names.end())
        throw std::invalid_argument("autoSize '" + it->get<std::string>() + "' is unknown");
    return found->second;
}

TextAlign parseAlign(const json& t)
{
    std::string a = t.value("align", std::string("left"));
    if (a == "left")
        return TextAlign::Left;
    if (a == "center")
        return TextAlign::Center;
    if (a == "right")
        return TextAlign::Right;
    throw std::invalid_argument("align '" + a + "' is unknown");
}

template <class T> std::optional<T> optionalField(const json& o, const char* key)
{
    auto it = o.find(key);
    if (it == o.end() || it->is_null())
        return std::nullopt;
    return it->get<T>();
}

Ref<TextField> makeTextField(const json& t)
{
    auto field = make<TextField>();
    TextAlign align = parseAlign(t);
    TextFormat format;
    format.font = t.value("font", std::string());
    format.size = optionalField<double>(t, "size");
    if (auto it = t.find("color"); it != t.end() && !it->is_null())
        format.color = parseColor(*it);
    format.bold = optionalField<bool>(t, "bold");
    format.italic = optionalField<bool>(t, "italic");
    format.align = align;
    format.leading = optionalField<double>(t, "leading");
    format.letterSpacing = optionalField<double>(t, "letterSpacing");
    field->setDefaultTextFormat(format);
    field->setMultiline(t.value("multiline", false));
    field->setWordWrap(t.value("wrap", false));
    field->setEmbedFonts(true);
    if (t.value("input", false))
        field->setType(TextFieldType::Input);
    else
        field->setSelectable(false);
    if (auto w = optionalField<double>(t, "width"))
        field->setWidth(*w);
    if (auto h = optionalField<double>(t, "height"))
        field->setHeight(*h);
    field->setText(t.value("content", std::string()));
    // Sized from the left first, so that the box takes the text's size where the art put it;
    // later texts grow it the way the art aligns it.
    TextFieldAutoSize autoSize = parseAutoSize(t, align);
    if (autoSize != TextFieldAutoSize::None)
        field->setAutoSize(TextFieldAutoSize::Left);
    field->setAutoSize(autoSize);
    return field;
}

} // namespace

struct GraphicLibrary::State : std::enable_shared_from_this<GraphicLibrary::State> {
    fs::path appDir;
    /// Class name to the tree file that holds it.
    std::map<std::string, std::string, std::less<>> classFiles;
    std::map<std::string, json, std::less<>> trees;
    std::map<const json*, std::shared_ptr<const Timeline>> timelines;
    /// Pictures by path. Those still shown are found again, and the latest few stay a while
    /// longer, so that a popup opened again soon is not decoded afresh; keeping every picture
    /// ever shown would hold every room of the game in memory.
    std::map<std::string, Weak<BitmapData>, std::less<>> pictures;
    std::deque<Ref<BitmapData>> recent;
    std::size_t recentBytes = 0;
    /// Pictures decoded ahead, until an instance takes them; and those on their way.
    std::map<std::string, Ref<BitmapData>, std::less<>> ahead;
    std::set<std::string, std::less<>> coming;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers;

    ~State()
    {
        for (Worker& w : workers)
            w.thread.join();
    }

    /// Every picture that instances of the symbol show, its parts' included.
    void collectPictures(const json& node, std::set<std::string>& into) const
    {
        if (node.is_object()) {
            if (auto image = node.find("image"); image != node.end() && image->is_string())
                into.insert(image->get<std::string>());
            for (const auto& [key, value] : node.items())
                collectPictures(value, into);
        } else if (node.is_array()) {
            for (const json& value : node)
                collectPictures(value, into);
        }
    }

    void remember(const std::string& path, const Ref<BitmapData>& made)
    {
        pictures.insert_or_assign(path, Weak<BitmapData>(made));
        recent.push_back(made);
        recentBytes += made->byteSize();
        while (recentBytes > RECENT_BYTES && recent.size() > 1) {
            recentBytes -= recent.front()->byteSize();
            recent.pop_front();
        }
    }
    static constexpr std::size_t RECENT_BYTES = std::size_t(24) << 20;

    /// Runs a step of building, naming the tree file in any error it raises.
    template <class F> static auto guarded(const std::string& file, F&& step)
    {
        try {
            return step();
        } catch (const json::exception& e) {
            fail(file, e.what());
        } catch (const std::invalid_argument& e) {
            fail(file, e.what());
        }
    }

    const std::string& fileOf(std::string_view className) const
    {
        auto f = classFiles.find(className);
        if (f == classFiles.end())
            throw std::invalid_argument("no graphics class named '" + std::string(className) + "'");
        return f->second;
    }

    const json& symbolOf(std::string_view className)
    {
        const std::string& file = fileOf(className);
        const json& tree = treeOf(file);
        auto classes = tree.find("classes");
        if (classes == tree.end() || !classes->is_object() || !classes->contains(className))
            fail(file, "has no class " + std::string(className));
        return (*classes)[std::string(className)];
    }

    const json& treeOf(const std::string& file)
    {
        auto it = trees.find(file);
        if (it != trees.end())
            return it->second;
        json tree = readJson(appDir, file);
        if (!tree.is_object() || tree.value("version", 0) != 1)
            fail(file, "is not a version 1 graphics tree");
        return trees.emplace(file, std::move(tree)).first->second;
    }

    Ref<DisplayObject> create(std::string_view className)
    {
        const std::string& file = fileOf(className);
        const json& symbol = symbolOf(className);
        return guarded(file, [&] { return build(symbol, file); });
    }

    Ref<BitmapData> picture(const std::string& path)
    {
        if (auto it = pictures.find(path); it != pictures.end())
            if (BitmapData* shown = it->second.get())
                return Ref<BitmapData>(*shown);
        if (auto it = ahead.find(path); it != ahead.end()) {
            Ref<BitmapData> ready = it->second;
            ahead.erase(it);
            remember(path, ready);
            return ready;
        }
        Ref<BitmapData> made = [&] {
            try {
                return loadImageFile(appDir / path);
            } catch (const std::runtime_error& e) {
                // A graphic without one of its pictures cannot be drawn as its screen needs it.
                throw FatalError(e.what());
            }
        }();
        remember(path, made);
        return made;
    }

    static bool isClip(const json& symbol) { return symbol.value("clip", false) || symbol.at("frames").size() > 1; }

    /// An instance of a symbol: a clip on its timeline, or a sprite holding its one frame.
    Ref<DisplayObject> build(const json& symbol, const std::string& file)
    {
        if (isClip(symbol))
            return make<MovieClip>(timelineOf(symbol, file));
        auto sprite = make<Sprite>();
        const json& frames = symbol.at("frames");
        if (!frames.empty())
            for (const json& node : frames[0].at("children")) {
                TimelineChild c = child(node, file);
                Ref<DisplayObject> made = c.create();
                if (!c.name.empty())
                    made->setName(c.name);
                made->setMatrix(c.matrix);
                made->setAlpha(c.alpha);
                made->setVisible(c.visible);
                sprite->addChild(made);
            }
        return sprite;
    }

    std::shared_ptr<const Timeline> timelineOf(const json& symbol, const std::string& file)
    {
        auto it = timelines.find(&symbol);
        if (it != timelines.end())
            return it->second;
        auto timeline = std::make_shared<Timeline>();
        for (const json& frame : symbol.at("frames")) {
            TimelineFrame f;
            if (auto label = frame.find("label"); label != frame.end() && !label->is_null())
                f.label = label->get<std::string>();
            for (const json& node : frame.at("children"))
                f.children.push_back(child(node, file));
            timeline->frames.push_back(std::move(f));
        }
        return timelines.emplace(&symbol, std::move(timeline)).first->second;
    }

    using Maker = Ref<DisplayObject> (State::*)(const json&, const std::string&);

    /// How a node shows in its parent: its placement and how to make it.
    TimelineChild child(const json& node, const std::string& file)
    {
        TimelineChild c;
        c.id = node.at("id").get<int>();
        if (auto name = node.find("name"); name != node.end() && !name->is_null())
            c.name = name->get<std::string>();
        c.matrix = parseMatrix(node);
        c.alpha = node.value("alpha", 1.0);
        c.visible = node.value("visible", true);
        std::string type = node.at("type").get<std::string>();
        static const std::map<std::string, Maker, std::less<>> makers{{"image", &State::makeImage},
                                                                      {"part", &State::makePart},
                                                                      {"text", &State::makeText},
                                                                      {"rect", &State::makeRect},
                                                                      {"button", &State::makeButton}};
        auto how = makers.find(type);
        if (how == makers.end())
            throw std::invalid_argument("node " + std::to_string(c.id) + " has the unknown type '" + type + "'");
        if (type == "image") {
            // The picture has twice the node's units; the bitmap is scaled to the rectangle it fills.
            Ref<BitmapData> p = picture(node.at("image").get<std::string>());
            Rectangle r = parseRect(node.at("rect"));
            c.matrix = c.matrix * Matrix::translation(r.x, r.y) *
                       Matrix::scaling(r.width / p->width(), r.height / p->height());
        }
        c.create = [self = weak_from_this(), &node, &file, maker = how->second]() -> Ref<DisplayObject> {
            auto state = self.lock();
            if (!state)
                throw std::logic_error(file + ": the graphics library is gone");
            return guarded(file, [&] { return ((*state).*maker)(node, file); });
        };
        return c;
    }

    Ref<DisplayObject> makeImage(const json& node, const std::string&)
    {
        return make<Bitmap>(RefPtr<BitmapData>(picture(node.at("image").get<std::string>())), true);
    }

    Ref<DisplayObject> makePart(const json& node, const std::string& file) { return build(node.at("symbol"), file); }

    Ref<DisplayObject> makeText(const json& node, const std::string&) { return makeTextField(node.at("text")); }

    Ref<DisplayObject> makeRect(const json& node, const std::string&)
    {
        auto shape = make<Shape>();
        Rectangle r = parseRect(node.at("rect"));
        shape->graphics().beginFill(parseColor(node.value("fill", json("#000000"))), node.value("fillAlpha", 1.0));
        shape->graphics().drawRect(r.x, r.y, r.width, r.height);
        shape->graphics().endFill();
        return shape;
    }

    Ref<DisplayObject> makeButton(const json& node, const std::string& file)
    {
        const json& states = node.at("states");
        auto state = [&](const char* key) -> RefPtr<DisplayObject> {
            auto it = states.find(key);
            if (it == states.end() || it->is_null())
                return nullptr;
            return RefPtr<DisplayObject>(build(*it, file));
        };
        return make<SimpleButton>(state("up"), state("over"), state("down"), state("hit"));
    }
};

GraphicLibrary::GraphicLibrary(const fs::path& appDir, ClassRegistry& registry) : _state(std::make_shared<State>())
{
    _state->appDir = appDir;
    const std::string indexFile = "graphics/index.json";
    json index = readJson(appDir, indexFile);
    if (!index.is_object())
        fail(indexFile, "is not an object of class names and files");
    std::map<std::string, bool> clips;
    for (const auto& [name, entry] : index.items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() || !entry.contains("clip") ||
            !entry["clip"].is_boolean())
            fail(indexFile, "the entry of " + name + " is not {\"file\": path, \"clip\": true or false}");
        _state->classFiles.emplace(name, entry["file"].get<std::string>());
        clips[name] = entry["clip"].get<bool>();
    }
    for (const Class* c :
         {&DisplayObject::staticClass(), &Sprite::staticClass(), &MovieClip::staticClass(), &Shape::staticClass(),
          &Bitmap::staticClass(), &TextField::staticClass(), &SimpleButton::staticClass(), &Stage::staticClass()})
        registry.addStatic(*c);
    // The index says which classes have frames; trees are read at a class's first instance.
    for (const auto& [name, clip] : clips) {
        std::weak_ptr<State> weak = _state;
        registry.add(name, clip ? &MovieClip::staticClass() : &Sprite::staticClass(),
                     [weak, className = name, clip = clip](const Class& self, const Value*) -> RefPtr<Object> {
                         auto state = weak.lock();
                         if (!state)
                             throw std::logic_error("the graphics library of " + className + " is gone");
                         Ref<DisplayObject> made = state->create(className);
                         if (clip != (dynamic_cast<MovieClip*>(made.operator->()) != nullptr))
                             fail(state->classFiles.find(className)->second,
                                  className + " does not have the kind its index entry gives");
                         made->setObjectClass(self);
                         return RefPtr<Object>(made.operator->());
                     });
    }
}

GraphicLibrary::~GraphicLibrary() = default;

std::vector<std::string> GraphicLibrary::classNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, file] : _state->classFiles)
        names.push_back(name);
    return names;
}

bool GraphicLibrary::has(std::string_view className) const { return _state->classFiles.count(className) > 0; }

Ref<DisplayObject> GraphicLibrary::create(std::string_view className) const { return _state->create(className); }

void GraphicLibrary::prefetch(const std::vector<std::string>& classNames, Loop& loop)
{
    State& s = *_state;
    std::erase_if(s.workers, [](State::Worker& w) {
        if (!*w.done)
            return false;
        w.thread.join();
        return true;
    });
    std::set<std::string> wanted;
    for (const std::string& name : classNames)
        if (has(name))
            s.collectPictures(s.symbolOf(name), wanted);
    // What the last call fetched for screens that never came is let go.
    std::erase_if(s.ahead, [&](const auto& entry) { return !wanted.contains(entry.first); });
    std::vector<std::string> paths;
    for (const std::string& path : wanted) {
        auto shown = s.pictures.find(path);
        if ((shown == s.pictures.end() || !shown->second.alive()) && !s.ahead.contains(path) &&
            !s.coming.contains(path))
            paths.push_back(path);
    }
    if (paths.empty())
        return;
    s.coming.insert(paths.begin(), paths.end());
    Loop::TimerId slot = loop.expectFromWorker(nullptr);
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<State> weak = _state;
    s.workers.push_back({std::thread([&loop, slot, done, weak, dir = s.appDir, paths] {
                             std::vector<std::pair<std::string, RefPtr<BitmapData>>> decoded;
                             for (const std::string& path : paths) {
                                 try {
                                     decoded.emplace_back(path, loadImageFile(dir / path));
                                 } catch (const std::exception&) {
                                     decoded.emplace_back(path, nullptr); // its instance reports it
                                 }
                             }
                             loop.deliverFromWorker(slot, [weak, decoded = std::move(decoded)] {
                                 auto state = weak.lock();
                                 if (!state)
                                     return;
                                 for (const auto& [path, picture] : decoded) {
                                     state->coming.erase(path);
                                     auto shown = state->pictures.find(path);
                                     if (picture && (shown == state->pictures.end() || !shown->second.alive()))
                                         state->ahead.insert_or_assign(path, Ref<BitmapData>(*picture));
                                 }
                             });
                             *done = true;
                         }),
                         done});
}

} // namespace platform
