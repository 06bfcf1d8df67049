#pragma once
// The screen with actors in it: a registry of actors keyed by graphics class that locks the
// engine's input while one of them plays a callback animation, enter animations keyed by the
// screen entered from, frame states of its own graphic and game objects that leave by
// themselves. Callbacks are registered as stored references so that its state can be saved.
// Its screen connectors, keyed by target screen, lead to other screens through the view.

#include "engine/display/Actor.h"
#include "engine/display/AnimObject.h"
#include "engine/display/EnterEntry.h"
#include "engine/display/RegisteredAnimation.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenConnector.h"
#include "engine/display/events/ActorEvent.h"
#include "engine/display/events/ScreenEvent.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace com::quorvane::display {

class GameScreen : public Screen {
    PLATFORM_CLASS()
public:
    using ActorMap = std::map<const platform::Class*, platform::RefPtr<Actor>>;
    using ConnectorMap = std::map<const platform::Class*, platform::RefPtr<ScreenConnector>>;
    using EnterMap = std::map<const platform::Class*, EnterEntry>;
    /// An enter entry and the screen it is entered from.
    using RegisteredEnter = std::pair<EnterEntry, const platform::Class*>;

    explicit GameScreen(const platform::Class* graphicsClass = nullptr);
    explicit GameScreen(const platform::Value& graphicsClass);

    void bumpDepth(platform::DisplayObject& object);
    /// Runs the entry for the event's screen, or the one for any screen.
    void enterAnim(events::ScreenEvent& e);
    void addEnterFunc(EnterEntry func, const platform::Class* screen = nullptr);
    /// The actor of that class, made and added on top when there is none; `anim` is its idle frame.
    virtual Actor& createActor(const platform::Class* actorClass, platform::Value anim = 1);
    void animateActor(const AnimObject& animObject, std::shared_ptr<const platform::Event> postAnimEvent = nullptr);
    void animateActor(const platform::Value& animObject,
                      std::shared_ptr<const platform::Event> postAnimEvent = nullptr);
    [[nodiscard]] Actor* getActor(const platform::Class* actorClass) const;
    [[nodiscard]] bool actorExists(const platform::Class* actorClass) const { return getActor(actorClass); }
    /// No screen ends the game.
    void switchToOther(const platform::Class* screen, bool root = false, platform::Value preAnim = {},
                       platform::Value data = {});
    void changeState(int state);
    [[nodiscard]] unsigned currentState() const { return currentFrame(); }
    /// The connector leading to that screen, or null.
    [[nodiscard]] ScreenConnector* getConnector(const platform::Class* connecteeScreen) const;
    void enableConnector(const platform::Class* connecteeScreen);
    void disableConnector(const platform::Class* connecteeScreen);

    void addListeners() override;
    void removeListeners() override;
    void destroy(bool dontDispatch = false) override;

    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

protected:
    void disableEnterAnims();
    void enableEnterAnims();
    void addEnterAnim(EnterEntry anim, const platform::Class* screen = nullptr);
    void removeEnterAnim(const platform::Class* screen);

    RegisteredAnimation registerAnimReference(const platform::Class* actorClass, platform::Value anim,
                                              const utils::Callback& func = {},
                                              std::optional<LockSettings> deEngine = std::nullopt, bool enabled = true,
                                              std::shared_ptr<const platform::Event> postAnimEvent = nullptr);
    void playActorFromRegisteredReference(const RegisteredAnimation& animation);
    /// Stores the callback of `preAnim` in place; `connectorGraphics` null is no connector.
    AnimObject& registerAnimObjectReference(const platform::Class* connectorGraphics,
                                            const platform::Class* connecteeScreen, AnimObject& preAnim,
                                            bool warn = true);
    AnimObject& registerScreenConnectorReference(const platform::Class* connectorGraphics,
                                                 const platform::Class* connecteeScreen, AnimObject& preAnim,
                                                 bool warn = true);
    RegisteredEnter registerEnterReference(EnterEntry anim, const platform::Class* screen = nullptr, bool warn = true);
    void addEnterFromRegisteredReference(const RegisteredEnter& ref);

    void addActor(Actor& actor);
    void removeActor(const platform::Class* actorClass);
    void deleteActor(Actor& actor);
    void deleteActorEvent(events::ActorEvent& e);
    void addActorListeners(Actor& actor);
    /// Also releases the input lock that the actor's running animation holds.
    void removeActorListeners(Actor& actor);
    void addGameObject(utils::GraphicsDesignExtension& gameObject);

    /// The older form: params hold only the size.
    void createScreenConnector(const platform::Class* connectorGraphics, std::optional<platform::Point> loc,
                               const platform::Class* connecteeScreen, bool enabled = true,
                               std::optional<platform::Point> size = std::nullopt,
                               std::optional<AnimObject> preAnim = std::nullopt);
    ScreenConnector& createScreenConnectorNew(const platform::Class* connectorGraphics,
                                              const platform::Class* connecteeScreen, bool enabled = true,
                                              std::optional<platform::Point> loc = std::nullopt,
                                              std::optional<AnimObject> preAnim = std::nullopt,
                                              std::optional<ScreenConnectorParams> params = std::nullopt);
    /// The arguments as `ScreenConnector::create` lists them.
    ScreenConnector& createScreenConnectorNew(ScreenConnector::Setup setup);
    void changeConnector(const platform::Class* connecteeScreenOld, const platform::Class* connecteeScreenNew);

    std::optional<ConnectorMap> _connectors;
    std::optional<ActorMap> _actors;

private:
    void onActorDisabled(events::ActorEvent& e);
    void onActorEnabled(events::ActorEvent& e);
    void onGameObjectDestroyed(platform::Event& e);
    void relayConnector(events::ScreenEvent& e);
    void loadConnector(const platform::Class& graphics, const platform::Record& saved);
    ScreenConnector& requireConnector(const platform::Class* connecteeScreen) const;
    ScreenConnector& makeConnector(const platform::Class* connectorGraphics, const platform::Class* connecteeScreen,
                                   bool enabled, std::optional<platform::Point> loc, std::optional<AnimObject> preAnim,
                                   std::optional<ScreenConnectorParams> params, bool warn);
    [[nodiscard]] platform::Value self() const;
    /// The public method of that name of this screen, or the error that names it.
    [[nodiscard]] utils::Callback::Function screenMethod(std::string_view name) const;
    void runEntry(const EnterEntry& entry);

    std::optional<EnterMap> _enterAnims;
};

} // namespace com::quorvane::display
