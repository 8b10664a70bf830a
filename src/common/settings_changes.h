#pragma once

#include "common/settings.h"

namespace tarvo {

/// The ten settings strings in the order in which changes are told: first, second to ninth, tenth.
std::array<QString, 10> settingsStrings(const Settings& settings);

/// What changed, byte by byte, from `before` to `now`: for each string that changed its tag
/// ("<參 >", "<參2>" ... "<參0>"), a note of the lengths when they differ, and each changed
/// position right-aligned in four, ":", the old byte, "/", the new one and ",". A position past
/// the end of a string holds "^". Empty when nothing changed.
QString describeChanges(const std::array<QString, 10>& before, const std::array<QString, 10>& now);

} // namespace tarvo
