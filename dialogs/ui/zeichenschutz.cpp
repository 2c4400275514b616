#include "dialogs/ui/zeichenschutz.h"

#include "platform/text.h"
#include "platform/ui/qtext.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

bool speicherbar(char32_t cp) { return text::cp1252Code(cp) >= 0; }

// The hint beside an edit: looks like a tooltip, never takes the focus or the mouse, and goes
// away after a few seconds, or at once when its window hides, moves or loses the keyboard.
class TZeichenHinweis : public QLabel {
public:
    explicit TZeichenHinweis(QWidget* fenster)
        : QLabel(fenster, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
          k_fenster(fenster) {
        setObjectName(QStringLiteral("zeichenHinweis"));
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        k_uhr.setSingleShot(true);
        QObject::connect(&k_uhr, &QTimer::timeout, this, &QWidget::hide);
        fenster->installEventFilter(this);
    }

    // Shows `text` beside `edit` and starts the clock that hides it.
    void zeige(const QString& text, const QLineEdit* edit) {
        setFont(edit->font());
        setText(text);
        const QRect schirm = edit->screen() ? edit->screen()->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
        // A long list of characters wraps instead of running off the screen.
        const int hoechstens = std::max(200, schirm.width() / 2);
        setWordWrap(false);
        QSize groesse = sizeHint();
        if (groesse.width() > hoechstens) {
            setWordWrap(true);
            groesse = QSize(hoechstens, heightForWidth(hoechstens));
        }
        resize(groesse);
        // Right of the field; where the screen ends there, above it, so that the field below,
        // where Tab goes on, stays in sight; below it only when there is no room above.
        const QRect feld(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        const QPoint orte[] = {
            {feld.right() + 6, feld.top() + (feld.height() - groesse.height()) / 2},
            {feld.left(), feld.top() - groesse.height() - 3},
            {feld.left(), feld.bottom() + 3},
        };
        QRect platz(orte[2], groesse);
        for (const QPoint& ort : orte)
            if (schirm.contains(QRect(ort, groesse))) {
                platz = QRect(ort, groesse);
                break;
            }
        platz.moveLeft(std::max(schirm.left(), std::min(platz.left(), schirm.right() - groesse.width())));
        platz.moveTop(std::max(schirm.top(), std::min(platz.top(), schirm.bottom() - groesse.height())));
        move(platz.topLeft());
        show();
        raise();
        k_uhr.start(5000);
    }

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (ziel == k_fenster) {
            switch (e->type()) {
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::WindowDeactivate: hide(); break;
            default: break;
            }
        }
        return false;
    }

private:
    QWidget* k_fenster;
    QTimer k_uhr;
};

// Tells the user, beside `edit`, which characters of the input were left out and, when `zuLang`,
// that the rest did not fit whole: the edit takes no more than its length.
void melde(QLineEdit* edit, const QString& fremd, bool zuLang) {
    if (!edit || (fremd.isEmpty() && !zuLang) || !edit->isVisible()) return;
    QWidget* fenster = edit->window();
    auto* hinweis = fenster->findChild<TZeichenHinweis*>(QStringLiteral("zeichenHinweis"), Qt::FindDirectChildrenOnly);
    if (!hinweis) hinweis = new TZeichenHinweis(fenster);
    QStringList zeilen;
    if (!fremd.isEmpty()) {
        QStringList zeichen;
        for (const char32_t cp : fremd.toUcs4()) zeichen << QString::fromUcs4(&cp, 1);
        zeilen << qs("Diese Zeichen können nicht gespeichert werden: ") + zeichen.join(QLatin1Char(' '));
    }
    // maxLength counts UTF-16 units; every character the edit holds is one (Windows-1252 lies in the BMP).
    if (zuLang) zeilen << qs("Das Feld nimmt höchstens %1 Zeichen auf.").arg(edit->maxLength());
    hinweis->zeige(zeilen.join(QLatin1Char('\n')), edit);
}

// A line break would show as a blank but cut the value at the save: it becomes the blank it shows.
QString ohneZeilenumbruch(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// QLineEdit keeps the inserts of one run of typing as one undo step and begins a new one where the
// cursor moves; its own paste begins one before and after the pasted text (by a private call). A
// move of the cursor away and back does the same for an insert of ours. Where a selection is
// replaced, its removal already makes a step of its own.
void beginneSchritt(QLineEdit* edit) {
    if (edit->hasSelectedText() || edit->text().isEmpty()) return;
    const int cursor = edit->cursorPosition();
    edit->setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    edit->setCursorPosition(cursor);
}

}  // namespace

TZeichensatzPruefer::TZeichensatzPruefer(QLineEdit* edit) : QValidator(edit), k_edit(edit) {
    edit->installEventFilter(this);
}

QString TZeichensatzPruefer::fremdeZeichen(const QString& text) {
    QString fremd;
    for (const char32_t cp : text.toUcs4()) {
        if (speicherbar(cp)) continue;
        const QString zeichen = QString::fromUcs4(&cp, 1);
        if (!fremd.contains(zeichen)) fremd += zeichen;
    }
    return fremd;
}

QString TZeichensatzPruefer::ohneFremdeZeichen(const QString& text, int* pos) {
    QString rest;
    int neuePos = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t cp = QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size() &&
                                    QChar::isLowSurrogate(text[i + 1].unicode())
                                ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                : text[i].unicode();
        const int laenge = QChar::requiresSurrogates(cp) ? 2 : 1;
        if (speicherbar(cp)) {
            rest += text.mid(i, laenge);
            if (pos && i < *pos) neuePos += laenge;
        }
        i += laenge;
    }
    if (pos) *pos = neuePos;
    return rest;
}

