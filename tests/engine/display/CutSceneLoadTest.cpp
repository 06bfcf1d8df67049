/*
 * Loads a show-once scene twice in one view and compares the logs: the first load shows the scene,
 * the second goes on to the screen it names as next. The scene and its base are registered only
 * for the test, and the scene's answers come from methods found by name.
 */
#include "engine/support/ScreenFixture.h"

using com::quorvane::display::Screen;
using com::quorvane::display::View;
using enginetest::RoomA;
using enginetest::RoomB;
using Lines = std::vector<std::string>;

namespace {

/// A show-once scene that names RoomB as its next screen.
class Intro : public Screen {
public:
    Intro() : Screen(nullptr) { enginetest::note("new Intro"); }
};

/// Stands in for the cut scene base for the length of one test: the view knows cut scenes by
/// that qualified name and asks them by name whether they show once and what follows.
struct CutSceneLoadTest : enginetest::ScreenFixture {
    // The order of these members matters, since they are initialised as declared: the base needs
    // the registry, and makeIntro needs both.
    platform::ClassRegistry& registry = platform::ClassRegistry::global();
    const platform::Class& base = registry.add("com.quorvane.display::CutScene", &Screen::staticClass());
    const platform::Class& intro = makeIntro();
    platform::Ref<View> view = makeView();

    CutSceneLoadTest() { watchView(*view); }
    // The registry is global and outlives the fixture, so classes left in it would still be found
    // by later tests.
    ~CutSceneLoadTest() override
    {
        registry.remove("com.quorvane.display::CutScene");
        registry.remove("test::Intro");
    }

    const platform::Class& makeIntro()
    {
        auto cls = std::make_unique<platform::Class>(
            "test::Intro", &base, [](const platform::Class& self, const platform::Value*) {
                platform::RefPtr<platform::Object> made(platform::make<Intro>());
                // Intro declares no class of its own, so the object is given the registered one;
                // the later check of screenClass against intro expects exactly that class.
                made->setObjectClass(self);
                return made;
            });
        cls->addMethod("showOnce",
                       [](platform::Object&, std::span<const platform::Value>) { return platform::Value(true); });
        cls->addMethod("nextScreen", [](platform::Object&, std::span<const platform::Value>) {
            return platform::Value(RoomB::staticClass());
        });
        return registry.add(std::move(cls));
    }
};

} // namespace

TEST_F(CutSceneLoadTest, AShowOnceSceneIsSkippedForItsNextScreen)
{
    view->loadScreen(&RoomA::staticClass());
    // Drops the lines from loading RoomA, so the comparison starts with the change to the scene.
    log.clear();
    view->loadScreen(&intro);
    EXPECT_EQ(log, (Lines{"screen_unloaded@RoomA Intro", "screen_unloaded@view RoomA", "RoomA.removeListeners",
                          "new Intro", "cutscene_loaded@view RoomA", "screen_added@view Intro"}));
    Screen* first = view->shownScreen();
    EXPECT_EQ(first->screenClass(), &intro);

    view->loadScreen(&RoomA::staticClass());
    log.clear();
    view->loadScreen(&intro);
    // The scene is still constructed the second time, as "new Intro" shows, but RoomB is then
    // built and loaded in its place. No cutscene_loaded is sent, and screen_added still names
    // Intro, the class that was asked for.
    EXPECT_EQ(log, (Lines{"screen_unloaded@RoomA Intro", "screen_unloaded@view RoomA", "RoomA.removeListeners",
                          "new Intro", "new RoomB", "screen_loaded@view RoomB", "screen_added@view Intro",
                          "screen_create@RoomB Intro", "screen_loaded@RoomB RoomA"}));
    EXPECT_EQ(view->shownScreen()->objectClass().name(), "test::RoomB");
}
