#pragma once

#include "framework/fields/item.h"

#include <QSize>

namespace tarvo {

/// A window that is nothing but its form: a dialog, a calculator, a settings screen.
struct Screen {
    enum Size { OfContent, Roomy, FillsDesk };

    QString name;
    QString caption;
    Item form;

    /// After the fields have their first values, before the window is shown.
    Rule onOpen = {};

    EditState state = EditState::Editing;
    Size size = OfContent;

    /// The adjustment program is Scr_ and this; by default Scr_ and the name.
    QString formSet = {};
    bool isAdjustable = true;
    bool takesFormColour = true;
    /// Its background, as 0xRRGGBB, in place of the form colour.
    std::optional<unsigned> colour = {};
    /// The size of its inside, below the title, when the form sets one; else that of its content.
    QSize inside = {};

    /// Where its top left corner stands, in the main window's character cells; centred when not given.
    std::optional<ListPlace> at = {};
};

/// The form set's name of the many dialogs and lists that share one adjustment program.
inline constexpr auto stdforms = "stdforms";

/// Shows a modal dialog and waits. Gives its entries when it was confirmed.
std::optional<Entry> ask(Workstation& ws, const Screen& dialog, const Rights& rights = {});

/// Opens a screen of the menu and returns at once. A modal one blocks its main window.
void open(Workstation& ws, const Screen& screen, const Opening& opening = {}, bool isModal = false);

/// The calendar window, showing `day`. Gives the day that was chosen.
std::optional<Date> askDay(Workstation& ws, Date day);

/// Qt's file dialog. `filter` is as "JPG (*.jpg)"; `confirm` is its button's caption.
std::optional<QString> askFile(Workstation& ws, const QString& caption, const QString& filter,
                               const QString& confirm, const QString& folder = ".");

/// The folder dialog, opened at `folder`. Gives the chosen folder.
std::optional<QString> askFolder(Workstation& ws, const QString& prompt, const QString& folder = ".");

} // namespace tarvo