QValidator::State TZeichensatzPruefer::validate(QString& eingabe, int& pos) const {
    eingabe = ohneZeilenumbruch(eingabe);
    // What no filter has seen keeps what can be stored; the edit takes the rest as its text.
    const QString fremd = fremdeZeichen(eingabe);
    if (fremd.isEmpty()) return Acceptable;
    eingabe = ohneFremdeZeichen(eingabe, &pos);
    // setText clears the undo history before it asks: text from code is cleaned without a word,
    // an insert (which the user can undo) is told about.
    if (k_edit->isUndoAvailable()) melde(k_edit, fremd, false);
    return Acceptable;
}

bool TZeichensatzPruefer::zuLang(const QString& text, int ersetzt) const {
    return text.size() > k_edit->maxLength() - (k_edit->text().size() - ersetzt);
}

bool TZeichensatzPruefer::fuegeEin(const QString& roh, bool ersetztAuswahl) {
    const QString rest = ohneFremdeZeichen(ohneZeilenumbruch(roh));
    const QString fremd = fremdeZeichen(roh);
    const bool abgeschnitten = zuLang(rest, ersetztAuswahl ? static_cast<int>(k_edit->selectedText().size()) : 0);
    if (rest == roh) {
        // Qt pastes it as it is and cuts it at the edit's length.
        melde(k_edit, {}, abgeschnitten);
        return false;
    }
    if (!ersetztAuswahl) k_edit->deselect();
    // As QLineEdit::paste: the selection goes, the text comes at the cursor up to the length, and
    // the paste is one undo step of its own.
    beginneSchritt(k_edit);
    k_edit->insert(rest);
    beginneSchritt(k_edit);
    melde(k_edit, fremd, abgeschnitten);
    return true;
}

bool TZeichensatzPruefer::fuegeEinAus(QClipboard::Mode modus) {
    return fuegeEin(QGuiApplication::clipboard()->text(modus), true);
}

void TZeichensatzPruefer::zeigeKontextmenue(const QPoint& ort) {
    // As QLineEdit::contextMenuEvent, with the edit's own menu.
    QMenu* menue = k_edit->createStandardContextMenu();
    if (!menue) return;
    // The entry that calls the edit's paste (Qt 6.4 connects it by name, later versions maybe not).
    for (QAction* aktion : menue->actions())
        if (QObject::disconnect(aktion, SIGNAL(triggered()), k_edit, SLOT(paste())) ||
            QObject::disconnect(aktion, &QAction::triggered, k_edit, &QLineEdit::paste))
            connect(aktion, &QAction::triggered, this, [this] {
                if (!k_edit->isReadOnly() && !fuegeEinAus(QClipboard::Clipboard)) k_edit->paste();
            });
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->popup(ort);
}

