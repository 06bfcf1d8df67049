// The trees that the bake builds, checked through the tree file and the pictures it writes.

#include "BakeRun.h"
#include "PngFile.h"

#include <cstdio>
#include <jpeglib.h>

using nlohmann::json;

namespace {

// Bakes small inline drawings and compares the tree and the picture files with numbers worked out
// by hand. A test makes its own BakeRun, writes its SVG, bakes it through svg(), and then reads
// the returned tree or the files under out(), where a node's "image" is a path relative to that
// folder. The JSON helpers go through at(), so a missing key throws and ends the test instead of
// giving a default. What children() returns refers into the tree, so the json value has to outlive
// it.
const json& children(const json& symbol, size_t frame = 0) { return symbol.at("frames").at(frame).at("children"); }

std::vector<double> matrix(const json& node) { return node.at("matrix").get<std::vector<double>>(); }

std::vector<double> rect(const json& node) { return node.at("rect").get<std::vector<double>>(); }

// Reads the header alone, which is enough for the size. A file that cannot be opened gives {0, 0},
// so the comparison with an expected size fails instead of the test crashing.
std::pair<int, int> jpegSize(const std::filesystem::path& file)
{
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return {0, 0};
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The error manager has to be set before jpeg_create_decompress, which already reports through
    // it.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_stdio_src(&jpeg, in);
    jpeg_read_header(&jpeg, TRUE);
    std::pair<int, int> size{int(jpeg.image_width), int(jpeg.image_height)};
    jpeg_destroy_decompress(&jpeg);
    std::fclose(in);
    return size;
}

// Puts the different kinds of marked element into one class and follows each into the tree. The
// unnamed background comes first and the five named elements keep document order, which the
// indexes top[1] to top[5] below depend on.
TEST(TreeTest, ClassHoldsFramesNamesTextHitButtonAndTween)
{
    BakeRun run;
    run.write("Box.svg", drawing(R"~(<g id="Box_GD">
  <rect width="400" height="300" fill="#204060"/>
  <g data-name="door" transform="translate(100 50)" opacity="0.5">
    <rect width="80" height="120" fill="#806040"/>
    <g data-frame="1" data-label="shut"><rect x="10" y="10" width="20" height="20" fill="#ff0000"/></g>
    <g data-frame="2" data-label="open" display="none" transform="translate(5 0)"><rect data-name="gap" width="10" height="10" display="none"/></g>
  </g>
  <text data-name="scoretxt" data-text="" data-width="120" x="300" y="40" text-anchor="end" font-size="24" font-weight="700" fill="#ffcc00">12</text>
  <rect data-hit="" data-name="zone" x="0" y="200" width="100" height="100" fill="#ffffff"/>
  <g data-name="okbtn" data-button="" transform="translate(300 200)">
    <g data-state="up"><rect width="60" height="40" fill="#00aa00"/></g>
    <g data-state="down" display="none"><rect width="60" height="40" fill="#006600"/></g>
  </g>
  <g data-name="spinner" transform="translate(50 250)">
    <animateTransform attributeName="transform" type="translate" from="0 0" to="30 -12" data-frames="4" additive="sum" data-ease="in"/>
    <circle r="10" fill="#ffffff"/>
  </g>
</g>)~"));
    json tree = run.svg("Box.svg");
    const json& box = tree.at("classes").at("Box_GD");
    // A class with no frames and no tween leaves the key out, so readers ask for it with a default
    // of false.
    EXPECT_FALSE(box.contains("clip"));
    // The background alone spans 400 by 300, and everything else, the spinner's whole path
    // included, lies inside it.
    EXPECT_EQ(box.at("bounds"), json::parse("[0, 0, 400, 300]"));
    const json& top = children(box);
    // ASSERT stops the test here on a wrong count, because operator[] on a const array does not
    // check the indexes used below.
    ASSERT_EQ(top.size(), 6u);
    std::vector<std::string> kinds, names;
    for (const json& n : top) {
        kinds.push_back(n.at("type"));
        // An unnamed node has no "name" key, and stands as "" in the list.
        names.push_back(n.value("name", ""));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"image", "part", "text", "rect", "button", "part"}));
    EXPECT_EQ(names, (std::vector<std::string>{"", "door", "scoretxt", "zone", "okbtn", "spinner"}));

