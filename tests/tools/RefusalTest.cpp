// What the bake refuses, each with one line that names the file, the element and its line.

#include "BakeRun.h"

namespace {

// One bad source and what the bake must say of it; `what` also becomes the test's name.
struct Refusal {
    const char* what;
    const char* element; // the line-3 element, as the message names it
    const char* body;    // line 3 of the source
    const char* reason;
};

// A new kind of refusal needs just a row here, with a `what` that still differs from the others
// once its punctuation is replaced.
const Refusal REFUSALS[] = {
    {"an unknown mark", "<rect>", R"~(<rect data-colour="red" width="5" height="5"/>)~", "unknown mark data-colour"},
    {"a mark in the wrong place", "<rect>", R"~(<rect data-frame="1" width="5" height="5"/>)~",
     "frames are <g> elements"},
    {"frames out of order", "<g>", R"~(<g data-name="a"><g data-frame="2"/></g>)~", "this one should be 1"},
    {"a name outside a class", "<rect data-name=\"a\">", R"~(</g><rect data-name="a" width="5" height="5"/><g>)~",
     "inside a class"},
    {"a class below the top", "<g id=\"Inner_GD\">", R"~(<g id="Inner_GD"/>)~", "top-level <g>"},
    {"a missing font", "<text>", R"~(<text font-family="Nonexistent Sans">A</text>)~",
     "font \"Nonexistent Sans\" is not installed"},
    {"text without a face", "<text>", R"~(<text font-family="serif">A</text>)~", "name a face"},
    {"a missing picture", "<image>", R"~(<image href="missing.png" width="5" height="5"/>)~", "no file missing.png"},
    {"a missing reference", "<use>", R"~(<use href="#nothing"/>)~", "refers to #nothing"},
    {"a missing paint", "<rect>", R"~(<rect fill="url(#nograd)" width="5" height="5"/>)~", "refers to #nograd"},
    {"a missing kit", "<xi:include>", R"~(<xi:include href="kit/none.svg"/>)~", "no file"},
    {"feDropShadow", "<feDropShadow>", R"~(<feDropShadow dy="4"/>)~", "merge an feGaussianBlur and an feOffset"},
    {"duplicate names", "<g data-name=\"twice\">", R"~(<g data-name="twice"/><g data-name="twice"/>)~",
     "a second part named \"twice\""},
    {"a button without up", "<g data-name=\"b\">", R"~(<g data-name="b" data-button=""><g data-state="down"/></g>)~",
     "needs an \"up\" state"},
};

class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, NamesTheFileTheElementAndWhatIsWrong)
{
    const Refusal& r = GetParam();
    BakeRun run;
    std::filesystem::path bad = run.write("Bad.svg", drawing(std::string("<g id=\"Bad_GD\">\n") + r.body + "\n</g>"));
    std::string said = run.refusal({"svg", bad.string(), run.out().string()});
    // Matches the full path, the element and the line as one run of text, so their order and
    // punctuation are checked as well.
    EXPECT_NE(said.find(bad.string() + ": element " + r.element + " (line 3): "), std::string::npos) << said;
    EXPECT_NE(said.find(r.reason), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
}

// GoogleTest does not accept spaces in a parameter's name, so "a missing font" becomes
// "a_missing_font".
INSTANTIATE_TEST_SUITE_P(Each, RefusalTest, testing::ValuesIn(REFUSALS), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(RefusalTest, AFailedBakeLeavesNoTreeBehind)
{
    BakeRun run;
    std::filesystem::path source =
        run.write("Room.svg", drawing(R"~(<g id="Room_GD"><rect width="5" height="5"/></g>)~"));
    run.svg("Room.svg");
    // Without this the checks at the end would also pass if the first bake had written nothing.
    ASSERT_TRUE(std::filesystem::exists(run.out() / "graphics" / "Room.json"));
    // Overwrites the good source under the same name, so the second bake aims at the same output,
    // and the stale tree has to go.
    run.write("Room.svg", drawing(R"~(<g id="Room_GD"><rect data-oops="" width="5" height="5"/></g>)~"));
    std::string said = run.refusal({"svg", source.string(), run.out().string()});
    // Both the tree file and the folder named after the source must be gone, or a later step could
    // pick up the result of the earlier bake.
    EXPECT_FALSE(std::filesystem::exists(run.out() / "graphics" / "Room.json")) << said;
    EXPECT_FALSE(std::filesystem::exists(run.out() / "graphics" / "Room")) << said;
}

} // namespace
