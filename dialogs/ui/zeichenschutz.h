// Keeps every edit to the characters the data file can store (Windows-1252):
// a character outside it, typed or pasted, is left out and the rest of the
// input is taken, so nothing the user typed turns into "?" at the next save.
// A hint beside the edit names the characters left out; it takes neither the
// focus nor the keyboard, so every key after such a character still lands
// where the user is typing, and it goes away by itself after a few seconds.
// It is a label of the edit's window named "zeichenHinweis", shown as a
// window of its own so that no edge of a small dialog cuts it off.
// A CR or LF becomes a space as it enters, so that the one line the edit
// shows is the value that is stored.
//
// Text that does not fit the edit's length any more (a key typed into a full
// field, a paste that is cut) gets the same hint, naming the length, where the
// platform the program was designed for beeps. Pasted, dropped and input-method
// text loses its unstorable characters before the length applies, and the
// paste stays one undo step of its own, as a paste of storable text is.
#pragma once

#include <QClipboard>
#include <QValidator>

class QLineEdit;

class TZeichensatzPruefer : public QValidator {
    Q_OBJECT
public:
    explicit TZeichensatzPruefer(QLineEdit* edit);
    // The last net for text no filter below has seen (QLineEdit::insert from code): it leaves out what
    // cannot be stored. Text set with setText is changed the same way, without a hint.
    State validate(QString& eingabe, int& pos) const override;

    // The characters of `text` that Windows-1252 cannot hold, each once, in order.
    static QString fremdeZeichen(const QString& text);
    // `text` without those characters; `pos`, a place in `text`, moves with what is left before it.
    static QString ohneFremdeZeichen(const QString& text, int* pos = nullptr);

protected:
    // Every way text enters the edit: a typed key, a paste by key, by the context menu or by the
    // middle button, a drop and an input method's commit string. What can be stored is inserted,
    // the rest left out, without a change of the text in between, so that undo keeps working.
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    // Puts `roh` where a paste puts it (over the selection when `ersetztAuswahl`), without its
    // unstorable characters and its line breaks; says what was left out or cut. Returns false,
    // having changed nothing, when `roh` can go in as it is: the caller lets Qt insert it then.
    bool fuegeEin(const QString& roh, bool ersetztAuswahl);
    // Whether `text`, put in for `ersetzt` characters of the edit, is longer than the room left.
    bool zuLang(const QString& text, int ersetzt) const;
    // The paste of the clipboard's `modus` as a key or the context menu calls it.
    bool fuegeEinAus(QClipboard::Mode modus);
    // The edit's standard context menu, its "Paste" through fuegeEinAus.
    void zeigeKontextmenue(const QPoint& ort);

    QLineEdit* k_edit;
    // Set while an event that has been cleaned goes on to the edit.
    bool k_weiter = false;
};

// Installs the check on `edit` (any edit of any dialog).
void schuetzeEdit(QLineEdit* edit);
