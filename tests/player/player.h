#pragma once

#include "support/off_screen.h"

#include <optional>

namespace tarvo::test {

/// Plays a scenario in a program folder, which is set up if it is new. Gives the file, the line
/// and what went wrong there, or nothing when every step held.
std::optional<QString> play(const QString& scenario, const QString& name, const QString& folder);
std::optional<QString> playFile(const QString& path, const QString& folder);

} // namespace tarvo::test
