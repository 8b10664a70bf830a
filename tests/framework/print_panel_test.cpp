/*
 * Opens one catalogue entry in a desk installation and checks that the visible buttons of its
 * print panel stand from left to right in a fixed order.
 */
#include "support/installation.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(PrintPanel, ButtonsStandInTheOrderUsersKnow)
{
    DeskInstallation here;
    here.catalogue.open(here.ws, "psuptot");
    QWidget* panel = here.desk.findChild<QWidget*>("prtseter1");
    ASSERT_NE(panel, nullptr);
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(panel))
            buttons.push_back(button);
    // findChildren follows the object tree, which says nothing about position, so the buttons are
    // sorted by their x mapped into the panel.
    std::ranges::sort(buttons, {},
                      [panel](QAbstractButton* button) { return button->mapTo(panel, QPoint()).x(); });
    QStringList names;
    for (QAbstractButton* button : buttons)
        names += button->objectName();
    EXPECT_EQ(names,
              (QStringList{"prvbtn", "trsbtn", "prtbtn", "exitbtn", "prtsetbtn", "prgsetbtn", "exportbtn"}));
}

} // namespace
} // namespace tarvo::test
