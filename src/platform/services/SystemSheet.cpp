/*
 * Builds a modal sheet from sprites and text fields, and places it on the platform's system stage.
 * Setters store their values at any time, but geometry is computed in layout(), which runs on
 * opening, on a stage resize and after a change while open. Taps and calls from code both end in
 * press(), which runs the button's action. An action may close the sheet or release it, so close()
 * and press() hold a reference to it while they work.
 */
#include "platform/services/SystemSheet.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

constexpr uint32_t BACKDROP = 0x000000;
constexpr double BACKDROP_ALPHA = 0.45;
constexpr uint32_t PANEL = 0xF2F2F5;
constexpr uint32_t PANEL_EDGE = 0xC8C8CE;
constexpr uint32_t INK = 0x1C1C1E;
constexpr uint32_t NOTE_INK = 0xB3261E;
constexpr uint32_t BUTTON = 0xDCDCE2;
constexpr uint32_t BUTTON_PRESSED = 0xA9A9B3;
constexpr uint32_t BUTTON_INK = 0x0A5CC2;
constexpr double PANEL_MAX_WIDTH = 620;
constexpr double MARGIN = 28;
constexpr double GAP = 14;
constexpr double CORNER = 28;
constexpr double BUTTON_HEIGHT = 64;
constexpr uint32_t TRACK = 0xD3D3DA;
constexpr double BAR_HEIGHT = 10;
constexpr char FONT[] = "Quicksand";

// With wrapping and auto-size on, a field's height follows its text once a width is set; layout()
// relies on this to stack the fields. The mouse is disabled so that text does not take taps.
Ref<TextField> makeField(double size, uint32_t color, bool bold, TextAlign align)
{
    Ref<TextField> field = make<TextField>();
    TextFormat format;
    format.font = FONT;
    format.size = size;
    format.color = color;
    format.bold = bold;
    format.align = align;
    field->setDefaultTextFormat(format);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setAutoSize(TextFieldAutoSize::Left);
    return field;
}

} // namespace

SystemSheet::SystemSheet(std::string title)
    : _title(std::move(title)), _backdrop(make<Sprite>()), _panel(make<Sprite>()),
      _titleField(makeField(30, INK, true, TextAlign::Center)),
      _messageField(makeField(22, INK, false, TextAlign::Center)),
      _noteField(makeField(17, NOTE_INK, true, TextAlign::Center)), _progressBar(make<Sprite>())
{
    setName("systemSheet");
    _backdrop->setName("backdrop");
    _panel->setName("panel");
    _titleField->setName("title");
    _messageField->setName("message");
    _noteField->setName("testNote");
    _progressBar->setName("progress");
    // Stays hidden until layout() finds a progress value.
    _progressBar->setVisible(false);
    _titleField->setText(_title);
    _noteField->setText(_testNote);
    // Added before the panel so that it lies beneath it.
    addChild(*_backdrop);
    addChild(*_panel);
    _panel->addChild(*_titleField);
    _panel->addChild(*_messageField);
    _panel->addChild(*_progressBar);
    _panel->addChild(*_noteField);
}

SystemSheet::~SystemSheet() = default;

void SystemSheet::setMessage(std::string text)
{
    _message = std::move(text);
    _messageField->setText(_message);
    // A closed sheet only stores the text, since open() lays everything out anyway.
    if (_open)
        layout();
}

void SystemSheet::setTestNote(std::string text)
{
    _testNote = std::move(text);
    _noteField->setText(_testNote);
    if (_open)
        layout();
}

void SystemSheet::setProgress(double fraction)
{
    // Values outside the range are pulled in: 1.3 becomes 1 and -0.2 becomes 0. Zero still counts
    // as set, so it shows an empty track.
    _progress = std::clamp(fraction, 0.0, 1.0);
    if (_open)
        layout();
}

