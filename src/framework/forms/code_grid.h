#pragma once

#include "framework/fields/screen.h"

namespace tarvo {

/// A screen on which one small table is edited as a whole. A row whose key is left blank is
/// dropped, and a save writes only the rows and fields that the user changed.
struct CodeGrid {
    QString name;
    QString caption;
    const View& view;
    Items columns;
    EditState state = EditState::Browsing;

    /// With it, the screen has the Print and Adjust buttons.
    std::function<void(Workstation&, const Rights&)> print = {};
};

/// `declare` is called whenever the screen is opened.
void addCodeGrid(Catalogue& catalogue, const QString& name, std::function<CodeGrid()> declare);

} // namespace tarvo
