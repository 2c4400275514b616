#pragma once
// Escape and the close button of the title bar on a message box, as the program's design expects
// them of a Windows box: a box with a Cancel button takes both as Cancel, a box with OK alone as
// OK; any other box (a Yes/No question) is answered by its buttons only: Escape and the close do
// nothing, and the title bar offers no close button where the window manager honours that.
// QMessageBox by itself would pick a No button for Escape and for the close.
//
// Header only: the import plug-in, which links none of the program's libraries, shows its boxes
// with the same rule.

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QObject>

namespace meldungstasten {

// Keeps a box without an answer for Escape open: eats Escape and refuses the close.
class TNurKnoepfe : public QObject {
public:
    explicit TNurKnoepfe(QMessageBox* box) : QObject(box) { box->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cancel)) return true;
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return false;
    }
};

}  // namespace meldungstasten

// Gives `box` the rule above by the standard buttons it has. Call it once its buttons are set,
// before it is shown.
inline void richteMeldungsTastenEin(QMessageBox* box) {
    const QMessageBox::StandardButtons knoepfe = box->standardButtons();
    if (knoepfe & QMessageBox::Cancel) {
        box->setEscapeButton(QMessageBox::Cancel);
    } else if (knoepfe == QMessageBox::Ok) {
        box->setEscapeButton(QMessageBox::Ok);
    } else {
        // A title without a close button: the hint counts only where the window is customized.
        box->setWindowFlags((box->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                            ~Qt::WindowCloseButtonHint);
        new meldungstasten::TNurKnoepfe(box);
    }
}