void SystemSheet::addButton(std::string label, std::function<void()> onPress)
{
    Ref<Sprite> face = make<Sprite>();
    face->setName(label);
    face->setButtonMode(true);
    // Mouse events then target the face itself, not the caption inside it.
    face->setMouseChildren(false);
    Ref<TextField> caption = makeField(24, BUTTON_INK, true, TextAlign::Center);
    caption->setWordWrap(false);
    caption->setText(label);
    face->addChild(*caption);
    face->addEventListener(MouseEvent::MOUSE_DOWN, this, &SystemSheet::onButtonDown);
    face->addEventListener(MouseEvent::MOUSE_UP, this, &SystemSheet::onButtonUp);
    // A pointer that leaves while pressed gets no release on this face, so leaving restores the
    // normal look too.
    face->addEventListener(MouseEvent::ROLL_OUT, this, &SystemSheet::onButtonUp);
    face->addEventListener(MouseEvent::CLICK, this, &SystemSheet::onButtonClick);
    _panel->addChild(*face);
    // The label is moved only here, after the name and the caption have taken it.
    _buttons.push_back({std::move(label), std::move(onPress), face});
    if (_open)
        layout();
}

std::vector<std::string> SystemSheet::buttonLabels() const
{
    std::vector<std::string> labels;
    for (const Button& b : _buttons)
        labels.push_back(b.label);
    return labels;
}

void SystemSheet::open()
{
    // A second call must not add the sheet or its resize listener again.
    if (_open)
        return;
    Stage& system = Platform::current().systemStage();
    system.addChild(*this);
    system.addEventListener(Event::RESIZE, this, &SystemSheet::onStageResize);
    _open = true;
    // Comes after addChild(), because layout() does nothing without a stage.
    layout();
}

void SystemSheet::close()
{
    if (!_open)
        return;
    // Cleared first, so a nested close() returns at once and press() finds no button from here on.
    _open = false;
    // Leaving the parent may drop the last other reference while this method is still running.
    Ref<SystemSheet> pinned(*this);
    // The listener goes while the sheet is still on the stage, because stage() is how the sheet
    // reaches it.
    if (Stage* system = stage())
        system->removeEventListener(Event::RESIZE, this, &SystemSheet::onStageResize);
    if (DisplayObjectContainer* holder = parent())
        holder->removeChild(*this);
}

void SystemSheet::press(std::string_view label)
{
    Button* button = _open ? find(label) : nullptr;
    if (!button)
        throw std::logic_error("The sheet \"" + _title + "\" shows no button " + std::string(label));
    // The action may close the sheet and drop the last reference to it.
    Ref<SystemSheet> pinned(*this);
    // A copy, because the action may add buttons, and a growing _buttons would move the stored
    // function while it runs.
    std::function<void()> action = button->onPress;
    if (action)
        action();
}

Rectangle SystemSheet::panelBounds() const
{
    // Content bounds are in the panel's own coordinates; adding its position turns them into the
    // sheet's.
    Rectangle r = _panel->contentBounds();
    return {_panel->x() + r.x, _panel->y() + r.y, r.width, r.height};
}

