/*
 * Runs the shared part of the two closing panels. The constructor puts in the background, and a
 * subclass then calls build() to find the buttons, write the texts and hook the clicks. From then
 * on, entering and leaving the stage binds and unbinds the language update, with one flag keeping
 * the two paired. Clicks go to the subclass for closing and to the link tables for the offer and
 * the rating.
 */
#include "game/screens/FinalScreenBase.h"

#include "engine/lexora/LangController.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/Utils.h"
#include "game/registry/ENUM.h"
#include "game/screens/PressLook.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "services/LinkButton.h"
#include "services/Tandrel.h"
#include "services/VersionController.h"

namespace Runequay {

using com::quorvane::lexora::LangController;
using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::Tandrel;
using com::quorvane::utils::Utils;
using com::quorvane::utils::VersionController;

PLATFORM_DEFINE_CLASS(FinalScreenBase, "Runequay::FinalScreenBase",
                      com::quorvane::display::SettingsScreen::staticClass())

namespace {

void openLink(const ENUM::LinkTable& table)
{
    const ENUM::StoreLink& entry = ENUM::getDefaultBannerData(table);
    VersionController::link(entry.link, entry.id, "Sponsor");
}

} // namespace

FinalScreenBase::FinalScreenBase(Texts texts) : SettingsScreen(&Utils::stringToClass("FinalScreen_GD")), _texts(texts)
{
    addBackground();
}

void FinalScreenBase::addBackground()
{
    platform::RefPtr<platform::BitmapData> bg = AssetManagerWrapper::getBitmapData("Mainbg");
    // A missing picture is reported and tolerated: the screen still works without its background.
    if (!bg) {
        platform::trace("Warning: the picture Mainbg is not loaded; " + objectClass().simpleName() +
                        " shows without it");
        return;
    }
    // Index 0 puts the picture behind what the graphic already holds.
    addChildAt(*platform::make<platform::Bitmap>(bg, true), 0);
}

void FinalScreenBase::build()
{
    // A second call would hook the listeners again and move the message down twice.
    if (_built)
        return;
    _built = true;
    _closebtn = getInner("closebtn", false, true);
    _offerbtn = getInner("offerbtn");
    _ratebtn = getInner("ratebtn");
    screens::pressLook(*_closebtn);
    if (_texts.messageDrop != 0)
        if (platform::DisplayObject* message = getInner("finaltxt"))
            message->setY(message->y() + _texts.messageDrop);
    // On iOS the offer stays a plain button; its click is still handled by onClick.
    if (!Utils::isIOS())
        Tandrel::createLinkButton(*this, *_offerbtn, ENUM::getDefaultBannerData(ENUM::DEFAULT_ENDING_BANNER_LINK).id);

    // Bound only while shown: a screen that leaves with its game must not stay held by the binding.
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &FinalScreenBase::onAdded);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &FinalScreenBase::onRemoved);
    // A screen already on the stage will get no added event for it, so it binds at once. Off the
    // stage the texts are written once, and onAdded binds later.
    if (stage()) {
        _languageBound = true;
        LangController::bind(this, &FinalScreenBase::updateLanguage);
    } else {
        updateLanguage();
    }
    for (platform::DisplayObject* button : {_closebtn.get(), _offerbtn.get(), _ratebtn.get()})
        button->addEventListener(platform::MouseEvent::CLICK, this, &FinalScreenBase::onClick);
}

void FinalScreenBase::updateLanguage()
{
    if (platform::DisplayObject* message = getInner("finaltxt", true))
        LangController::setTextDirect(*message, _texts.message);
    // Both texts are optional: a missing message, a close button that is no container or a missing
    // label is passed over.
    auto* close = dynamic_cast<platform::DisplayObjectContainer*>(_closebtn.get());
    if (platform::DisplayObject* label = close ? close->getChildByName("restartgametxt") : nullptr)
        LangController::setTextDirect(*label, _texts.close);
}

void FinalScreenBase::onAdded(platform::Event& e)
{
    // The flag stops a second bind when build() has already bound on the stage.
    if (e.target() != this || _languageBound)
        return;
    _languageBound = true;
    LangController::bind(this, &FinalScreenBase::updateLanguage);
}

void FinalScreenBase::onRemoved(platform::Event& e)
{
    if (e.target() != this || !_languageBound)
        return;
    _languageBound = false;
    LangController::unbind(this, &FinalScreenBase::updateLanguage);
}

void FinalScreenBase::onClick(platform::MouseEvent& e)
{
    clickSound();
    auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!target)
        return;
    // Closing may destroy this screen, as the more-games panel does, so nothing is done after the
    // branch.
    if (target == _closebtn.get())
        closeClicked();
    else if (target == _offerbtn.get())
        openLink(ENUM::DEFAULT_ENDING_BANNER_LINK);
    else if (target == _ratebtn.get())
        openLink(ENUM::DEFAULT_ENDING_RATING_LINK);
}

void FinalScreenBase::destroy(bool dontDispatch)
{
    // Without build() the three button pointers are null and there is nothing to unhook.
    if (_built) {
        for (platform::DisplayObject* button : {_closebtn.get(), _offerbtn.get(), _ratebtn.get()})
            button->removeEventListener(platform::MouseEvent::CLICK, this, &FinalScreenBase::onClick);
        removeEventListener(platform::Event::ADDED_TO_STAGE, this, &FinalScreenBase::onAdded);
        removeEventListener(platform::Event::REMOVED_FROM_STAGE, this, &FinalScreenBase::onRemoved);
    }
    // The removed listener is gone by now, so a binding that is still on has to be released here.
    if (std::exchange(_languageBound, false))
        LangController::unbind(this, &FinalScreenBase::updateLanguage);
    SettingsScreen::destroy(dontDispatch);
}

} // namespace Runequay
