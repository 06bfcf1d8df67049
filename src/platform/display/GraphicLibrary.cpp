/*
 * Turns JSON descriptions of graphics into display objects. The constructor reads an index of
 * class names and registers a factory for each name; a class's tree file is parsed when first
 * needed and then kept. An instance is built by walking the symbol's nodes: clips share a cached
 * timeline, while other symbols become a sprite filled at once. Pictures are looked up among those
 * still alive, then among those decoded ahead by prefetch(), and only then decoded on the spot.
 * Everything shared sits in State, which factories and timeline children reach through weak
 * pointers.
 */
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

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstdio>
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

// Both failures, a file that does not open and text that does not parse, end in fail() and so
// carry the file's name.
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
    // A number keeps its low 24 bits, so 0xFF112233 gives 0x112233. Other values must be a string
    // such as "#ff8000"; a different JSON type makes get() throw, which guarded() reports with the
    // file name.
    if (v.is_number_unsigned())
        return v.get<uint32_t>() & 0xFFFFFF;
    auto s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#')
        throw std::invalid_argument("colour '" + s + "' is not #rrggbb");
    return uint32_t(std::stoul(s.substr(1), nullptr, 16));
}

Matrix parseMatrix(const json& node)
{
    // An absent or null matrix gives a default Matrix. Anything else must be an array of exactly
    // six, passed on in file order.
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

// Accepts a boolean or a name. False, null and a missing key mean None; true follows the text's
// alignment, so true with "right" gives Right. A name overrides the alignment.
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

// A missing key and an explicit null both count as "not given". A value of the wrong type still
// throws from get().
template <class T> std::optional<T> optionalField(const json& o, const char* key)
{
    auto it = o.find(key);
    if (it == o.end() || it->is_null())
        return std::nullopt;
    return it->get<T>();
}

// Applies the settings in a deliberate order: format, line mode and box size come before the
// content, and automatic sizing comes last because it measures the text already in place.
Ref<TextField> makeTextField(const json& t)
{
    auto field = make<TextField>();
    TextAlign align = parseAlign(t);
    TextFormat format;
    format.font = t.value("font", std::string());
    // Optional values stay unset in the format when the tree leaves them out, rather than being
    // given a number here.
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

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Reads the rows of a 32-bit surface as premultiplied ARGB.
class SurfaceRows {
public:
    // Keeps references only, so the surface must outlive this object. Its pixels must be four
    // bytes each with eight bits per channel, which loadLeaf ensures by converting other formats
    // first.
    explicit SurfaceRows(const SDL_Surface& s) : _s(s), _f(*s.format) {}

    void read(int y, uint32_t* into) const
    {
        // The pitch counts bytes and may be larger than four times the width, so the row is found
        // with byte arithmetic before the cast to pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_s.pixels) + std::ptrdiff_t(y) * _s.pitch);
        for (int x = 0; x < _s.w; ++x) {
            uint32_t v = row[x];
            // Without an alpha mask the pixel counts as opaque. Otherwise the channels are moved
            // into ARGB order: 0x80FF0000 in an ABGR surface, which is blue at half alpha, becomes
            // 0x800000FF before premultiplying.
            uint32_t a = _f.Amask ? (v & _f.Amask) >> _f.Ashift : 0xFF;
            into[x] = premultiply(a << 24 | ((v & _f.Rmask) >> _f.Rshift) << 16 | ((v & _f.Gmask) >> _f.Gshift) << 8 |
                                  (v & _f.Bmask) >> _f.Bshift);
        }
    }

private:
    const SDL_Surface& _s;
    const SDL_PixelFormat& _f;
};

/// The mean of premultiplied pixels, channel by channel, rounded.
uint32_t mean(const uint32_t* p, int n)
{
    // Alpha and green, red and blue side by side: four values of 255 fit the 16 bits of each.
    uint32_t ag = 0, rb = 0;
    for (int i = 0; i < n; ++i) {
        // Shifting by 8 first brings alpha to bits 16 to 23 and green to bits 0 to 7, so one
        // addition sums both. Four pixels reach at most 1020 per lane, so nothing carries into the
        // neighbour.
        ag += p[i] >> 8 & 0x00FF00FF;
        rb += p[i] & 0x00FF00FF;
    }
    const auto n32 = uint32_t(n);
    // Adding half of n before dividing rounds to nearest: values 1 and 2 sum to 3, and (3 + 1) / 2
    // gives 2. n must be at least 1.
    auto lane = [n32](uint32_t sum) { return (sum + n32 / 2) / n32; };
    return lane(ag >> 16) << 24 | lane(rb >> 16) << 16 | lane(ag & 0xFFFF) << 8 | lane(rb & 0xFFFF);
}

/// Averages each 2 x 2 block of rows `top` and `bottom` (null for an odd last row) into `out`.
void halveRows(const uint32_t* top, const uint32_t* bottom, int width, uint32_t* out)
{
    // Writes half the width, rounded up. For a width of 5, x runs from 0 to 2, and the last block
    // has only column 4, so it averages one or two pixels instead of reading past the row.
    for (int x = 0; 2 * x < width; ++x) {
        const bool wide = 2 * x + 1 < width;
        std::array<uint32_t, 4> block{top[2 * x], 0, 0, 0};
        // n counts the pixels really present, so missing neighbours do not darken the edge as
        // zeros would.
        int n = 1;
        if (wide)
            block[std::size_t(n++)] = top[2 * x + 1];
        if (bottom) {
            block[std::size_t(n++)] = bottom[2 * x];
            if (wide)
                block[std::size_t(n++)] = bottom[2 * x + 1];
        }
        out[x] = mean(block.data(), n);
    }
}

/// libpng would print its complaints; the reason goes into the error the caller traces instead.
[[noreturn]] void pngError(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng does not allow an error handler to return. This jumps to the setjmp in loadPngLeaf,
    // which throws with the message stored above.
    png_longjmp(png, 1);
}

// Warnings are dropped, as decoding goes on after them.
void pngWarning(png_structp, png_const_charp) {}

/// A PNG read a row at a time, so that only the kept pixels are ever held whole; null for an
/// interlaced one, whose rows come in several passes.
RefPtr<BitmapData> loadPngLeaf(const fs::path& path, int shrink)
{
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        throw std::runtime_error(path.string() + ": cannot read the picture");
    // libpng gets this string's address as its error pointer, and pngError writes the message into
    // it. It must therefore live as long as the read struct.
    std::string reason = "damaged PNG";
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    struct Done {
        png_structp* png;
        png_infop* info;
        // Runs on every way out, including the early null return and each throw, and frees
        // whichever of the two structs were made.
        ~Done() { png_destroy_read_struct(png, info, nullptr); }
    } done{&png, &info};
    if (!info)
        throw std::runtime_error(path.string() + ": cannot read the picture: out of memory");
    // Everything the rows need is made before the decoder may jump back here.
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> rows, pixels;
    // The first pass returns 0 and goes on. A decoder error comes back here with a nonzero value
    // and becomes an ordinary exception, so the destructors above still run.
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error(path.string() + ": cannot read the picture: " + reason);
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return nullptr;
    const int type = png_get_color_type(png, info);
    // Taken from the file's own header before the transforms below. A palette or single-colour
    // transparency sits in the tRNS chunk and not in the colour type, so both are checked.
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // These transforms bring every PNG kind to four bytes per pixel in the order R, G, B, A:
    // palettes and low bit depths are expanded, 16-bit samples cut to 8, grey spread to three
    // channels and a missing alpha filled with 0xFF. The buffer size and the byte order read below
    // depend on this.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    // Rounds up so that an odd last column or row keeps a pixel: 5 baked pixels at shrink 2 give
    // (5 + 1) / 2 = 3.
    const int w = (width + shrink - 1) / shrink, h = (height + shrink - 1) / shrink;
    bytes.resize(std::size_t(width) * 4);
    // Only `shrink` source rows are held at a time: one when copying, two when averaging pairs.
    rows.resize(std::size_t(width) * std::size_t(shrink));
    pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < height; ++y) {
        png_read_row(png, bytes.data(), nullptr);
        // At shrink 2, even rows go to the first half of the buffer and odd rows to the second, so
        // halveRows finds the top row at the start and the bottom one in `row`.
        uint32_t* row = rows.data() + std::size_t(y % shrink) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = bytes.data() + std::size_t(x) * 4;
            row[x] = premultiply(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
        uint32_t* out = pixels.data() + std::size_t(y / shrink) * std::size_t(w);
        if (shrink == 1)
            std::copy(row, row + width, out);
        else if (y % 2 == 1 || y == height - 1)
            halveRows(rows.data(), y % 2 == 1 ? row : nullptr, width, out);
    }
    auto picture = make<BitmapData>(w, h, std::move(pixels), alpha);
    picture->source = path.filename().string();
    return RefPtr<BitmapData>(picture);
}

/// A leaf with each 2 x 2 block of its baked pixels averaged into one when `shrink` is 2. Read
/// straight from the decoder, so that a full-screen leaf is never held twice over.
Ref<BitmapData> loadLeaf(const fs::path& path, int shrink)
{
    // An interlaced PNG gives null here and falls through to SDL_image below, as do the other file
    // types. A damaged PNG throws and is not tried again.
    if (path.extension() == ".png")
        if (RefPtr<BitmapData> read = loadPngLeaf(path, shrink))
            return *read;
    SurfacePtr loaded(IMG_Load(path.string().c_str()), SDL_FreeSurface);
    if (!loaded)
        throw std::runtime_error(path.string() + ": cannot read the picture: " + IMG_GetError());
    // Asked before any conversion, because the converted format has an alpha channel even when the
    // picture had none.
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->Amask != 0;
    const SDL_PixelFormat& f = *loaded->format;
    // A nonzero loss means a channel of fewer than eight bits, which SurfaceRows cannot read. The
    // alpha loss counts only if there is an alpha mask, so opaque 32-bit surfaces are read without
    // a converted copy.
    if (f.BytesPerPixel != 4 || f.Rloss || f.Gloss || f.Bloss || (f.Amask && f.Aloss)) {
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!loaded)
            throw std::runtime_error(path.string() + ": cannot convert the picture: " + SDL_GetError());
    }
    // Taken only now, since a conversion has replaced the surface and freed the first one.
    const SDL_Surface& s = *loaded;
    const SurfaceRows rows(s);
    const int w = (s.w + shrink - 1) / shrink, h = (s.h + shrink - 1) / shrink;
    std::vector<uint32_t> pixels(std::size_t(w) * std::size_t(h));
    if (shrink == 1) {
        for (int y = 0; y < h; ++y)
            rows.read(y, pixels.data() + std::size_t(y) * std::size_t(w));
    } else {
        std::vector<uint32_t> top(std::size_t(s.w)), bottom(std::size_t(s.w));
        for (int y = 0; y < h; ++y) {
            rows.read(2 * y, top.data());
            // An odd height leaves the last row without a partner; null then tells halveRows to
            // average the top row alone.
            const bool pair = 2 * y + 1 < s.h;
            if (pair)
                rows.read(2 * y + 1, bottom.data());
            halveRows(top.data(), pair ? bottom.data() : nullptr, s.w, pixels.data() + std::size_t(y) * std::size_t(w));
        }
    }
    auto picture = make<BitmapData>(w, h, std::move(pixels), alpha);
    picture->source = path.filename().string();
    return picture;
}

} // namespace

