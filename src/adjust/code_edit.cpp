/*
 * Gives a plain-text editor a strip of line numbers and JavaScript colouring. The strip is a child
 * widget without data of its own: it asks the editor for its width and hands its paint events
 * back, so the numbers are placed by the same block geometry as the text. A change in the number
 * of lines reserves room through the viewport margins, and a resize lays the strip over that room.
 * The editor's update requests then scroll or repaint the strip together with the text.
 */
#include "adjust/code_edit.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace tarvo::adjust {
namespace {

// The drawing is left to CodeEdit because firstVisibleBlock(), blockBoundingGeometry() and
// contentOffset() are protected in QPlainTextEdit.
class Margin : public QWidget {
public:
    explicit Margin(CodeEdit& edit) : QWidget(&edit), edit_(edit) {}

    QSize sizeHint() const override { return {edit_.marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { edit_.paintMargin(event); }

private:
    CodeEdit& edit_;
};

/// Keywords, strings, numbers and comments, each in a colour of its own.
class Highlighter : public QSyntaxHighlighter {
public:
    explicit Highlighter(QTextDocument* document) : QSyntaxHighlighter(document)
    {
        const auto format = [](QRgb colour, bool isBold = false, bool isItalic = false) {
            QTextCharFormat made;
            made.setForeground(QColor(colour));
            made.setFontWeight(isBold ? QFont::Bold : QFont::Normal);
            made.setFontItalic(isItalic);
            return made;
        };
        // The order matters: highlightBlock() applies the rules in turn, and a later format
        // replaces an earlier one on the same characters. A keyword or number inside a string
        // therefore ends in the string's colour.
        rules_ = {
            {QRegularExpression("\\b(var|let|const|function|return|if|else|for|while|do|break|continue|new|"
                                "switch|case|default|try|catch|finally|throw|typeof|in|of|this|true|false|"
                                "null|undefined)\\b"),
             format(qRgb(0, 0, 160), true)},
            {QRegularExpression("\\b[0-9]+(\\.[0-9]+)?\\b"), format(qRgb(128, 0, 128))},
            {QRegularExpression("\"(\\\\.|[^\"\\\\])*\"|'(\\\\.|[^'\\\\])*'"), format(qRgb(163, 21, 21))},
            {QRegularExpression("//[^\n]*"), format(qRgb(0, 128, 0), false, true)},
        };
        comment_ = format(qRgb(0, 128, 0), false, true);
    }

protected:
    void highlightBlock(const QString& text) override
    {
        for (const auto& [pattern, format] : rules_)
            for (auto match = pattern.globalMatch(text); match.hasNext();) {
                const auto found = match.next();
                setFormat(int(found.capturedStart()), int(found.capturedLength()), format);
            }
        highlightBlockComments(text);
    }

private:
    /// A comment between /* and */ may run over several lines; state 1 marks a line that ends in one.
    void highlightBlockComments(const QString& text)
    {
        // Set on each pass, because Qt compares a line's new state with its old one and highlights
        // the next line again when they differ. That is how opening or closing a comment recolours
        // the lines below.
        setCurrentBlockState(0);
        bool isOpen = previousBlockState() == 1;
        qsizetype start = isOpen ? 0 : text.indexOf("/*");
        while (start >= 0) {
            const qsizetype end = text.indexOf("*/", isOpen ? start : start + 2);
            if (end < 0) {
                setFormat(int(start), int(text.size() - start), comment_);
                setCurrentBlockState(1);
                return;
            }
            setFormat(int(start), int(end + 2 - start), comment_);
            isOpen = false;
            start = text.indexOf("/*", end + 2);
        }
    }

    std::vector<std::pair<QRegularExpression, QTextCharFormat>> rules_;
    QTextCharFormat comment_;
};

} // namespace

CodeEdit::CodeEdit(QWidget* parent) : QPlainTextEdit(parent), margin_(new Margin(*this))
{
    QFont font("Noto Sans Mono CJK TC", 10);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    setLineWrapMode(NoWrap);
    // Measured after setFont(), since the width of a space depends on the font.
    setTabStopDistance(fontMetrics().horizontalAdvance(u' ') * 4);
    // The document is the highlighter's parent and deletes it.
    new Highlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { fitMargin(); });
    // After a scroll the strip's pixels are shifted by the same distance; otherwise the rows that
    // the text repaints are repainted here.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int scrolled) {
        if (scrolled)
            margin_->scroll(0, scrolled);
        else
            margin_->update(0, rect.y(), margin_->width(), rect.height());
    });
    fitMargin();
}

int CodeEdit::marginWidth() const
{
    const int digits = int(QString::number(std::max(1, blockCount())).size());
    return 10 + fontMetrics().horizontalAdvance(u'9') * std::max(digits, 3);
}

void CodeEdit::fitMargin()
{
    setViewportMargins(marginWidth(), 0, 0, 0);
}

void CodeEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect inside = contentsRect();
    margin_->setGeometry(inside.left(), inside.top(), marginWidth(), inside.height());
}

void CodeEdit::paintMargin(QPaintEvent* event)
{
    QPainter painter(margin_);
    painter.fillRect(event->rect(), palette().window());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int current = textCursor().blockNumber();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        // contentOffset() turns document coordinates into those of the viewport, whose top the
        // strip shares.
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > event->rect().bottom())
            break;
        if (block.isVisible() && box.bottom() >= event->rect().top()) {
            // The weight is set for every number drawn, as the painter keeps the font from the
            // block before.
            QFont font = painter.font();
            font.setBold(block.blockNumber() == current);
            painter.setFont(font);
            painter.drawText(QRectF(0, box.top(), margin_->width() - 5, box.height()), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
    }
}

void CodeEdit::goToLine(int line)
{
    // A line below 1 counts as the first; Qt numbers blocks from 0.
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 1) - 1);
    QTextCursor cursor(block);
    // The anchor stays at the start of the line while the position moves to its end, so the
    // selection marks the line.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    centerCursor();
    setFocus();
}

} // namespace tarvo::adjust
