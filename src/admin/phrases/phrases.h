#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::admin {

RecordScreen phraseScreen();

/// The lists that text fields open: the phrases of a group, and all phrases from a code on.
void addPhraseLists(Catalogue& catalogue);

/// Whether a field of group `group` offers the phrases of group `title`: the title begins with
/// the group, or with one of the shared titles. A title shorter than the group is not offered.
bool isOffered(const QString& title, const QString& group);

} // namespace tarvo::admin