// Shared data and the building steps behind the library. It is owned by a shared pointer so that
// child() can hand out weak ones: a timeline's children are made long after the call that laid
// them out.
struct GraphicLibrary::State : std::enable_shared_from_this<GraphicLibrary::State> {
    // Folder against which the index, tree and picture paths are resolved.
    fs::path appDir;
    /// Class name to the tree file that holds it.
    std::map<std::string, std::string, std::less<>> classFiles;
    // Parsed trees by file name. Timelines and child closures hold addresses of nodes inside them,
    // so an entry must not be removed or replaced while the state lives.
    std::map<std::string, json, std::less<>> trees;
    // Keyed by the address of the symbol's node, which works because the trees stay in place.
    // Emptied when the picture detail changes, since the children are laid out for one detail.
    std::map<const json*, std::shared_ptr<const Timeline>> timelines;
    /// Pictures by path. Those still shown are found again, and the latest few stay a while
    /// longer, so that a popup opened again soon is not decoded afresh; keeping every picture
    /// ever shown would hold every room of the game in memory.
    std::map<std::pair<std::string, int>, Weak<BitmapData>> pictures;
    // Strong references in order of decoding, oldest first. These keep a picture alive after its
    // last instance has gone.
    std::deque<Ref<BitmapData>> recent;
    std::size_t recentBytes = 0;
    /// Pictures decoded ahead, until an instance takes them; and those on their way.
    std::map<std::string, Ref<BitmapData>, std::less<>> ahead;
    /// Baked pixels to a side of each kept one: 2 where the window shows a unit in one pixel or less.
    int shrink = 1;
    // Paths handed to a worker and not yet delivered, so that a second prefetch does not decode
    // them again.
    std::set<std::string, std::less<>> coming;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers;

