#pragma once

#include <QPlainTextEdit>

namespace tarvo::adjust {

/// A program's text, with its line numbers in a margin and JavaScript highlighted.
class CodeEdit : public QPlainTextEdit {
public:
    explicit CodeEdit(QWidget* parent = nullptr);

    /// Puts the cursor at the start of a line, counted from 1, and marks it.
    void goToLine(int line);

    int marginWidth() const;
    void paintMargin(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitMargin();

    QWidget* margin_;
};

} // namespace tarvo::adjust