    const json& door = top[1];
    // The order is a, b, c, d, tx, ty, so translate(100 50) is an identity followed by 100 and 50.
    EXPECT_EQ(matrix(door), (std::vector<double>{1, 0, 0, 1, 100, 50}));
    EXPECT_DOUBLE_EQ(door.at("alpha").get<double>(), 0.5);
    EXPECT_TRUE(door.at("visible").get<bool>());
    const json& doorSymbol = door.at("symbol");
    EXPECT_TRUE(doorSymbol.value("clip", false));
    ASSERT_EQ(doorSymbol.at("frames").size(), 2u);
    EXPECT_EQ(doorSymbol.at("frames")[0].at("label"), "shut");
    EXPECT_EQ(doorSymbol.at("frames")[1].at("label"), "open");
    const json& shut = children(doorSymbol, 0);
    const json& open = children(doorSymbol, 1);
    // Two children on each frame: the panel that stands outside the frames, then what that frame
    // holds itself.
    ASSERT_EQ(shut.size(), 2u);
    ASSERT_EQ(open.size(), 2u);
    // The panel outside the frames is one object on both frames; what the frames hold is not.
    EXPECT_EQ(shut[0].at("id"), open[0].at("id"));
    EXPECT_EQ(shut[0].at("image"), open[0].at("image"));
    // The rect is in the door's own units: x stays 10 and is not moved to 110 by the door's
    // translate.
    EXPECT_EQ(rect(shut[1]), (std::vector<double>{10, 10, 20, 20}));
    EXPECT_NE(shut[1].at("id"), open[1].at("id"));
    EXPECT_EQ(open[1].at("name"), "gap");
    // A frame has no node of its own, so its translate(5 0) has to show in the matrix of the part
    // it holds.
    EXPECT_EQ(matrix(open[1]), (std::vector<double>{1, 0, 0, 1, 5, 0}));
    // Hidden in the drawing, yet drawn: code shows it.
    EXPECT_FALSE(open[1].at("visible").get<bool>());
    EXPECT_EQ(children(open[1].at("symbol")).at(0).at("type"), "image");

    const json& text = top[2].at("text");
    EXPECT_EQ(text.at("content"), "12");
    // The text element names no family itself, so this one is inherited from the markup around it.
    EXPECT_EQ(text.at("font"), "Quicksand");
    EXPECT_TRUE(text.at("bold").get<bool>());
    EXPECT_EQ(text.at("size"), 24);
    EXPECT_EQ(text.at("color"), "#ffcc00");
    EXPECT_EQ(text.at("align"), "right");
    EXPECT_EQ(text.at("width"), 120);
    // The data-width of 120 fixes the field's width, so it does not fit itself to its content.
    EXPECT_FALSE(text.at("autoSize").get<bool>());
    // Anchored at its end on x = 300, its first baseline on y = 40, a face's ascent below the top.
    std::vector<double> placed = matrix(top[2]);
    // The matrix places the left edge of the box: the end anchor at 300 less the width of 120
    // gives 180.
    EXPECT_DOUBLE_EQ(placed[4], 180);
    // The ascent depends on the face, so only a range is tested: between 0.5 and 1.25 times the
    // size of 24, which puts the top between 10 and 28.
    EXPECT_GE(placed[5], 40 - 1.25 * 24);
    EXPECT_LE(placed[5], 40 - 0.5 * 24);

    EXPECT_EQ(rect(top[3]), (std::vector<double>{0, 200, 100, 100}));
    // The zone is filled white in the drawing, yet the tree makes it fully transparent: it takes
    // hits and shows nothing.
    EXPECT_EQ(top[3].at("fillAlpha"), 0);