    // Waits for decoding still under way, because destroying a thread that has not been joined
    // ends the program.
    ~State()
    {
        for (Worker& w : workers)
            w.thread.join();
    }

    /// Every picture that instances of the symbol show, its parts' included.
    void collectPictures(const json& node, std::set<std::string>& into) const
    {
        // Looks through the whole node, so pictures in later frames, nested parts and button
        // states are found without knowing the node types. The set drops repeats.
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

    void remember(const std::string& path, int detail, const Ref<BitmapData>& made)
    {
        // Replaces an expired entry for the same path and detail, where a plain insert would keep
        // the dead one.
        pictures.insert_or_assign({path, detail}, Weak<BitmapData>(made));
        recent.push_back(made);
        recentBytes += made->byteSize();
        // Drops the oldest until the total fits 6 MiB, but always keeps the newest. A 4 MiB
        // picture followed by a 3 MiB one makes 7, so the first goes and 3 remain; a single 8 MiB
        // picture stays.
        while (recentBytes > RECENT_BYTES && recent.size() > 1) {
            recentBytes -= recent.front()->byteSize();
            recent.pop_front();
        }
    }
    static constexpr std::size_t RECENT_BYTES = std::size_t(6) << 20;

    /// Runs a step of building, naming the tree file in any error it raises.
    template <class F> static auto guarded(const std::string& file, F&& step)
    {
        // JSON errors and the parse functions' invalid_argument say what is wrong but not where.
        // Both become a FatalError that starts with the file name.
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
        // The name is checked first because the const operator[] below must not be given a missing
        // key.
        if (classes == tree.end() || !classes->is_object() || !classes->contains(className))
            fail(file, "has no class " + std::string(className));
        return (*classes)[std::string(className)];
    }

    const json& treeOf(const std::string& file)
    {
        auto it = trees.find(file);
        if (it != trees.end())
            return it->second;
        // The tree is stored only after its version is checked, so a rejected file leaves no entry
        // behind.
        json tree = readJson(appDir, file);
        if (!tree.is_object() || tree.value("version", 0) != 1)
            fail(file, "is not a version 1 graphics tree");
        return trees.emplace(file, std::move(tree)).first->second;
    }

    Ref<DisplayObject> create(std::string_view className)
    {
        // An unknown name throws invalid_argument from here, outside guarded(), as there is no
        // tree file to name.
        const std::string& file = fileOf(className);
        const json& symbol = symbolOf(className);
        return guarded(file, [&] { return build(symbol, file); });
    }

    /// The picture at a path, with `detail` baked pixels to a side of each kept one.
    Ref<BitmapData> picture(const std::string& path, int detail)
    {
        // A live picture is shared. An expired entry counts as missing, and remember() later
        // overwrites it.
        if (auto it = pictures.find({path, detail}); it != pictures.end())
            if (BitmapData* shown = it->second.get())
                return Ref<BitmapData>(*shown);
        // Pictures decoded ahead are stored by path alone and are at the current shrink, so they
        // serve only a request for that same detail.
        if (auto it = ahead.find(path); it != ahead.end() && detail == shrink) {
            // The reference is copied out before the erase, which destroys the entry's own.
            Ref<BitmapData> ready = it->second;
            ahead.erase(it);
            remember(path, detail, ready);
            return ready;
        }
        Ref<BitmapData> made = [&] {
            try {
                return loadLeaf(appDir / path, detail);
            } catch (const std::runtime_error& e) {
                // A graphic without one of its pictures cannot be drawn as its screen needs it.
                throw FatalError(e.what());
            }
        }();
        remember(path, detail, made);
        return made;
    }

    // One frame is enough for a clip when the flag is set; without the flag it takes two or more.
    static bool isClip(const json& symbol) { return symbol.value("clip", false) || symbol.at("frames").size() > 1; }

    /// An instance of a symbol: a clip on its timeline, or a sprite holding its one frame.
    Ref<DisplayObject> build(const json& symbol, const std::string& file)
    {
        if (isClip(symbol))
            return make<MovieClip>(timelineOf(symbol, file));
        auto sprite = make<Sprite>();
        const json& frames = symbol.at("frames");
        // A symbol without frames becomes an empty sprite. Otherwise only frame 0 is used, and its
        // children are made at once, in file order.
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

    // Lays out every frame on the first call for a symbol; later instances share the result. Image
    // nodes of all frames fetch their pictures during this step, while parts, texts and buttons
    // are built only when their create function runs.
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
        // Pictures are made by makeImage, at the detail the child was laid out for.
        static const std::map<std::string, Maker, std::less<>> makers{{"image", nullptr},
                                                                      {"part", &State::makePart},
                                                                      {"text", &State::makeText},
                                                                      {"rect", &State::makeRect},
                                                                      {"button", &State::makeButton}};
        // An unknown type is rejected while the timeline is laid out, not when its frame is first
        // shown.
        auto how = makers.find(type);
        if (how == makers.end())
            throw std::invalid_argument("node " + std::to_string(c.id) + " has the unknown type '" + type + "'");
        // Fixed here and captured below, so the picture made later matches the scale worked out
        // now, even if the window size changes in between.
        const int detail = shrink;
        if (type == "image") {
            // The bitmap is scaled to the rectangle it fills, from the pixels it is kept at.
            Ref<BitmapData> p = picture(node.at("image").get<std::string>(), detail);
            Rectangle r = parseRect(node.at("rect"));
            c.matrix = c.matrix * Matrix::translation(r.x, r.y) *
                       Matrix::scaling(r.width / p->width(), r.height / p->height());
        }
        // Captures the state weakly, as a timeline stored in the state would otherwise own its
        // owner. The node and file name are captured by reference and live in the state's maps. A
        // null maker stands for an image, the one type that also needs the detail.
        c.create = [self = weak_from_this(), &node, &file, maker = how->second, detail]() -> Ref<DisplayObject> {
            auto state = self.lock();
            if (!state)
                throw std::logic_error(file + ": the graphics library is gone");
            return guarded(file,
                           [&] { return maker ? ((*state).*maker)(node, file) : state->makeImage(node, detail); });
        };
        return c;
    }

    Ref<DisplayObject> makeImage(const json& node, int detail)
    {
        return make<Bitmap>(RefPtr<BitmapData>(picture(node.at("image").get<std::string>(), detail)), true);
    }

    Ref<DisplayObject> makePart(const json& node, const std::string& file) { return build(node.at("symbol"), file); }

    Ref<DisplayObject> makeText(const json& node, const std::string&) { return makeTextField(node.at("text")); }

    Ref<DisplayObject> makeRect(const json& node, const std::string&)
    {
        auto shape = make<Shape>();
        Rectangle r = parseRect(node.at("rect"));
        // A rectangle without a fill colour is opaque black.
        shape->graphics().beginFill(parseColor(node.value("fill", json("#000000"))), node.value("fillAlpha", 1.0));
        shape->graphics().drawRect(r.x, r.y, r.width, r.height);
        shape->graphics().endFill();
        return shape;
    }

    Ref<DisplayObject> makeButton(const json& node, const std::string& file)
    {
        const json& states = node.at("states");
        // A state that is missing or null is passed to the button as null; the others are built
        // like any symbol.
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
        // The whole index is checked up front, so one malformed entry stops the constructor before
        // any class is registered.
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
        // The factory holds the state weakly, so the registry does not keep the library's trees
        // and pictures alive. Creating an instance after the library has gone throws.
        std::weak_ptr<State> weak = _state;
        registry.add(name, clip ? &MovieClip::staticClass() : &Sprite::staticClass(),
                     [weak, className = name, clip = clip](const Class& self, const Value*) -> RefPtr<Object> {
                         auto state = weak.lock();
                         if (!state)
                             throw std::logic_error("the graphics library of " + className + " is gone");
                         Ref<DisplayObject> made = state->create(className);
                         // The base class was registered from the index without reading the tree.
                         // This check catches an index and tree that disagree, before an object of
                         // the wrong kind gets that class.
                         if (clip != (dynamic_cast<MovieClip*>(made.operator->()) != nullptr))
                             fail(state->classFiles.find(className)->second,
                                  className + " does not have the kind its index entry gives");
                         made->setObjectClass(self);
                         return RefPtr<Object>(made.operator->());
                     });
    }
}

GraphicLibrary::~GraphicLibrary() = default;

// Names come out in sorted order, as the map keeps them.
std::vector<std::string> GraphicLibrary::classNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, file] : _state->classFiles)
        names.push_back(name);
    return names;
}

