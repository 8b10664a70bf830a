#pragma once

#include "common/rights.h"
#include "framework/fields/item.h"

#include <set>

namespace tarvo {

/// What a clerk types into a field: of the header when `line` is −1, else of that line,
/// counted from 0. Nothing where he types nothing.
using Typist = std::function<std::optional<Value>(const Field& field, int line)>;

/// Keys a document into `form` without a window, as a clerk of `rights` keys it with Tab: on each
/// page where something is typed, every control that Tab stops at is entered and left in reading
/// order, on the header and on each line of its grids, so that the rules that the screen runs
/// there work out what follows from what is typed. Which control is shown, is entered and takes
/// typing is the controls' own rule, under their containers and rights; no adjustment program
/// runs, since no window is made. What is typed stands from the start and again after each
/// rule, except in the control being entered, which is blank until the clerk types into it; a
/// key whose pick list brings in more is chosen there. The entry holds the lines already.
/// Gives the fields, each with its line, that took what was typed: a value that no control
/// takes is missing from it, though it stands in the document.
std::set<std::pair<int, QString>> keyIn(Entry& e, const Item& form, const Typist& typist,
                                        const Rights& rights = {});

} // namespace tarvo