// Stacks the fields, the bar and the buttons from the top down, with y as the running edge, then
// draws the panel to the height reached. The order matters: each height depends on the width set
// just before it, and the panel can be centred only once its height is known.
void SystemSheet::layout()
{
    const Stage* system = stage();
    if (!system)
        return;
    const double w = system->stageWidth();
    const double h = system->stageHeight();
    _backdrop->graphics().clear();
    _backdrop->graphics().beginFill(BACKDROP, BACKDROP_ALPHA);
    _backdrop->graphics().drawRect(0, 0, w, h);
    _backdrop->graphics().endFill();

    // On a stage 800 wide the panel is 620 and the inner width 564; on one 480 wide they are 452
    // and 396.
    const double panelWidth = std::min(PANEL_MAX_WIDTH, w - 2 * GAP);
    const double inner = panelWidth - 2 * MARGIN;
    double y = MARGIN;
    for (TextField* field : {&_titleField.get(), &_messageField.get(), &_noteField.get()}) {
        field->setWidth(inner);
        field->setX(MARGIN);
        field->setY(y);
        // An empty field is hidden and takes no room, so the next one moves up.
        field->setVisible(!field->text().empty());
        if (field->visible())
            y += field->height() + GAP;
        // The bar's place is tied to the message field even when the message is empty and hidden.
        if (field == &_messageField.get() && _progress) {
            _progressBar->setX(MARGIN);
            _progressBar->setY(y);
            _progressBar->setVisible(true);
            drawProgress(inner);
            y += BAR_HEIGHT + GAP;
        }
    }
    // Without buttons, this gap and the one after the last item add up to 28, the same as MARGIN.
    y += GAP;
    if (!_buttons.empty()) {
        const double count = double(_buttons.size());
        // Buttons share the inner width equally: at 564, two get (564 - 14) / 2 = 275 each.
        const double buttonWidth = (inner - GAP * (count - 1)) / count;
        double x = MARGIN;
        for (Button& b : _buttons) {
            b.face->setX(x);
            b.face->setY(y);
            auto* caption = static_cast<TextField*>(&b.face->getChildAt(0));
            // Auto-size must be off for the caption to keep the button's width, which centres its
            // text and which drawButton() reads back.
            caption->setAutoSize(TextFieldAutoSize::None);
            caption->setWidth(buttonWidth);
            caption->setHeight(caption->textHeight() + 2 * TextField::GUTTER);
            caption->setY((BUTTON_HEIGHT - caption->height()) / 2);
            drawButton(b, false);
            x += buttonWidth + GAP;
        }
        y += BUTTON_HEIGHT + MARGIN;
    }
    const double panelHeight = y;
    Graphics& g = _panel->graphics();
    g.clear();
    g.lineStyle(1, PANEL_EDGE);
    g.beginFill(PANEL);
    g.drawRoundRect(0, 0, panelWidth, panelHeight, CORNER);
    g.endFill();
    _panel->setX(std::round((w - panelWidth) / 2));
    // A panel taller than the stage stays GAP from the top and runs off the bottom: height 400 on
    // a stage of 300 gives max(14, -50) = 14.
    _panel->setY(std::round(std::max(GAP, (h - panelHeight) / 2)));
}

void SystemSheet::drawButton(Button& button, bool pressed)
{
    // The caption's width stands for the button's, so layout() must have set it before.
    const double width = button.face->getChildAt(0).width();
    Graphics& g = button.face->graphics();
    g.clear();
    g.beginFill(pressed ? BUTTON_PRESSED : BUTTON);
    g.drawRoundRect(0, 0, width, BUTTON_HEIGHT, CORNER / 2);
    g.endFill();
}

void SystemSheet::drawProgress(double width)
{
    Graphics& g = _progressBar->graphics();
    g.clear();
    g.beginFill(TRACK);
    g.drawRoundRect(0, 0, width, BAR_HEIGHT, BAR_HEIGHT);
    g.endFill();
    if (_progress.value_or(0) > 0) {
        g.beginFill(BUTTON_INK);
        // The fill is never narrower than its rounded ends: 1% of 564 would be 5.64, so 10 is
        // drawn.
        g.drawRoundRect(0, 0, std::max(BAR_HEIGHT, width * *_progress), BAR_HEIGHT, BAR_HEIGHT);
        g.endFill();
    }
}

// Returns a pointer into _buttons, good only until a button is added, or null when no label
// matches.
SystemSheet::Button* SystemSheet::find(std::string_view label)
{
    auto it = std::find_if(_buttons.begin(), _buttons.end(), [&](const Button& b) { return b.label == label; });
    return it == _buttons.end() ? nullptr : &*it;
}

void SystemSheet::onStageResize(Event&) { layout(); }

void SystemSheet::onButtonDown(MouseEvent& e)
{
    for (Button& b : _buttons)
        if (b.face.get() == e.currentTarget())
            drawButton(b, true);
}

void SystemSheet::onButtonUp(MouseEvent& e)
{
    for (Button& b : _buttons)
        if (b.face.get() == e.currentTarget())
            drawButton(b, false);
}

void SystemSheet::onButtonClick(MouseEvent& e)
{
    for (const Button& b : _buttons)
        if (b.face.get() == e.currentTarget()) {
            press(std::string(b.label));
            // Nothing may be touched after press(): its action may have changed _buttons or
            // released the sheet.
            return;
        }
}

} // namespace platform
