/*
 * Bakes small drawings one by one and then runs the index step over their tree files, to check the
 * joint index it writes and the clash it must refuse. The trees have to be baked first, because
 * the index step reads those and not the SVG sources.
 */
#include "BakeRun.h"

namespace {

TEST(IndexTest, MapsEveryClassToItsTreeFile)
{
    BakeRun run;
    // One source with two classes: the second has numbered frames, which is what makes its entry a
    // clip.
    run.write("Hall.svg", drawing(R"~(<g id="Hall_GD"><rect width="5" height="5"/></g>
        <g id="HallDoor_GD"><g data-frame="1"/><g data-frame="2"/></g>)~"));
    run.write("Attic.svg", drawing(R"~(<g id="Attic_GD"><rect width="5" height="5"/></g>)~"));
    run.svg("Hall.svg");
    run.svg("Attic.svg");
    std::filesystem::path graphics = run.out() / "graphics";
    bake::runProgram({BAKE_PROGRAM, "index", run.out().string(), (graphics / "Hall.json").string(),
                      (graphics / "Attic.json").string()});
    std::ifstream in(graphics / "index.json");
    // Compared as parsed JSON, so key order and spacing don't matter.
    EXPECT_EQ(nlohmann::json::parse(in), nlohmann::json::parse(R"~({
        "Hall_GD": {"file": "graphics/Hall.json", "clip": false},
        "HallDoor_GD": {"file": "graphics/Hall.json", "clip": true},
        "Attic_GD": {"file": "graphics/Attic.json", "clip": false}})~"));
}

// Each source bakes without complaint by itself; the clash shows only when both trees are indexed
// together, and the message must name the class and both files.
TEST(IndexTest, RefusesAClassDrawnTwice)
{
    BakeRun run;
    run.write("One.svg", drawing(R"~(<g id="Same_GD"><rect width="5" height="5"/></g>)~"));
    run.write("Two.svg", drawing(R"~(<g id="Same_GD"><rect width="5" height="5"/></g>)~"));
    run.svg("One.svg");
    run.svg("Two.svg");
    std::filesystem::path graphics = run.out() / "graphics";
    std::string said =
        run.refusal({"index", run.out().string(), (graphics / "One.json").string(), (graphics / "Two.json").string()});
    EXPECT_NE(said.find("Same_GD"), std::string::npos) << said;
    EXPECT_NE(said.find("One.json"), std::string::npos) << said;
    EXPECT_NE(said.find("Two.json"), std::string::npos) << said;
}

} // namespace