    const json& states = top[4].at("states");
    EXPECT_EQ(matrix(top[4]), (std::vector<double>{1, 0, 0, 1, 300, 200}));
    std::string up = children(states.at("up"))[0].at("image");
    // Only "up" and "down" are drawn. The two other states fall back to the picture of "up", so
    // the same path is expected.
    EXPECT_EQ(children(states.at("over"))[0].at("image"), up);
    EXPECT_EQ(children(states.at("hit"))[0].at("image"), up);
    EXPECT_NE(children(states.at("down"))[0].at("image"), up);

    const json& spinner = top[5].at("symbol");
    EXPECT_TRUE(spinner.value("clip", false));
    ASSERT_EQ(spinner.at("frames").size(), 4u);
    // Easing in squares the time. Four frames put the time at 0, 1/3, 2/3 and 1, so the third
    // frame has covered 4/9 of the way: 13.33 across and -5.33 down.
    const double eased[] = {0, 1.0 / 9, 4.0 / 9, 1};
    for (size_t f = 0; f < 4; ++f) {
        const json& ball = children(spinner, f).at(0);
        // One id on all four frames means that the tween moves a single object and does not
        // replace it on each frame.
        EXPECT_EQ(ball.at("id"), children(spinner, 0).at(0).at("id"));
        // The ball's matrix holds the tween's offset alone. The spinner's own translate(50 250) is
        // not mixed in, or the first frame would not be at 0.
        EXPECT_NEAR(matrix(ball)[4], 30 * eased[f], 1e-3) << "frame " << f + 1;
        EXPECT_NEAR(matrix(ball)[5], -12 * eased[f], 1e-3) << "frame " << f + 1;
    }
}