bool TZeichensatzPruefer::eventFilter(QObject* ziel, QEvent* e) {
    if (ziel != k_edit || k_weiter || k_edit->isReadOnly()) return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->matches(QKeySequence::Paste)) {
            // Ctrl+Shift+Insert pastes the selection where there is one (X11), as in QLineEdit.
            const bool auswahl = taste->key() == Qt::Key_Insert &&
                                 taste->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                 QGuiApplication::clipboard()->supportsSelection();
            return fuegeEinAus(auswahl ? QClipboard::Selection : QClipboard::Clipboard);
        }
        const QString getippt = taste->text();
        // Only text the key would insert; keys that edit or call a command pass as they are.
        const QList<uint> zeichen = getippt.toUcs4();
        if (zeichen.isEmpty() ||
            std::any_of(zeichen.begin(), zeichen.end(), [](uint cp) { return !QChar::isPrint(cp); }))
            return false;
        const QString fremd = fremdeZeichen(getippt);
        const QString rest = ohneFremdeZeichen(getippt);
        const bool abgeschnitten = zuLang(rest, static_cast<int>(k_edit->selectedText().size()));
        if (fremd.isEmpty()) {
            // The key goes in as it is; where the field is full, Qt leaves it out.
            melde(k_edit, {}, abgeschnitten);
            return false;
        }
        // Typed, so no undo step of its own: it belongs to the run of typing around it.
        if (!rest.isEmpty()) k_edit->insert(rest);
        melde(k_edit, fremd, abgeschnitten);
        return true;
    }
    case QEvent::InputMethod: {
        auto* ime = static_cast<QInputMethodEvent*>(e);
        const QString roh = ime->commitString();
        if (roh.isEmpty()) return false;
        const QString rest = ohneFremdeZeichen(ohneZeilenumbruch(roh));
        // The commit replaces the selection and, where the input method says so, text beside the cursor.
        const bool abgeschnitten =
            zuLang(rest, static_cast<int>(k_edit->selectedText().size()) + std::max(0, ime->replacementLength()));
        if (rest == roh) {
            melde(k_edit, {}, abgeschnitten);
            return false;
        }
        QInputMethodEvent sauber(ime->preeditString(), ime->attributes());
        sauber.setCommitString(rest, ime->replacementStart(), ime->replacementLength());
        k_weiter = true;
        QCoreApplication::sendEvent(k_edit, &sauber);
        k_weiter = false;
        ime->setAccepted(sauber.isAccepted());
        melde(k_edit, fremdeZeichen(roh), abgeschnitten);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // Where the platform has a selection, the middle button pastes it at the place its press
        // has put the cursor, leaving the edit's own selection (QLineEdit::mouseReleaseEvent).
        if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        return fuegeEin(QGuiApplication::clipboard()->text(QClipboard::Selection), false);
    }
    case QEvent::Drop: {
        auto* ablage = static_cast<QDropEvent*>(e);
        // Text moved or copied within the edit is its own and can be stored.
        if (ablage->source() == k_edit || !ablage->mimeData()) return false;
        const QString roh = ablage->mimeData()->text();
        if (roh.isNull()) return false;
        // A drop goes in at the place it is dropped, without replacing the selection.
        const QString rest = ohneFremdeZeichen(ohneZeilenumbruch(roh));
        const bool abgeschnitten = zuLang(rest, 0);
        if (rest == roh) {
            melde(k_edit, {}, abgeschnitten);
            return false;
        }
        QMimeData sauber;
        sauber.setText(rest);
        QDropEvent neu(ablage->position(), ablage->possibleActions(), &sauber, ablage->buttons(), ablage->modifiers());
        neu.setDropAction(ablage->dropAction());
        k_weiter = true;
        QCoreApplication::sendEvent(k_edit, &neu);
        k_weiter = false;
        ablage->setDropAction(neu.dropAction());
        ablage->setAccepted(neu.isAccepted());
        melde(k_edit, fremdeZeichen(roh), abgeschnitten);
        return true;
    }
    case QEvent::ContextMenu:
        if (k_edit->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        zeigeKontextmenue(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    default: return false;
    }
}

void schuetzeEdit(QLineEdit* edit) {
    if (edit) edit->setValidator(new TZeichensatzPruefer(edit));
}
