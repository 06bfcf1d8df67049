/*
 * Answers sign-in and sign-out requests from the sandbox's account and sends each result as an
 * event after the sandbox's latency. The account itself stays in the sandbox; the only sign-in
 * state here is the flag that a sheet is waiting for a choice.
 */
#include "platform/services/GameServicesService.h"

#include "platform/core/Loop.h"
#include "platform/services/GameServicesEvent.h"
#include "platform/services/GameServicesSandbox.h"

namespace platform {

GameServicesService::GameServicesService(std::string id)
    : _id(std::move(id)), _achievements(make<GameServicesAchievements>())
{}

bool GameServicesService::isSignedIn() const { return GameServicesSandbox::current().signedIn(); }

// The type is captured as a view, so its text must outlive the wait; the GameServicesEvent
// constants do.
void GameServicesService::answerLater(std::string_view type)
{
    Loop::current().schedule(GameServicesSandbox::current().latency(), this,
                             [this, type] { dispatchEvent(GameServicesEvent(type)); });
}

void GameServicesService::signIn(bool silently)
{
    GameServicesSandbox& sandbox = GameServicesSandbox::current();
    // A refusal is tested first, so it fails even a player who is already signed in.
    if (sandbox.takeRefusal(GameServicesSandbox::Request::SignIn))
        return answerLater(GameServicesEvent::SIGNIN_FAILED);
    if (sandbox.signedIn())
        return answerLater(GameServicesEvent::SIGNIN_SUCCESS);
    // A silent attempt never shows anything, and a second screen never opens over the first.
    if (silently || _signingIn)
        return answerLater(GameServicesEvent::SIGNIN_FAILED);
    _signingIn = true;
    sandbox.askToSignIn(this, [this](bool signedIn) {
        _signingIn = false;
        // The account changes before the answer is scheduled, so success is not announced ahead of
        // it.
        if (signedIn)
            GameServicesSandbox::current().setSignedIn(true);
        answerLater(signedIn ? GameServicesEvent::SIGNIN_SUCCESS : GameServicesEvent::SIGNIN_FAILED);
    });
}

void GameServicesService::signOut()
{
    GameServicesSandbox& sandbox = GameServicesSandbox::current();
    // A refused sign-out leaves the account unchanged.
    if (sandbox.takeRefusal(GameServicesSandbox::Request::SignOut))
        return answerLater(GameServicesEvent::SIGNIN_FAILED);
    sandbox.setSignedIn(false);
    answerLater(GameServicesEvent::SIGNOUT_SUCCESS);
}

} // namespace platform
