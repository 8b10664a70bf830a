#pragma once

#include "player/stage.h"
#include "player/targets.h"

class QAbstractButton;

/// What a clerk's hands do, as real key and mouse events.
namespace tarvo::test {

/// Each fails the step when there is no such thing.
Target targetNamed(Stage& stage, const QString& name);

/// A button of the picture menu, unless a modal window covers it; null when there is none.
QAbstractButton* pictureButton(Stage& stage, const QString& name);

/// Clicks on the tabs of the pages that the control is on. False when the user was kept elsewhere.
bool turnTo(Control& control);

/// Clicks into the control, without changing it. False when a rule kept the user elsewhere.
bool enter(const Target& target);

/// Takes the user out of the control that they are in, with its leave rules, and into none.
void leave(FormWindow& window);

/// Replaces the value of the control that has been entered.
void replace(const Target& target, const QString& value);

void click(const Target& target, Qt::MouseButton button, bool isDouble = false);
void typeText(QWidget& window, const QString& text);

} // namespace tarvo::test