void GraphicLibrary::setWindowSize(int width, int height)
{
    State& s = *_state;
    // Both sides must fit within the design size for the smaller pictures; one larger side is
    // enough for full detail.
    const int shrink = width <= DESIGN_WIDTH && height <= DESIGN_HEIGHT ? 2 : 1;
    if (shrink == s.shrink)
        return;
    // New instances take the new detail; those shown keep theirs, and clips their pictures' for
    // the parts that their frames bring in.
    s.shrink = shrink;
    // The timelines and the pictures decoded ahead belong to the old detail. The `pictures` map
    // can stay because its keys include the detail, and workers still running are sorted out on
    // delivery.
    s.timelines.clear();
    s.recent.clear();
    s.recentBytes = 0;
    s.ahead.clear();
}

bool GraphicLibrary::has(std::string_view className) const { return _state->classFiles.count(className) > 0; }

Ref<DisplayObject> GraphicLibrary::create(std::string_view className) const { return _state->create(className); }

// Decodes the pictures of the named classes on a worker thread, so that creating them later finds
// the pixels ready. Unknown names are skipped. Trees are still read in this call, and a bad one
// throws from here.
void GraphicLibrary::prefetch(const std::vector<std::string>& classNames, Loop& loop)
{
    State& s = *_state;
    // Joins only threads that have set their flag as their last step, so the join hardly waits.
    // Busy ones are kept for a later call or the destructor.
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
        // Skips whatever is alive at the current detail, already decoded or on its way; the rest
        // goes to a single worker.
        auto shown = s.pictures.find({path, s.shrink});
        if ((shown == s.pictures.end() || !shown->second.alive()) && !s.ahead.contains(path) &&
            !s.coming.contains(path))
            paths.push_back(path);
    }
    if (paths.empty())
        return;
    // Marked before the thread starts, and unmarked on delivery whether or not the decoding
    // worked.
    s.coming.insert(paths.begin(), paths.end());
    Loop::TimerId slot = loop.expectFromWorker(nullptr);
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<State> weak = _state;
    // The thread gets its own copies of the folder, paths and detail. It touches the state only
    // inside the function it hands to the loop.
    s.workers.push_back({std::thread([&loop, slot, done, weak, dir = s.appDir, paths, shrink = s.shrink] {
                             std::vector<std::pair<std::string, RefPtr<BitmapData>>> decoded;
                             for (const std::string& path : paths) {
                                 // An exception leaving a thread would end the program, so a
                                 // failed picture is passed on as null and the others are still
                                 // decoded.
                                 try {
                                     decoded.emplace_back(path, loadLeaf(dir / path, shrink));
                                 } catch (const std::exception&) {
                                     decoded.emplace_back(path, nullptr); // its instance reports it
                                 }
                             }
                             loop.deliverFromWorker(slot, [weak, shrink, decoded = std::move(decoded)] {
                                 auto state = weak.lock();
                                 if (!state)
                                     return;
                                 for (const auto& [path, picture] : decoded) {
                                     // Erased even for a null picture, or this path could never be
                                     // fetched ahead again.
                                     state->coming.erase(path);
                                     auto shown = state->pictures.find({path, shrink});
                                     // Stored only if it is still useful: the detail has not
                                     // changed since the thread started, and no instance has
                                     // loaded the same picture in the meantime.
                                     if (picture && state->shrink == shrink &&
                                         (shown == state->pictures.end() || !shown->second.alive()))
                                         state->ahead.insert_or_assign(path, Ref<BitmapData>(*picture));
                                 }
                             });
                             *done = true;
                         }),
                         done});
}

} // namespace platform