// Pictures have two pixels for each unit, while the rect in the tree stays in units: 50 by 30
// units make a picture of 100 by 60.
TEST(TreeTest, LeavesDrawAtTwiceDesignSizeInTheirPartsUnits)
{
    BakeRun run;
    run.write("Parts.svg", drawing(R"~(<g id="Parts_GD">
  <g data-name="moved" transform="translate(200 100)"><rect x="10" y="20" width="50" height="30" fill="#00ff00"/></g>
  <g data-name="turned" transform="translate(300 150) rotate(90)"><rect width="40" height="20" fill="#0000ff"/></g>
</g>)~"));
    json tree = run.svg("Parts.svg");
    const json& top = children(tree.at("classes").at("Parts_GD"));
    ASSERT_EQ(top.size(), 2u);

    const json& moved = children(top[0].at("symbol")).at(0);
    // Were the part's translate applied here too, x would be 210 and the part would be moved
    // twice.
    EXPECT_EQ(rect(moved), (std::vector<double>{10, 20, 50, 30}));
    PngFile green = PngFile::read(run.out() / moved.at("image").get<std::string>());
    EXPECT_EQ(green.width, 100);
    EXPECT_EQ(green.height, 60);
    // The centre of the picture, as alpha, red, green, blue from the high byte down: opaque green.
    EXPECT_EQ(green.at(50, 30), 0xff00ff00u);

    // Drawn upright, as the part holds it; the part's matrix turns it.
    const json& turned = children(top[1].at("symbol")).at(0);
    // The second number is the sine of the angle, 1 at 90 degrees. The tolerance leaves room for
    // rounding in the trigonometry.
    EXPECT_NEAR(matrix(top[1])[1], 1, 1e-9);
    EXPECT_EQ(rect(turned), (std::vector<double>{0, 0, 40, 20}));
    PngFile blue = PngFile::read(run.out() / turned.at("image").get<std::string>());
    // A picture drawn already turned would be 40 by 80 and would then be turned again by the
    // matrix.
    EXPECT_EQ(blue.width, 80);
    EXPECT_EQ(blue.height, 40);
}

// Two opposite cases: a blur that spreads well past its shape must not be clipped, and a shape
// that crosses the drawing's right edge must be.
TEST(TreeTest, ShadowsAreKeptWholeAndWhatPassesTheDocumentsEdgeIsCut)
{
    BakeRun run;
    run.write("Soft.svg", drawing(R"~(<defs><filter id="soft" x="-300%" y="-300%" width="700%" height="700%">
  <feGaussianBlur stdDeviation="15"/></filter></defs>
<g id="Soft_GD">
  <rect x="150" y="100" width="20" height="20" fill="#000000" filter="url(#soft)"/>
  <g data-name="edge"><rect x="380" y="10" width="40" height="20" fill="#000000"/></g>
</g>)~"));
    json tree = run.svg("Soft.svg");
    const json& top = children(tree.at("classes").at("Soft_GD"));
    ASSERT_EQ(top.size(), 2u);
    // librsvg leaves the blur out of the bounds it reports; the picture holds it all the same.
    std::vector<double> soft = rect(top[0]);
    // The blur has to reach more than two deviations of 15 to the left of the shape, so the rect
    // starts before 120. With the same on the right, the width exceeds 80.
    EXPECT_LT(soft[0], 150 - 30);
    EXPECT_GT(soft[2], 20 + 60);
    PngFile png = PngFile::read(run.out() / top[0].at("image").get<std::string>());
    // The strongest alpha in the top and bottom rows. A blur that was cut short would still be
    // dense there; one that fades out leaves almost nothing.
    uint32_t edge = 0;
    for (int x = 0; x < png.width; ++x)
        edge = std::max({edge, png.at(x, 0) >> 24, png.at(x, png.height - 1) >> 24});
    EXPECT_LT(edge, 8u) << "the shadow is cut";
    // The rect runs from 380 to 420 and the drawing ends at 400, so 20 of its 40 units are left.
    EXPECT_EQ(rect(children(top[1].at("symbol")).at(0)), (std::vector<double>{380, 10, 20, 20}));
}

// Neighbouring unnamed shapes are merged into one picture, but not across a named part, which
// would then be drawn above or below the wrong shapes. The group with the opacity has no name and
// makes no node, so its pieces join the shapes around it.
TEST(TreeTest, MergedLeavesKeepTheStackingOrderBetweenNamedParts)
{
    BakeRun run;
    run.write("Stack.svg", drawing(R"~(<g id="Stack_GD">
  <rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
  <rect x="20" y="0" width="10" height="10" fill="#00ff00"/>
  <g opacity="0.9">
    <rect x="40" y="0" width="10" height="10" fill="#0000ff"/>
    <g data-name="middle"><rect x="0" y="20" width="50" height="10"/></g>
    <rect x="0" y="50" width="10" height="10" fill="#ffff00"/>
  </g>
  <rect x="40" y="50" width="10" height="10" fill="#00ffff"/>
  <g data-name="top"><rect x="0" y="80" width="50" height="10"/></g>
</g>)~"));
    json tree = run.svg("Stack.svg");
    const json& top = children(tree.at("classes").at("Stack_GD"));
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].at("type"), "image");
    // Three squares at x = 0, 20 and 40, each 10 wide, span 0 to 50. The blue one comes from
    // inside the group.
    EXPECT_EQ(rect(top[0]), (std::vector<double>{0, 0, 50, 10}));
    EXPECT_EQ(top[1].at("name"), "middle");
    EXPECT_EQ(top[2].at("type"), "image");
    // Yellow is inside the group and cyan after it, yet they share a picture because no named part
    // lies between them.
    EXPECT_EQ(rect(top[2]), (std::vector<double>{0, 50, 50, 10}));
    EXPECT_EQ(top[3].at("name"), "top");

    PngFile below = PngFile::read(run.out() / top[0].at("image").get<std::string>());
    // At two pixels a unit, pixel (10, 10) is unit (5, 5), the middle of the red square. Pixels 50
    // and 90 are the middles of the green and blue ones.
    EXPECT_EQ(below.at(10, 10), 0xffff0000u);
    EXPECT_EQ(below.at(50, 10), 0xff00ff00u);
    // 0.9 of 255 is 229.5, and the tolerance of 2 allows for rounding.
    EXPECT_NEAR(double(below.at(90, 10) >> 24), 0.9 * 255, 2) << "the group's opacity stays with its pieces";
}

TEST(TreeTest, SharedKitsAreIncludedAndUseTakesItsColour)
{
    BakeRun run;
    run.write("kit/kit.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg"><defs>
  <g id="dot"><circle cx="10" cy="10" r="10" fill="currentColor"/></g>
</defs></svg>)~");
    // The include is relative to the file that holds it, so from rooms/ it has to climb one folder
    // to reach the kit.
    run.write("rooms/Kit.svg", drawing(R"~(<xi:include href="../kit/kit.svg"/>
<g id="Kit_GD"><use href="#dot" x="100" y="100" color="#ff0000"/></g>)~"));
    json tree = run.svg("rooms/Kit.svg", {"--depfile", (run.dir() / "Kit.d").string()});
    const json& dot = children(tree.at("classes").at("Kit_GD")).at(0);
    // The circle fills 0 to 20 in the kit, and the use element moves it by 100 both ways.
    EXPECT_EQ(rect(dot), (std::vector<double>{100, 100, 20, 20}));
    PngFile png = PngFile::read(run.out() / dot.at("image").get<std::string>());
    // The centre of the 40 by 40 picture. The kit says currentColor, so the red can only come from
    // the colour on the use element.
    EXPECT_EQ(png.at(20, 20), 0xffff0000u);

    std::ifstream depfile(run.dir() / "Kit.d");
    std::string rule{std::istreambuf_iterator<char>(depfile), std::istreambuf_iterator<char>()};
    // The rule's target is the tree file, which lies in graphics/ although the drawing lies in
    // rooms/.
    EXPECT_TRUE(rule.starts_with((run.out() / "graphics" / "Kit.json").string() + ":")) << rule;
    // Without the kit among the prerequisites, a change to it would not bake the drawing again.
    EXPECT_NE(rule.find((run.dir() / "kit" / "kit.svg").string()), std::string::npos) << rule;
}

// The circle reaches past the top right corner, to x = 480 and y = -80, and must not enlarge the
// 400 by 300 picture. The logo is cropped to its rect, at one pixel a unit, unlike the leaves in a
// tree.
TEST(TreeTest, FlatPicturesAreCutAtTheDocumentAndCroppedToWhatTheyDraw)
{
    BakeRun run;
    run.write("Room.svg", drawing(R"~(<g data-jpeg="bgs/Room.jpg">
  <rect width="400" height="300" fill="#336699"/><circle cx="400" cy="0" r="80" fill="#ffffff"/>
</g>
<g data-png="Logo.png"><rect x="30" y="20" width="50" height="40" fill="#ff0000"/></g>)~"));
    run.svg("Room.svg");
    EXPECT_EQ(jpegSize(run.out() / "bgs" / "Room.jpg"), (std::pair<int, int>{400, 300}));
    PngFile logo = PngFile::read(run.out() / "Logo.png");
    EXPECT_EQ(logo.width, 50);
    EXPECT_EQ(logo.height, 40);
}

TEST(TreeTest, EmojiArePaintedInColour)
{
    BakeRun run;
    run.write("Owl.svg",
              drawing(R"~(<g id="Owl_GD"><rect data-emoji="🦉" x="10" y="10" width="68" height="64"/></g>)~"));
    json tree = run.svg("Owl.svg");
    const json& owl = children(tree.at("classes").at("Owl_GD")).at(0);
    PngFile png = PngFile::read(run.out() / owl.at("image").get<std::string>());
    // A tiny picture could pass the share of a tenth below with a handful of pixels, so the size
    // is settled first.
    ASSERT_GT(png.width, 60);
    int coloured = 0;
    for (uint32_t p : png.pixels) {
        int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
        // A pixel counts when it is nearly opaque and its strongest and weakest channels are more
        // than 60 apart. Black and grey have equal channels and add nothing.
        coloured += (p >> 24) > 200 && std::max({r, g, b}) - std::min({r, g, b}) > 60;
    }
    EXPECT_GT(coloured, png.width * png.height / 10);
}

} // namespace
