/*
 * Keeps a panel of buttons in step with the session's list of button records. Update creates
 * missing controls, presses buttons whose wanted state differs from the recorded one, and then
 * places them all by LayoutBarButtons. A click goes through Press to PressBarButton, which runs
 * the record's command. Since a command can change the list or end the session, the code looks
 * records up again and tests the session's alive token after running one.
 */
#include "frame/button_bar.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <algorithm>

#include "platform/cp1252.h"
#include "session/language/escapes.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// Red is in the lowest byte: 0xAA5500 gives red 0, green 85, blue 170.
QColor FromColorValue(ColorValue v) {
  return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

}  // namespace

// Gives one entry per record, empty for null records and separators, so that places[i] belongs to
// button i. Separators add up to a gap that the next automatically placed button uses. In a
// horizontal bar a first automatic button of width 60 sits at 1; after a separator of 10 the next
// starts at 1 + 60 + 10 = 71.
BarLayout LayoutBarButtons(const pList<ButtonRec>& buttons, bool vertical) {
  BarLayout layout;
  int gap = 0;
  std::optional<ButtonPlace> previous;
  for (int i = 0; i < buttons.Count(); ++i) {
    const ButtonRec* b = buttons.Get(i);
    if (!b) {
      layout.places.emplace_back();
      continue;
    }
    if (b->Separator) {
      gap += vertical ? b->Height : b->Width;
      layout.places.emplace_back();
      continue;
    }
    ButtonPlace place;
    place.width = b->AutoSize ? 60 : b->Width;
    place.height = b->AutoSize ? 23 : b->Height;
    if (b->AutoPos) {
      if (!previous) {
        place.left = 1;
        place.top = 1;
      } else if (vertical) {
        place.left = previous->left;
        place.top = previous->top + previous->height + gap;
      } else {
        place.left = previous->left + previous->width + gap;
        place.top = previous->top;
      }
    } else {
      place.left = b->Left;
      place.top = b->Top;
    }
    // The gap is used up by any placed button, also one with a fixed position, and that button is
    // then what the next automatic one follows.
    gap = 0;
    previous = place;
    // The extent is the thickness across the bar: a horizontal one with 23-pixel buttons at top 1
    // needs 1 + 23 + 1 = 25.
    layout.extent = std::max(
        layout.extent, vertical ? place.left + place.width + 1 : place.top + place.height + 1);
    layout.places.push_back(place);
  }
  return layout;
}

// k counts from 1. What is needed after the command is copied first, because the command may
// delete the record; b is not used once it has run.
void PressBarButton(TMUDForm& session, int k) {
  ButtonRec* b = session.Prefs().Buttons.Get(k - 1);
  if (!b) return;
  std::weak_ptr<void> alive = session.AliveToken();
  const bool toggle = b->IsToggle;
  const std::string variable = b->Variable;
  std::string command = b->Down ? b->OffCommand : b->OnCommand;
  const bool newDown = !b->Down;
  if (toggle) b->Down = newDown;
  if (!command.empty()) {
    TMUDForm::ParseState state = session.SaveParseState();
    session.ExecuteCommand(command);
    // The command may have closed the session, so its parse state can be restored only if the
    // token still lives.
    if (alive.expired()) return;
    session.RestoreParseState(state);
  }
  if (toggle && !variable.empty()) {
    session.DefineAlias(std::string(1, session.Prefs().VarChar) + variable, newDown ? "1" : "0",
                        KeepClassMarker);
  }
}

// A Value condition comes first, then a toggle's variable. With neither, the present state is
// returned, so Update finds no difference and presses nothing.
bool WantedButtonState(TMUDForm& session, const ButtonRec& button) {
  if (!button.Value.empty()) return session.EvaluateCondition(button.Value);
  if (button.IsToggle && !button.Variable.empty())
    return session.EvaluateCondition(std::string(1, session.Prefs().VarChar) + button.Variable);
  return button.Down;
}

std::string BarButtonCaption(TMUDForm& session, const ButtonRec& button, bool down) {
  std::string caption = down && !button.OnCaption.empty() ? button.OnCaption : button.OffCaption;
  const SpecialChars chars = session.Prefs().EffectiveChars();
  // Escapes are encoded before the expansion and decoded after it, so that escaped characters come
  // through as plain text instead of being expanded.
  EncodeEscapes(caption, chars);
  caption = session.ExpandText(caption, 0);
  DecodeEscapes(caption, chars);
  return caption;
}

ButtonBarPanel::ButtonBarPanel(TMUDForm& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setAutoFillBackground(true);
  hide();
}

std::vector<BarButton*> ButtonBarPanel::Controls() const {
  const QList<BarButton*> list = findChildren<BarButton*>(Qt::FindDirectChildrenOnly);
  return std::vector<BarButton*>(list.begin(), list.end());
}

void ButtonBarPanel::ReleaseControl(ButtonRec& button) {
  if (auto* control = dynamic_cast<BarButton*>(button.Control)) {
    control->hide();
    // Taking the parent away removes the control from Controls() at once, while deleteLater puts
    // off the deletion, so a control can be released during its own click.
    control->setParent(nullptr);
    control->deleteLater();
  }
  button.Control = nullptr;
}

