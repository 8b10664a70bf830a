#pragma once

#include "player/stage.h"

namespace tarvo::test {

using Words = QStringList;

struct Step {
    const char* name;
    int fewestWords;
    bool needsWindow;
    void (*action)(Stage&, const Words&);

    void play(Stage& stage, const Words& words) const;
};

/// Throws Error when there is none.
const Step& stepNamed(const QString& name);

/// Steps on the program folder and its data, steps that act on windows, and checks of windows.
std::vector<Step> dataSteps();
std::vector<Step> actingSteps();
std::vector<Step> checkingSteps();

/// Numbers are the same by value; trailing blanks never matter.
bool isSame(FieldType type, const QString& a, const QString& b);

QString inQuotes(const QString& text);

} // namespace tarvo::test
