#pragma once
// The game's sprite on the stage with the engine's view inside, the GPU layer and the particle
// layer over it, as the application's start leaves them. Each fixture advances its own clock
// afterwards, since the GPU layer starts only on a later turn.

#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/display/GpuLayer.h"
#include "engine/particles/Pixelator.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace gametest {

inline void putGameOnStage(platform::Stage& stage, platform::Sprite& game, com::quorvane::Ventora::QuestEngine& engine,
                           com::quorvane::Ventora::QuestView& view)
{
    stage.addChild(game);
    // The GPU layer starts under a game that has a size.
    game.graphics().beginFill(0);
    game.graphics().drawRect(0, 0, 10, 10);
    game.addChild(engine.engineView());
    engine.init(view);
    com::quorvane::display::GpuLayer::init(game, 1, false, false);
    com::quorvane::display::GpuLayer::loadGpuLayer();
    com::quorvane::particles::Pixelator::init(stage);
}

} // namespace gametest