BarButton* ButtonBarPanel::CreateBarButton(ButtonRec& record, int k) {
  auto* b = new BarButton(this);
  b->Tag = k;
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSize(8);
  b->setFont(f);
  b->SetMargin(record.Margin);
  if (!record.Bitmap.empty()) {
    const QString file = Cp1252ToQString(record.Bitmap);
    if (QFileInfo::exists(file)) b->SetGlyph(QPixmap(file));
  }
  if (record.AutoSize)
    b->resize(60, 23);
  else
    b->resize(record.Width, record.Height);
  if (record.AutoPos)
    b->move(1, 1);
  else
    b->move(record.Left, record.Top);
  // Tag is read at the time of the click, not k captured, because UpdateBarButton renumbers the
  // control when its record moves in the list.
  connect(b, &QAbstractButton::clicked, this, [this, b] {
    // The control has changed its own state; the press follows it.
    Press(b->Tag);
    if (OnPressed) OnPressed();
  });
  b->installEventFilter(this);
  record.Control = b;
  b->show();
  return b;
}

bool ButtonBarPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* b = qobject_cast<BarButton*>(watched);
    auto* me = static_cast<QMouseEvent*>(event);
    // Alt must be the only modifier apart from the keypad flag. Returning true keeps the press
    // from the button, so editing does not also press it.
    const bool altLeft = me->button() == Qt::LeftButton &&
                         (me->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    if (b && (me->button() == Qt::RightButton || altLeft)) {
      if (OnEditButton) OnEditButton(b->Tag);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// With the layout off, an Update caused by the command returns at once. The old value is put back
// rather than true, so a nested press does not turn it on too early; if the session has gone, no
// member is touched.
void ButtonBarPanel::Press(int k) {
  const bool saved = LayoutEnabled;
  LayoutEnabled = false;
  std::weak_ptr<void> alive = session_.AliveToken();
  PressBarButton(session_, k);
  if (alive.expired()) return;
  LayoutEnabled = saved;
}

void ButtonBarPanel::Update() {
  if (!LayoutEnabled) return;
  PrefData& prefs = session_.Prefs();
  position_ = prefs.ButtonBarPos;
  // Positions 0 to 3 show the bar, 2 and 3 being vertical. Anything else becomes 4, which hides
  // it, and OnDock is still told.
  if (position_ < 0 || position_ > 3) {
    position_ = 4;
    hide();
    if (OnDock) OnDock(position_);
    return;
  }
  const bool vertical = position_ >= 2;
  if (OnDock) OnDock(position_);
  show();
  std::weak_ptr<void> alive = session_.AliveToken();
  // A button's command may change the list while this walks it: go by
  // position and look again at every step.
  for (int i = 0; i < prefs.Buttons.Count(); ++i) {
    ButtonRec* record = prefs.Buttons.Get(i);
    if (!record || record->Separator) continue;
    if (!record->Control) CreateBarButton(*record, i + 1);
    const bool wanted = WantedButtonState(session_, *record);
    if (alive.expired()) return;
    record = prefs.Buttons.Get(i);
    if (!record) continue;
    if (wanted != record->Down) {
      Press(i + 1);
      if (alive.expired()) return;
      record = prefs.Buttons.Get(i);
      if (!record) continue;
      // Press flips toggles only. Setting the state here covers push buttons with a Value: when it
      // turns true the command runs once, and the next Update finds Down already true.
      record->Down = wanted;
    }
    if (auto* control = dynamic_cast<BarButton*>(record->Control))
      UpdateBarButton(*record, i + 1, *control);
    if (alive.expired()) return;
  }
  // Laid out after the loop, when the commands have run and the list has its final contents.
  const BarLayout layout = LayoutBarButtons(prefs.Buttons, vertical);
  for (int i = 0; i < prefs.Buttons.Count() && i < static_cast<int>(layout.places.size()); ++i) {
    ButtonRec* record = prefs.Buttons.Get(i);
    if (!record || !layout.places[i]) continue;
    if (auto* control = dynamic_cast<BarButton*>(record->Control)) {
      const ButtonPlace& p = *layout.places[i];
      control->setGeometry(p.left, p.top, p.width, p.height);
    }
  }
  if (vertical)
    setFixedWidth(std::max(layout.extent, 2));
  else
    setFixedHeight(std::max(layout.extent, 2));
}

void ButtonBarPanel::UpdateBarButton(ButtonRec& record, int k, BarButton& control) {
  control.Tag = k;
  // A toggle keeps its state by itself (its own group); a push button has none.
  control.SetGroupIndex(record.IsToggle ? k : 0);
  control.AllowAllUp = true;
  // Comes after SetGroupIndex, since SetDown refuses to put a button of group 0 down.
  control.SetDown(record.IsToggle && record.Down);
  const bool down = record.IsToggle && record.Down;
  const auto [fore, back] = session_.Prefs().ColorPair(down ? record.OnColor : record.OffColor);
  const std::string caption = BarButtonCaption(session_, record, down);
  if (caption != control.Caption) {
    control.Caption = caption;
    control.setText(Cp1252ToQString(caption));
  }
  // A back value of -16 takes both face and text colour from the panel's palette, and fore is then
  // ignored.
  QColor face = back == -16 ? palette().color(QPalette::Button) : FromColorValue(back);
  QPalette pal = control.palette();
  pal.setColor(QPalette::ButtonText,
               back == -16 ? palette().color(QPalette::ButtonText) : FromColorValue(fore));
  if (face != control.Color || pal != control.palette()) {
    control.Color = face;
    control.setPalette(pal);
    control.update();
  }
}

}  // namespace tessel
