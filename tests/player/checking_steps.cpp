/*
 * Compares what the program shows with the words of a step and reports a difference through
 * mismatch(), the expected thing first and the found one second. Most checks look up a control on
 * the front form or ask the desk, the menu or the focused widget. The print-out checks share
 * lastPrintOut() and squeezed(), which reduce a preview or a PDF to one comparable string.
 * checkingSteps() gives these functions their step names.
 */
#include "framework/fields/message_window.h"
#include "framework/output/page_view.h"
#include "platform/values/files.h"
#include "player/hands.h"
#include "player/steps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

namespace tarvo::test {
namespace {

void shows(Stage& stage, const Words& words)
{
    const Target target = targetNamed(stage, words[0]);
    if (const int rows = target.view ? rowsIn(stage.form(), *target.view) : 1;
        target.line < 0 || target.line >= rows)
        mismatch(QString("a line %1").arg(target.line + 1), QString("%1 lines").arg(rows));
    // The comparison goes by the target's field type and not by plain string equality.
    if (const QString expected = words.mid(1).join(u' ');
        !isSame(target.type(), expected, target.shownText()))
        mismatch(inQuotes(expected), inQuotes(target.shownText()));
}

void state(Stage& stage, const Words& words)
{
    // A word that is no number becomes 0 here and so is compared as state 0.
    if (const int found = int(stage.form().entry().pCondflag); found != words[0].toInt())
        mismatch("state " + words[0], QString::number(found));
}

void front(Stage& stage, const Words& words)
{
    // With no window in front, the background answers to its own name; without that either, the
    // name to expect is "none".
    const QWidget* window = stage.desk().front() ? stage.desk().front() : stage.desk().background();
    if (const QString found = window ? window->objectName() : "none";
        found.compare(words[0], Qt::CaseInsensitive) != 0)
        mismatch(words[0] + " in front", found);
}

// The first thing found under the name decides, in the order menu item, button, control, picture
// button. A disabled menu item therefore answers no even if an enabled button has the same name,
// and a name found nowhere counts as withheld.
bool isOffered(Stage& stage, const QString& name)
{
    if (const QAction* item = stage.main().menuItem(name))
        return item->isEnabled();
    if (stage.desk().front()) {
        if (const ButtonControl* button = findButton(stage.form(), name))
            return !button->widget()->isHidden() && button->isVisible() && button->widget()->isEnabled();
        // A field is offered when it takes input; being visible is not enough for it. Other
        // controls need only be visible.
        if (const auto target = findTarget(stage.form(), name))
            return target->field() ? target->field()->takesInput() : target->control->isVisible();
    }
    const QAbstractButton* picture = pictureButton(stage, name);
    return picture && picture->isVisible() && picture->isEnabled();
}

template <bool expected>
void offered(Stage& stage, const Words& words)
{
    if (isOffered(stage, words[0]) != expected)
        mismatch(words[0] + (expected ? " to be offered" : " to be withheld"),
                 expected ? "it withheld" : "it offered");
}

void lists(Stage& stage, const Words& words)
{
    RowView* view = findRowView(stage.form());
    if (!view)
        mismatch("a list or grid", "none on " + stage.form().objectName());
    QStringList found;
    for (int row = 0; row < rowsIn(stage.form(), *view); ++row)
        found += view->textAt(row, 0);
    // The first column must match in order and in number, so a step without words demands an empty
    // list.
    if (!std::ranges::equal(words, found, std::bind_front(isSame, FieldType::Text)))
        mismatch(inQuotes(words.join(", ")), inQuotes(found.join(", ")));
}

// Takes out blanks, commas and the ideographic space, because a print-out splits and pads its
// texts for layout. "1,234" and "12 34" both become "1234".
QString squeezed(QString text)
{
    static const QRegularExpression blanksAndCommas(R"([\s,\x{3000}])");
    return text.remove(blanksAndCommas);
}

/// The preview in front, or else what went to the printer.
QString lastPrintOut(Stage& stage)
{
    // The desk is asked only while the program runs; after its end the printed file alone is left
    // to look at.
    const Window* window = stage.isRunning() ? stage.desk().front() : nullptr;
    if (const auto* view =
            window ? dynamic_cast<PageView*>(window->findChild<QAbstractScrollArea*>("pages")) : nullptr) {
        QString shown;
        // The blank keeps neighbouring texts apart in failure messages; the comparisons squeeze it
        // out again.
        for (const paper::Page& page : view->printout().pages)
            for (const paper::Text& text : page.texts)
                shown += text.words + u' ';
        return shown;
    }
    // textOfPdf() needs a file, so a run that printed nothing fails here with a clear message.
    if (!QFile::exists(stage.path("printer.pdf")))
        mismatch("a print-out", "none");
    return textOfPdf(stage.path("printer.pdf"));
}

// The words must appear in the given order, without overlapping. Without words the step still
// demands that there is a print-out.
void printed(Stage& stage, const Words& words)
{
    const QString text = lastPrintOut(stage), page = squeezed(text);
    qsizetype from = 0;
    for (const QString& word : words) {
        const qsizetype at = page.indexOf(squeezed(word), from);
        if (at < 0)
            mismatch(inQuotes(word) + " in its turn", inQuotes(text.simplified().left(3000)));
        // The search goes on behind the last match: on a page "AB12AB" the words AB and AB are
        // found at 0 and 4, and a third AB, sought from 6, fails.
        from = at + squeezed(word).size();
    }
}

// Blanks are gone on both sides, so a word is also found across two neighbouring texts: "12"
// beside "34" contains "23".
void unprinted(Stage& stage, const Words& words)
{
    const QString page = squeezed(lastPrintOut(stage));
    for (const QString& word : words)
        if (page.contains(squeezed(word)))
            mismatch("no " + inQuotes(word), "it printed");
}

void shot(Stage& stage, const Words& words)
{
    const QString path = stage.path(words[0]);
    makeFolder(QFileInfo(path).path());
    // A null format lets Qt choose by the file's suffix. A name without one gives it nothing to go
    // by, hence the explicit PNG.
    if (!stage.main().grab().save(path, QFileInfo(path).suffix().isEmpty() ? "PNG" : nullptr))
        mismatch("a picture at " + path, "that it cannot be written");
}

void fits(Stage& stage, const Words&)
{
    const QSize needed = stage.form().smallestFit(), room = stage.form().size();
    // boundedTo() takes the smaller width and the smaller height separately, so the result equals
    // the needed size only if both fit. A need of 640 x 480 in a room of 800 x 400 gives 640 x 400
    // and fails.
    if (needed.boundedTo(room) != needed)
        mismatch(QString("a window within %1 x %2").arg(room.width()).arg(room.height()),
                 QString("%1 x %2").arg(needed.width()).arg(needed.height()));
}

void sized(Stage& stage, const Words& words)
{
    const QSize inside = stage.form().controls().front()->widget()->size();
    if (inside != QSize(words[0].toInt(), words[1].toInt()))
        mismatch(QString("an inside of %1 x %2").arg(words[0], words[1]),
                 QString("%1 x %2").arg(inside.width()).arg(inside.height()));
}

/// The control's caption, or its words when it has none, as the window draws them: the colour of
/// most of its pixels is the paper, and some of them are all but the ink.
void colours(Stage& stage, const Words& words)
{
    const Control& control = *targetNamed(stage, words[0]).control;
    const QWidget& drawn = control.label() ? *static_cast<QWidget*>(control.label()) : *control.widget();
    FormWindow& window = stage.form();
    // The window is grabbed, not the widget by itself, so that what lies behind a transparent
    // caption is in the picture too.
    const QImage image = window.grab({drawn.mapTo(&window, QPoint()), drawn.size()}).toImage();
    const QColor ink(words[1]), paper(words[2]);
    QHash<QRgb, int> counts;
    // The loops run over the image's own size, which on a scaled screen is larger than the
    // widget's. The mask drops the alpha bits so that one colour is one key.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & RGB_MASK];
    // If the picture has no black, the count of this start value is 0 and the first colour met
    // replaces it.
    QRgb most = 0;
    for (auto each = counts.cbegin(); each != counts.cend(); ++each)
        if (each.value() > counts.value(most))
            most = each.key();
    // Smoothed letters rarely reach the full ink colour, so each channel may be off by up to 31.
    // For ink #000080 a pixel #101090 differs by 16, 16 and 16 and is near.
    const auto isNear = [&](QRgb pixel) {
        const QColor c(pixel);
        return std::max({std::abs(c.red() - ink.red()), std::abs(c.green() - ink.green()),
                         std::abs(c.blue() - ink.blue())}) < 32;
    };
    const QString found = QColor(most).name();
    // The paper must match exactly, unlike the ink, since it is a plain area.
    if (found != paper.name())
        mismatch(words[0] + " on " + paper.name(), "it on " + found);
    if (std::ranges::none_of(counts.keys(), isNear))
        mismatch(words[0] + " in " + ink.name(), "no such pixel");
}

// Without words the step demands that no note is shown; with words the note must contain them and
// stand in its place.
void noted(Stage& stage, const Words& words)
{
    const QLabel* note = stage.desk().shownNote();
    const QString expected = words.join(u' ');
    if (!note) {
        if (!expected.isEmpty())
            mismatch("a note that says " + inQuotes(expected), "none");
        return;
    }
    if (expected.isEmpty())
        mismatch("no note", "one that says " + inQuotes(note->text()));
    if (!note->text().contains(expected))
        mismatch("a note that says " + inQuotes(expected), "one that says " + inQuotes(note->text()));
    const QSize cell = stage.desk().characterCell();
    // The place is given in character cells and turned into pixels: cell 2, 3 with characters of 8
    // x 16 gives 16, 48.
    const QPoint corner(noteCell.x() * cell.width(), noteCell.y() * cell.height());
    if (note->pos() != corner)
        mismatch(QString("the note at %1, %2").arg(corner.x()).arg(corner.y()),
                 QString("it at %1, %2").arg(note->x()).arg(note->y()));
}

void in(Stage& stage, const Words& words)
{
    const Control* current = stage.form().current();
    // The caret shows where the user is: it must be in that control's widget, in the window that
    // has the keyboard.
    const QWidget* caret = QApplication::focusWidget();
    // Worked out while current is still the grid: the caret may sit in an editor inside the grid's
    // widget, and the next step replaces the grid by its column.
    const bool showsCaret =
        current && caret && (current->widget() == caret || current->widget()->isAncestorOf(caret));
    // Names lead to a column of a grid, whereas the form reports the grid itself as current, so
    // the two are brought to the same level here.
    if (const auto* grid = dynamic_cast<const GridControl*>(current))
        current = grid->enteredColumn();
    const Target target = targetNamed(stage, words[0]);
    // Inside a view the line must agree as well, or the right column of a wrong row would pass.
    if (current != target.control || (target.view && stage.form().entry().lineIndex() != target.line))
        mismatch("the user in " + words[0],
                 current ? "them in " + inQuotes(current->caption()) : "them in no control");
    if (!showsCaret)
        mismatch("the caret in " + words[0], caret ? "it in " + inQuotes(caret->objectName()) : "no caret");
}

/// A pad of the bar menu is open, with the item of that caption lit.
void lit(Stage&, const Words& words)
{
    const auto* pad = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!pad)
        mismatch("an open pad with " + inQuotes(words[0]) + " lit", "none open");
    const QAction* item = pad->activeAction();
    // The ampersands that mark the shortcut letters are part of the item's text, so "&Print" is
    // compared as "Print".
    const QString caption = item ? QString(item->text()).remove(u'&') : QString();
    if (caption != words[0])
        mismatch(inQuotes(words[0]) + " lit", item ? inQuotes(caption) + " lit" : "no item lit");
}

} // namespace

std::vector<Step> checkingSteps()
{
    // One template serves "offered" and "withheld", so the two are exact opposites. The print-out
    // steps alone carry false, and their lookup copes with a program that is not running.
    return {
        {"shows", 2, true, shows},
        {"state", 1, true, state},
        {"front", 1, true, front},
        {"offered", 1, true, offered<true>},
        {"withheld", 1, true, offered<false>},
        {"lists", 0, true, lists},
        {"printed", 0, false, printed},
        {"unprinted", 1, false, unprinted},
        {"shot", 1, true, shot},
        {"fits", 0, true, fits},
        {"sized", 2, true, sized},
        {"colours", 3, true, colours},
        {"noted", 0, true, noted},
        {"in", 1, true, in},
        {"lit", 1, true, lit},
    };
}

} // namespace tarvo::test
