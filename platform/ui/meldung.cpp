/*
 * Turns Windows-style flag values into a QMessageBox and turns the pressed button back into a
 * Windows result. Every meldung() call goes through meldungsDienst(), which returns the installed
 * service or, while none is installed, the static Qt service. The Qt service falls back to the
 * active window as parent, builds the box, runs it modally and maps the result. The test double
 * answers from its queue and records each message. The only shared state is the atomic service
 * pointer.
 */
#include "platform/ui/meldung.h"

#include "platform/ui/meldungstasten.h"
#include "platform/ui/qtext.h"
#include "platform/ui/titelbreite.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <atomic>

namespace {

// The function-local static is built on first use and lives until the program exits, so a pointer
// to it handed out by setzeMeldungsDienst stays valid.
QtMeldungsDienst& standardDienst()
{
    static QtMeldungsDienst dienst;
    return dienst;
}

// Null stands for the standard service, which is why meldungsDienst() never returns null.
std::atomic<MeldungsDienst*> g_dienst{nullptr};

// The low four bits pick the buttons and bits 4 to 7 pick the icon: for 36, knopfArt gives 4
// (MB_YESNO) and symbolArt gives 32 (MB_ICONQUESTION).
int knopfArt(int flags) { return flags & 0x0F; }
int symbolArt(int flags) { return flags & 0xF0; }

bool istJaNein(int flags)
{
    return knopfArt(flags) == MB_YESNO || knopfArt(flags) == MB_YESNOCANCEL;
}

} // namespace

std::unique_ptr<QMessageBox> baueMeldungsBox(QWidget* parent, const std::string& text,
                                              const std::string& caption, int flags)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(qs(text));
    box->setWindowTitle(qs(caption));

    // An icon value outside the four known ones, for example 80, shows no icon.
    switch (symbolArt(flags)) {
    case MB_ICONHAND: box->setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box->setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box->setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
    }

    // A button code other than 1, 3 or 4 (for example 2) shows OK alone.
    switch (knopfArt(flags)) {
    case MB_YESNO:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case MB_YESNOCANCEL:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case MB_OKCANCEL:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    default:
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    }
    // Escape and the close: Cancel where the box has it, OK for an OK box; a Yes/No question
    // takes neither and is answered by Ja or Nein only.
    richteMeldungsTastenEin(box.get());
    gibTitelPlatz(box.get());
    return box;
}

int meldungsErgebnis(int qtKnopf, int flags)
{
    switch (qtKnopf) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: break;
    }
    // Reached when exec returned no standard button. For flags 4 (Yes/No) this gives IDNO.
    switch (knopfArt(flags)) {
    case MB_YESNO: return IDNO;
    case MB_YESNOCANCEL:
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

int QtMeldungsDienst::zeige(QWidget* parent, const std::string& text, const std::string& caption,
                            int flags)
{
    // The active window may itself be null, in which case the box has no parent.
    if (!parent)
        parent = QApplication::activeWindow();
    auto box = baueMeldungsBox(parent, text, caption, flags);
    // The box may outlive its parent while its event loop runs; QPointer notices.
    QPointer<QMessageBox> waechter(box.get());
    const int knopf = box->exec();
    // If the parent was deleted while the box ran, Qt deleted the box with it as a child.
    // Releasing the pointer keeps the unique_ptr from deleting it a second time.
    if (!waechter)
        box.release();
    return meldungsErgebnis(knopf, flags);
}

MeldungsDienst& meldungsDienst()
{
    MeldungsDienst* dienst = g_dienst.load();
    return dienst ? *dienst : standardDienst();
}

MeldungsDienst* setzeMeldungsDienst(MeldungsDienst* dienst)
{
    MeldungsDienst* vorher = g_dienst.exchange(dienst);
    // A null previous pointer is reported as the standard service, so a later restore with that
    // pointer installs it explicitly.
    return vorher ? vorher : &standardDienst();
}

int meldung(const std::string& text, const std::string& caption, int flags, QWidget* parent)
{
    return meldungsDienst().zeige(parent, text, caption, flags);
}

int AufzeichnenderMeldungsDienst::zeige(QWidget*, const std::string& text,
                                        const std::string& caption, int flags)
{
    int antwort;
    // A queued answer is returned even when the box's buttons could not produce it.
    if (!k_antworten.empty()) {
        antwort = k_antworten.front();
        k_antworten.pop_front();
    } else {
        antwort = istJaNein(flags) ? IDYES : IDOK;
    }
    // The record is added after the answer is chosen, so it holds what the caller actually
    // received.
    k_meldungen.push_back({text, caption, flags, antwort});
    return antwort;
}
