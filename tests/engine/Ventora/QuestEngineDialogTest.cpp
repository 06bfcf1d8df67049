/*
 * Checks how a QuestEngine opens dialogs on the room in its view and moves them on a resize. The
 * engine needs a view and then an interactive room before `testDialogs` works, so the first test
 * climbs through both errors. The second places one dialog and compares its height on the stage
 * before and after `resize`.
 */
#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/lexora/LangController.h"
#include "engine/lexora/LangTestTables.h"
#include "engine/support/DialogGraphics.h"
#include "engine/support/Thrown.h"

#include "platform/display/Stage.h"

using com::quorvane::Ventora::Dialog;
using com::quorvane::Ventora::QuestEngine;
using com::quorvane::Ventora::QuestView;
using enginetest::thrown;

namespace {

struct QuestEngineDialogTest : enginetest::ScreenFixture {
    platform::Ref<QuestEngine> engine = platform::make<QuestEngine>();
    platform::Ref<QuestView> view = platform::make<QuestView>();
    // Two entries, so `testDialogs` must build one dialog of two parts.
    enginetest::TableClass table{"test::AllTexts", {{"greet", "Hello"}, {"part", "Farewell"}}};

    QuestEngineDialogTest()
    {
        platform::ClassRegistry::global().addStatic(enginetest::Den::staticClass());
        platform::ClassRegistry::global().addStatic(enginetest::RoomA::staticClass());
        com::quorvane::lexora::LangController::setLang(table.cls());
        Dialog::init(platform.stage(), &enginetest::dialogGraphic());
    }
};

} // namespace

TEST_F(QuestEngineDialogTest, EveryLanguageEntryOpensAsOneDialogOnTheRoom)
{
    EXPECT_EQ(thrown([&] { engine->testDialogs(); }), "Can only test dialogs when there's view in the engine");
    platform.stage().addChild(engine->engineView());
    engine->init(*view);
    engine->loadScreen(&enginetest::RoomA::staticClass());
    // RoomA is loaded and still refused, so a screen alone is not enough.
    EXPECT_EQ(thrown([&] { engine->testDialogs(); }),
              "Can only test dialogs when there's an InteractiveScreen loaded in the view");

    engine->loadScreen(&enginetest::Den::staticClass());
    auto& room = static_cast<enginetest::Den&>(*view->shownScreen());
    for (bool raw : {false, true}) {
        engine->testDialogs(nullptr, raw);
        Dialog* d = room.dialog();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->partsData().size(), 2u);
        // The part holds the key "greet" when `raw` is false and the text "Hello" when it is true;
        // either way the dialog shows "Hello".
        EXPECT_EQ(d->partsData()[0].txt, raw ? "Hello" : "greet");
        EXPECT_EQ(d->txt().text(), "Hello");
        room.removeDialog();
    }
}

TEST_F(QuestEngineDialogTest, AResizeMovesTheOpenDialogByTheViewsOffset)
{
    platform.stage().addChild(engine->engineView());
    engine->init(*view);
    engine->loadScreen(&enginetest::Den::staticClass());
    auto& room = static_cast<enginetest::Den&>(*view->shownScreen());
    Dialog& d = room.createDialog({Dialog::createPart("greet")});
    int halfStage = platform.stage().stageHeight() >> 1;
    // Halves are cut to whole numbers: a height of 201 gives 100.
    int halfBox = static_cast<int>(d.height()) >> 1;
    EXPECT_DOUBLE_EQ(d.y(), halfStage - halfBox);
    QuestEngine::resize();
    double offset = com::quorvane::display::View::resizeViewOffset();
    double ratio = com::quorvane::display::View::resizeViewRatio().y;
    // With an offset of zero the last term below would vanish and the check would miss a resize
    // that ignores it.
    ASSERT_NE(offset, 0);
    // The stage half and the offset are scaled, while the half box is subtracted unscaled.
    EXPECT_DOUBLE_EQ(d.y(), halfStage * ratio - halfBox + offset * ratio);
}
