// Enter and the focus in the program's dialogs, as users know them from dialogs: Enter on a
// focused push button presses that button; anywhere else it presses the
// dialog's default button (the one made default, else the button with id 1,
// else nothing). An entry field tied to a button with enterDrueckt() presses
// that button instead, so that what was typed there is taken, not thrown
// away by the default button. When the dialog is first shown, Tab is set to
// go through its controls in the order they are laid out (platform/ui/tabfolge.h).
//
// The focus, as the dialog manager of Windows gives it: the dialog opens on its
// start control (setzeStartfeld), else on the first control of Tab's order; an
// edit that gets the focus as the dialog opens, or by Tab or Shift+Tab, has its
// whole text selected (with its start in sight), so that what is typed replaces
// it. A click places the cursor and selects nothing; an edit that gets the focus
// back as its window becomes active again keeps what it had selected.
#pragma once

class QAbstractButton;
class QDialog;
class QLineEdit;
class QWidget;

// Gives `dialog` this behaviour. Call it once, in the constructor: the push
// buttons are set up when the dialog is shown, so buttons made later count too.
// Shown, the dialog is also made wide enough for its whole title (titelbreite.h).
void richteTastenEin(QDialog* dialog);

// `dialog` opens on `start` instead of the first control of Tab's order (while
// `start` can take the focus when the dialog is first shown). Gives the dialog
// this behaviour if it has not got it yet.
void setzeStartfeld(QDialog* dialog, QWidget* start);

// Enter in `feld` presses `knopf` (when it is enabled) and goes no further.
void enterDrueckt(QLineEdit* feld, QAbstractButton* knopf);

// The button that Enter in `feld` presses (see enterDrueckt); null for none.
QAbstractButton* enterKnopf(const QLineEdit* feld);
