#include "platform/ui/dialogtasten.h"

#include "platform/ui/tabfolge.h"
#include "platform/ui/titelbreite.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

namespace {

bool istEnter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    return m == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
}

// The whole text of `edit` selected, with its start in sight (as a filled edit shows its value).
void markiereGanz(QLineEdit* edit) {
    const int laenge = static_cast<int>(edit->text().size());
    edit->setSelection(laenge, -laenge);
}

// The edit that takes what is typed into `w`: the edit itself, or that of an editable choice.
QLineEdit* eingabeVon(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit;
    if (auto* wahl = qobject_cast<QComboBox*>(w)) return wahl->lineEdit();
    return nullptr;
}

// Whether Tab stops at `w` of `dialog` now.
bool nimmtFokus(const QWidget* w, const QDialog* dialog) {
    return w->window() == dialog && w->isVisibleTo(dialog) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

class TDialogTasten : public QObject {
public:
    explicit TDialogTasten(QDialog* dialog) : QObject(dialog), k_dialog(dialog) { dialog->installEventFilter(this); }

    void setzeStart(QWidget* start) { k_start = start; }

    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (ziel != k_dialog) {
            // An edit of the dialog reached by Tab or Shift+Tab: its whole text, before the edit
            // selects it on its own with its end in sight. A click places the cursor.
            if (e->type() == QEvent::FocusIn) {
                const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
                auto* edit = qobject_cast<QLineEdit*>(ziel);
                if ((grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason) && edit &&
                    edit->inputMask().isEmpty())
                    markiereGanz(edit);
            }
            return false;
        }
        if (e->type() == QEvent::Show && !k_eingerichtet) {
            richteKnoepfeEin();
            ordneTabFolge(k_dialog);
            gibTitelPlatz(k_dialog);
            beobachteEdits();
            oeffneImStart();
        }
        if (!istEnter(e)) return false;
        // A focused push button presses itself; Enter that reaches the dialog came from any
        // other control and goes to the default button.
        if (k_standard && k_standard->isVisible() && k_standard->isEnabled()) k_standard->click();
        e->accept();
        return true;
    }

private:
    // On the first show, before the dialog picks a default of its own: every push button
    // presses itself on Enter, and the default is the one made default, else id 1.
    void richteKnoepfeEin() {
        k_eingerichtet = true;
        QPushButton* standard = nullptr;
        QPushButton* eins = nullptr;
        for (QPushButton* k : k_dialog->findChildren<QPushButton*>()) {
            if (k->window() != k_dialog) continue;
            k->setAutoDefault(true);
            if (k->isDefault() && !standard) standard = k;
            if (k->objectName() == QLatin1String("id1")) eins = k;
        }
        if (!standard && eins) {
            eins->setDefault(true);
            standard = eins;
        }
        k_standard = standard;
    }

    void beobachteEdits() {
        for (QLineEdit* edit : k_dialog->findChildren<QLineEdit*>())
            if (edit->window() == k_dialog) edit->installEventFilter(this);
    }

    // The dialog opens on its start control, else on the first control of Tab's order; an edit
    // there has its whole text selected, so that what is typed at once replaces it. The window is
    // not active yet: the control becomes its focus and has it once the window is. A first control
    // that is no edit is left to Qt, which gives it the focus as the window becomes active (and
    // picks the default button as it always has).
    void oeffneImStart() {
        QWidget* start = k_start && nimmtFokus(k_start, k_dialog) ? k_start.data() : nullptr;
        if (!start) {
            for (QWidget* w = k_dialog->nextInFocusChain(); !start && w && w != k_dialog;
                 w = w->nextInFocusChain())
                if (nimmtFokus(w, k_dialog) && !w->focusProxy()) start = w;
            if (!start || !eingabeVon(start)) return;
        }
        if (QLineEdit* edit = eingabeVon(start); edit && edit->inputMask().isEmpty()) markiereGanz(edit);
        start->setFocus(Qt::OtherFocusReason);
    }

    QDialog* k_dialog;
    QPointer<QPushButton> k_standard;
    QPointer<QWidget> k_start;
    bool k_eingerichtet = false;
};

TDialogTasten* tastenVon(QDialog* dialog) {
    if (!dialog) return nullptr;
    for (QObject* kind : dialog->children())
        if (auto* t = dynamic_cast<TDialogTasten*>(kind)) return t;
    return nullptr;
}

class TEnterKnopf : public QObject {
public:
    TEnterKnopf(QLineEdit* feld, QAbstractButton* knopf) : QObject(feld), k_knopf(knopf) { feld->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override {
        if (!istEnter(e)) return false;
        if (k_knopf && k_knopf->isEnabled()) k_knopf->click();
        e->accept();
        return true;
    }

    QAbstractButton* knopf() const { return k_knopf; }

private:
    QPointer<QAbstractButton> k_knopf;
};

}  // namespace

void richteTastenEin(QDialog* dialog) {
    static const char* const MERKMAL = "orvaskDialogTasten";
    if (!dialog || dialog->property(MERKMAL).toBool()) return;
    dialog->setProperty(MERKMAL, true);
    new TDialogTasten(dialog);
}

void setzeStartfeld(QDialog* dialog, QWidget* start) {
    richteTastenEin(dialog);
    if (TDialogTasten* t = tastenVon(dialog)) t->setzeStart(start);
}

void enterDrueckt(QLineEdit* feld, QAbstractButton* knopf) {
    if (feld && knopf) new TEnterKnopf(feld, knopf);
}

QAbstractButton* enterKnopf(const QLineEdit* feld) {
    if (!feld) return nullptr;
    for (const QObject* kind : feld->children())
        if (const auto* t = dynamic_cast<const TEnterKnopf*>(kind)) return t->knopf();
    return nullptr;
}
