// The command handlers of the main window.
#include "app/hauptfenster.h"

#include "app/infodialog.h"
#include "app/stundenplanmatrix.h"
#include "planning/ui/vertretungsplandialog.h"
#include "model/datum.h"
#include "platform/systemfehler.h"
#include "platform/textfile.h"
#include "platform/ui/dateidialog.h"
#include "platform/ui/druckdienst.h"
#include "platform/ui/listenansicht.h"
#include "platform/ui/meldung.h"
#include "platform/ui/qtext.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QPrinter>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Every error box has an OK button and an exclamation icon, and every question box has Yes and No
// buttons with a question icon.
const int FEHLER = MB_OK | MB_ICONEXCLAMATION;
const int FRAGE = MB_YESNO | MB_ICONQUESTION;

// Only an explicit Yes counts as consent; any other result of meldung, such as No, is treated as a
// refusal.
bool frage(QWidget* w, const std::string& text, const std::string& titel) {
    return meldung(text, titel, FRAGE, w) == IDYES;
}
// The title defaults to "Fehler", so most callers pass only the text; the box is modal over `w`.
void fehler(QWidget* w, const std::string& text, const std::string& titel = "Fehler") {
    meldung(text, titel, FEHLER, w);
}
}  // namespace

// Menu entries, tool bar buttons and the Insert and Delete shortcuts of the frame all arrive here
// with their command id. An id without a case, such as the 0 of a separator, does nothing.
void TMainWindow::befehl(int id) {
    switch (id) {
    case CM_BEENDEN: CmBeenden(); break;
    case CM_NEU: CmNeu(); break;
    case CM_AENDERN: CmAendern(); break;
    case CM_LOESCHEN: CmLoeschen(); break;
    case CM_SCHULJAHRESWECHSEL: CmSchuljahreswechsel(); break;
    case CM_HALBJAHRESWECHSEL: CmHalbjahreswechsel(); break;
    case CM_EINSTELLUNGEN: CmEinstellungen(); break;
    case CM_HILFE: CmHilfe(); break;
    case CM_JAHRGANG_WIEDERHERSTELLEN: CmJahrgangWiederherstellen(); break;
    case CM_JAHRGANG_ARCHIVIEREN: CmJahrgangArchivieren(); break;
    case CM_STUNDENPLAN_ERSTELLEN: CmStundenplanErstellen(); break;
    case CM_VERTRETUNGSPLAN_ERSTELLEN: CmVertretungsplanErstellen(); break;
    case CM_EXPORTIEREN: CmExportieren(); break;
    case CM_CURRICULUM: CmCurriculum(); break;
    case CM_ZURUECKSETZEN: CmZuruecksetzen(); break;
    case CM_INFO: CmInfo(); break;
    case CM_DRUCKEN: CmDrucken(); break;
    case CM_DRUCKER_EINRICHTEN: CmDruckerEinrichten(); break;
    case CM_ERWEITERUNGEN: CmErweiterungen(); break;
    default: break;
    }
}

// The window does not close itself: the frame connects this signal to its close, and the frame's
// closeEvent asks queryClose first, so Beenden goes through the same check as the window's close
// button.
void TMainWindow::CmBeenden() { emit schliessenAngefordert(); }

// ---------------------------------------------------------------- new and change

template <class T>
T* TMainWindow::markierterDatensatz(Ansicht a, const c_Liste<T>& datensaetze, const char* keineAuswahl) {
    // A view whose lists changed since it was filled may name other records than it shows:
    // it is filled again first, and then nothing is marked.
    if (!istAktuell(a)) aktualisiereAnsichten();
    // fokusZeile is zero-based with a negative value for no row, while nth counts from 1. Row 0
    // therefore reads nth(1), and a negative row never reaches nth. A null record from either path
    // shows `keineAuswahl` and returns null, so callers only need a null check.
    const int zeile = liste(a)->fokusZeile();
    T* datensatz = zeile < 0 ? nullptr : datensaetze.nth(zeile + 1);
    if (!datensatz) fehler(this, keineAuswahl);
    return datensatz;
}

// The stale check runs before the caller reads the marked appointments, so those marks refer to
// the lists as they are now.
TStundenplanMatrix* TMainWindow::markiertesGitter() {
    if (!istAktuell(ANSICHT_STUNDENPLAN)) aktualisiereAnsichten();
    return k_stundenplan;
}

void TMainWindow::CmNeu() {
    // A null argument opens each built-in dialog empty, for a new record. Any other tab belongs to
    // a plug-in, and a tab without one returns before anything is refreshed or saved.
    const int reiter = aktiverReiter();
    switch (reiter) {
    case REITER_SCHUELER: oeffneSchuelerDialog(nullptr); break;
    case REITER_LEHRER: oeffneLehrerDialog(nullptr); break;
    case REITER_RAEUME: oeffneRaumDialog(nullptr); break;
    case REITER_EINZELTERMINE: oeffneEinzelterminDialog(nullptr); break;
    case REITER_VERTRETUNGEN: oeffneVertretungsterminDialog(nullptr); break;
    case REITER_KLASSEN: oeffneKlassenDialog(nullptr); break;
    case REITER_STUNDENPLAN: oeffneDauerterminDialog(nullptr); break;
    default: {
        c_Plugin* p = pluginDesReiters(reiter);
        if (!p) return;
        p->neu();
        break;
    }
    }
    // The views are refreshed and the year is saved after every dialog, whether it was confirmed
    // or cancelled, because the dialog result is not passed back here.
    aktualisiereAnsichten();
    saveDatenbestand();
    update();
}

void TMainWindow::CmAendern() {
    // Each built-in case returns early when nothing is marked, so no refresh or save happens
    // without a dialog.
    c_Schulverwaltung& sv = k_schulverwaltung;
    const char* const keinTermin = "Sie müssen erst einen Termin markieren,\nbevor Sie ihn ändern können.";
    const int reiter = aktiverReiter();
    switch (reiter) {
    case REITER_SCHUELER: {
        c_Schueler* s = markierterDatensatz(ANSICHT_SCHUELER, *sv.getSchuelerliste(),
                                            "Sie müssen erst einen Schüler markieren,\nbevor Sie ihn ändern können.");
        if (!s) return;
        oeffneSchuelerDialog(s);
        break;
    }
    case REITER_LEHRER: {
        c_Lehrer* l = markierterDatensatz(ANSICHT_LEHRER, *sv.getLehrerliste(),
                                          "Sie müssen erst einen Lehrer markieren,\nbevor Sie ihn ändern können.");
        if (!l) return;
        oeffneLehrerDialog(l);
        break;
    }
    case REITER_RAEUME: {
        c_Raum* r = markierterDatensatz(ANSICHT_RAEUME, *sv.getRaumliste(),
                                        "Sie müssen erst einen Raum markieren,\nbevor Sie ihn ändern können.");
        if (!r) return;
        oeffneRaumDialog(r);
        break;
    }
    case REITER_EINZELTERMINE: {
        c_Einzeltermin* e = markierterDatensatz(ANSICHT_EINZELTERMINE, *sv.getEinzelterminliste(), keinTermin);
        if (!e) return;
        oeffneEinzelterminDialog(e);
        break;
    }
    case REITER_VERTRETUNGEN: {
        c_Vertretungstermin* v = markierterDatensatz(ANSICHT_VERTRETUNGEN, *sv.getVertretungsterminliste(), keinTermin);
        if (!v) return;
        oeffneVertretungsterminDialog(v);
        break;
    }
    case REITER_KLASSEN:
        // "[keine]" opens the dialog as for a new class.
        oeffneKlassenDialog(gewaehlteKlasse());
        break;
    case REITER_STUNDENPLAN: {
        // The grid is asked for a marked substitution first, then a single appointment, then a
        // recurring one; the first one found is edited, and only one dialog opens.
        TStundenplanMatrix* gitter = markiertesGitter();
        if (c_Vertretungstermin* v = gitter->getMarkiertenVertretungstermin())
            oeffneVertretungsterminDialog(v);
        else if (c_Einzeltermin* e = gitter->getMarkiertenEinzeltermin())
            oeffneEinzelterminDialog(e);
        else if (c_Dauertermin* d = gitter->getMarkiertenDauertermin())
            oeffneDauerterminDialog(d);
        else
            fehler(this, "Sie müssen einen vorhandenen Termin markieren,\nbevor Sie ihn ändern können.");
        break;
    }
    default:
        // A plug-in tab saves after its own change but returns before the shared refresh and
        // update below, so its views stay as the plug-in left them.
        if (c_Plugin* p = pluginDesReiters(reiter)) {
            p->aendern();
            saveDatenbestand();
        }
        return;
    }
    aktualisiereAnsichten();
    saveDatenbestand();
    update();
}

// ---------------------------------------------------------------- planning

void TMainWindow::CmStundenplanErstellen() {
    // Only the generator's thread holds the write back: while the dialog waits for a choice the
    // year is written as always, and the generator's lessons as soon as its thread has ended,
    // while the dialog or its failure box may still be open.
    stundenplanErstellen(this, &k_schulverwaltung, [this](bool laeuft) { setzeGeneratorLaeuft(laeuft); });
    k_generatorLaeuft = false;  // the dialog is gone and its thread joined
    aktualisiereAnsichten();
    saveDatenbestand();
}

void TMainWindow::CmVertretungsplanErstellen() {
    // A false result (the dialog produced nothing) skips both the refresh and the save.
    if (!vertretungsplanErstellen(this, &k_schulverwaltung)) return;
    aktualisiereAnsichten();
    saveDatenbestand();
}

// ---------------------------------------------------------------- delete

template <class T>
void TMainWindow::loeschenListe(Ansicht a, const c_Liste<T>& datensaetze, bool (c_Schulverwaltung::*loeschen)(T*),
                                const char* keineAuswahl, const char* frageText, const char* titel,
                                const char* fehlerText, int fehlerFlags) {
    // Without a record there is nothing to ask or delete.
    T* datensatz = markierterDatensatz(a, datensaetze, keineAuswahl);
    // The question comes only after a record was found, and the delete runs only after Yes,
    // because && short-circuits. A failed delete shows `fehlerText` with the caller's flags.
    if (!datensatz) return;
    if (frage(this, frageText, titel) && !(k_schulverwaltung.*loeschen)(datensatz))
        meldung(fehlerText, "Fehler", fehlerFlags, this);
    // The refresh and save also run after No or after a failed delete, so the views always match
    // the lists afterwards.
    aktualisiereAnsichten();
    saveDatenbestand();
}

void TMainWindow::CmLoeschen() {
    c_Schulverwaltung& sv = k_schulverwaltung;
    switch (aktiverReiter()) {
    case REITER_SCHUELER:
        loeschenListe(ANSICHT_SCHUELER, *sv.getSchuelerliste(), &c_Schulverwaltung::deleteSchueler,
                      "Sie müssen erst einen Schüler markieren,\nbevor Sie ihn löschen können.",
                      "Wollen Sie den markierten Schüler\nwirklich entfernen?", "Schüler löschen",
                      "Schüler konnte nicht gelöscht werden.", FEHLER);
        break;
    case REITER_LEHRER:
        loeschenListe(ANSICHT_LEHRER, *sv.getLehrerliste(), &c_Schulverwaltung::deleteLehrer,
                      "Sie müssen erst einen Lehrer markieren,\nbevor Sie ihn löschen können.",
                      "Wollen Sie den markierten Lehrer\nwirklich entfernen?", "Lehrer löschen",
                      "Der Lehrer konnte nicht gelöscht werden!", FEHLER);
        break;
    case REITER_RAEUME:
        loeschenListe(ANSICHT_RAEUME, *sv.getRaumliste(), &c_Schulverwaltung::deleteRaum,
                      "Sie müssen erst einen Raum markieren,\nbevor Sie ihn löschen können.",
                      "Wollen Sie den markierten Raum\nwirklich entfernen?", "Raum löschen",
                      "Der Raum konnte nicht gelöscht werden!\n(findet in ihm noch Termine statt?)", FEHLER);
        break;
    case REITER_EINZELTERMINE:
        loeschenListe(ANSICHT_EINZELTERMINE, *sv.getEinzelterminliste(), &c_Schulverwaltung::deleteEinzeltermin,
                      "Sie müssen erst einen Termin markieren,\nbevor Sie ihn löschen können.",
                      "Wollen Sie den markierten Termin\nwirklich entfernen?", "Termin löschen",
                      "Der Termin konnte nicht gelöscht werden.", MB_OK | MB_ICONQUESTION);
        break;
    case REITER_VERTRETUNGEN:
        loeschenListe(ANSICHT_VERTRETUNGEN, *sv.getVertretungsterminliste(),
                      &c_Schulverwaltung::deleteVertretungstermin,
                      "Sie müssen erst einen Vertretungstermin markieren,\nbevor Sie ihn löschen können.",
                      "Wollen Sie den markierten Vertretungstermin\nwirklich entfernen?", "Vertretungstermin löschen",
                      "Der Vertretungstermin konnte nicht gelöscht werden.", MB_OK | MB_ICONQUESTION);
        break;
    case REITER_KLASSEN: {
        // The question is asked before the class is looked up. With no class chosen, a Yes deletes
        // nothing and shows no message; the refresh and save still follow.
        if (frage(this, "Wollen Sie die aktuelle Klasse\nwirklich entfernen?", "Klasse löschen")) {
            if (c_Klasse* k = gewaehlteKlasse())
                if (!sv.deleteKlasse(k)) fehler(this, "Die Klasse konnte nicht entfernt werden!");
        }
        aktualisiereAnsichten();
        saveDatenbestand();
        break;
    }
    case REITER_STUNDENPLAN: {
        TStundenplanMatrix* gitter = markiertesGitter();
        // The same order as in CmAendern decides which marked appointment is deleted: substitution
        // first, then single appointment, then recurring appointment.
        if (c_Vertretungstermin* v = gitter->getMarkiertenVertretungstermin()) {
            if (frage(this, "Wollen Sie den markierten Vertretungstermin\nwirklich entfernen?",
                      "Vertretungstermin löschen") &&
                !sv.deleteVertretungstermin(v))
                fehler(this, "Der Vertretungstermin konnte nicht gelöscht werden!");
        } else if (c_Einzeltermin* e = gitter->getMarkiertenEinzeltermin()) {
            if (frage(this, "Wollen Sie den markierten Einzeltermin\nwirklich entfernen?", "Einzeltermin löschen") &&
                !sv.deleteEinzeltermin(e))
                fehler(this, "Der Einzeltermin konnte nicht gelöscht werden!");
        } else if (c_Dauertermin* d = gitter->getMarkiertenDauertermin()) {
            if (frage(this, "Wollen Sie den markierten Dauertermin\nwirklich entfernen?", "Dauertermin löschen") &&
                !sv.deleteDauertermin(d))
                fehler(this, "Der Dautertermin konnte nicht gelöscht werden!");
        } else {
            fehler(this, "Sie müssen einen vorhandenen Termin markieren,\nbevor Sie ihn löschen können.");
        }
        aktualisiereAnsichten();
        saveDatenbestand();
        break;
    }
    default:
        // As in CmAendern, a plug-in tab is saved without the shared view refresh.
        if (c_Plugin* p = pluginDesReiters(aktiverReiter())) {
            p->loeschen();
            saveDatenbestand();
        }
        break;
    }
}

// ---------------------------------------------------------------- year

void TMainWindow::CmHalbjahreswechsel() {
    // Only the first question can cancel. The second decides just the argument of
    // clearStundenplan, so a No there still clears the recurring appointments and keeps the
    // grades.
    if (!frage(this, "Wollen Sie wirklich einen Halbjahreswechsel\ndurchführen und damit alle Dauertermine\nlöschen?",
               "Halbjahreswechsel"))
        return;
    const bool zensuren = frage(this, "Sollen auch die Zensuren aller Schueler\ngeloescht werden?", "Halbjahreswechsel");
    k_schulverwaltung.clearStundenplan(zensuren);
    aktualisiereAnsichten();
    saveDatenbestand();
}

// Returns false only when the year has no structure or the save failed. A cancelled file dialog
// returns true, which lets CmJahrgangWiederherstellen go on to the restore.
bool TMainWindow::archivieren(const std::string& vorschlag) {
    // A year without its templates would be written without fields, and could not be read again.
    if (!k_schulverwaltung.hatStruktur()) {
        fehler(this, "Der Jahrgang konnte nicht archiviert werden:\nDie Struktur des Datenbestandes "
                     "(die Felder der Datensätze)\nwurde nicht geladen.");
        return false;
    }
    DateiAuswahl auswahl;
    auswahl.filter = k_dateiFilter;
    auswahl.standardEndung = k_dateiEndung;
    auswahl.startPfad = vorschlag;
    const std::optional<std::string> datei = dateiSpeichern(auswahl, this);
    if (!datei) return true;
    // This is checked before the save, so the message can say whether an earlier file of that name
    // was there and stays unchanged.
    const bool vorhanden = text::fileExists(*datei);
    // errno is cleared so that a value left by an earlier call is not reported. If save fails
    // without setting errno, the message ends without a reason.
    errno = 0;
    if (k_schulverwaltung.save(datei->c_str())) return true;
    const int grund = errno;
    fehler(this, "Der Jahrgang konnte nicht in der Datei „" + *datei + "“ archiviert werden" +
                     (grund ? " (" + systemFehlerText(grund) + ")." : ".") +
                     (vorhanden ? "\nDie bisherige Datei ist unverändert geblieben." : ""));
    return false;
}

std::string TMainWindow::archivVorschlag() {
    // Beside the year, under a name no file has yet: never the year itself.
    int t, m, j;
    getHeute(&t, &m, &j);
    char datum[32];
    // Each part is zero-padded (year to four digits, month and day to two), so names sort by date.
    std::snprintf(datum, sizeof datum, "%04d-%02d-%02d", j, m, t);
    // lexically_normal drops the trailing "." of the absolute current folder before the file name
    // is appended.
    const std::string ordner = fs::absolute(".").lexically_normal().string();
    // The first candidate has no number; from n = 2 on the name gets " (2)", " (3)", and so on. At
    // n = 1000 the path is returned even if that file exists, which bounds the loop.
    for (int n = 1;; ++n) {
        const std::string name = "Jahrgang gesichert " + std::string(datum) + (n > 1 ? " (" + std::to_string(n) + ")" : "");
        const std::string pfad = (fs::path(ordner) / (name + ".sdb")).string();
        if (!text::fileExists(pfad) || n > 999) return pfad;
    }
}

void TMainWindow::CmJahrgangArchivieren() { archivieren(); }

void TMainWindow::CmJahrgangWiederherstellen() {
    // An archive that was asked for and failed would lose the current year: stop then.
    // A cancelled archive goes on to the choice of the year to restore.
    if (frage(this,
              "Wollen Sie den aktuellen Jahrgang\nvorher archivieren?\n\n(Alle nicht gespeicherten Daten\ngehen "
              "verloren)",
              "Jahrgang wiederherstellen") &&
        !archivieren())
        return;
    DateiAuswahl auswahl;
    auswahl.filter = k_dateiFilter;
    auswahl.standardEndung = k_dateiEndung;
    const std::optional<std::string> datei = dateiOeffnen(auswahl, this);
    // An empty optional means the file dialog was cancelled; the current year stays loaded and
    // nothing is saved.
    if (!datei) return;
    // Only a year read whole takes the place of the current one: a cut, unreadable or foreign file
    // would leave a part of a year, or none, to be saved over aktuell.sdb.
    std::string fehlertext;
    if (!k_schulverwaltung.reload(datei->c_str(), &fehlertext)) {
        meldung(fehlertext + "\nDer Jahrgang wurde nicht wiederhergestellt; der aktuelle Jahrgang bleibt, wie er war.",
                "Fehler beim Öffnen", MB_OK, this);
        return;
    }
    // Only after a successful reload are the views refilled and the restored year saved as the
    // current one.
    aktualisiereAnsichten();
    saveDatenbestand();
}

void TMainWindow::CmZuruecksetzen() {
    if (!frage(this, "Wollen Sie wirklich alle Daten\nlöschen und neu beginnen?", "Alles löschen")) return;
    // The cleared year is saved at once, so the empty data replaces the saved year on disk.
    k_schulverwaltung.clear();
    aktualisiereAnsichten();
    saveDatenbestand();
}

// ---------------------------------------------------------------- class tab

namespace {
// Sets the class teacher or class room of the chosen class from its choice box
// after the question: entry 0 clears it, a record that already serves some
// class is refused.
template <class T, class Vergeben, class Setzen>
void klasseZuordnen(QWidget* w, c_Klasse* klasse, const char* frageText, const char* titel, int eintrag, T* gewaehlt,
                    Vergeben vergeben, Setzen setzen, const char* abgelehnt) {
    // Without a class, the error box shows before any question is asked.
    if (!klasse) {
        fehler(w,
               "Sie müssen erst eine Klasse auswählen.\n\n(Falls noch keine existiert, müssen\nSie eine neue Klasse "
               "eingeben.)");
        return;
    }
    if (!frage(w, frageText, titel)) return;
    // An index of 0 or below (the first entry, or -1 for an empty box) removes the assignment. A
    // record that hasn't been found (null) with a positive index changes nothing and shows no
    // message.
    if (eintrag <= 0)
        setzen(klasse, nullptr);
    else if (gewaehlt && vergeben(gewaehlt))
        fehler(w, abgelehnt);
    else if (gewaehlt)
        setzen(klasse, gewaehlt);
}
}  // namespace

// A stale box only triggers a refresh and a return, without asking, so the user chooses again from
// the refilled lists.
void TMainWindow::changeKlassenlehrer() {
    // A choice made in a box that no longer shows the lists as they are names another record.
    if (!istAktuell(ANSICHT_KLASSE)) {
        aktualisiereAnsichten();
        return;
    }
    c_Klassenliste* klassen = k_schulverwaltung.getKlassenliste();
    // The box's current index serves both as the entry number for klasseZuordnen and as the
    // position passed to getLehrer.
    klasseZuordnen(
        this, gewaehlteKlasse(), "Wollen Sie den Klassenlehrer wirklich ändern?", "Klassenlehrer ändern",
        k_klassenlehrer->currentIndex(), k_schulverwaltung.getLehrerliste()->getLehrer(k_klassenlehrer->currentIndex()),
        [klassen](const c_Lehrer* l) { return klassen->hasKlassenlehrer(l); },
        [klassen](c_Klasse* k, c_Lehrer* l) {
            k->setKlassenlehrer(l);
            klassen->geaendert();
        },
        "Dieser Lehrer kann dieser Klasse nicht\nzugeordnet werden, da er bereits Klassenlehrer ist.");
    // updateKlasse, the refresh and the save run whatever klasseZuordnen decided, so the boxes
    // show the class's stored values again after a refusal.
    updateKlasse();
    aktualisiereAnsichten();
    saveDatenbestand();
}

void TMainWindow::changeKlassenraum() {
    if (!istAktuell(ANSICHT_KLASSE)) {
        aktualisiereAnsichten();
        return;
    }
    c_Klassenliste* klassen = k_schulverwaltung.getKlassenliste();
    // Rooms are looked up in the list of active rooms, by the index of the room box.
    klasseZuordnen(
        this, gewaehlteKlasse(), "Wollen Sie den Klassenraum wirklich ändern?", "Klassenraum ändern",
        k_klassenraum->currentIndex(), k_schulverwaltung.getAktiveRaeume()->getRaum(k_klassenraum->currentIndex()),
        [klassen](const c_Raum* r) { return klassen->hasKlassenraum(r); },
        [klassen](c_Klasse* k, c_Raum* r) {
            k->setKlassenraum(r);
            klassen->geaendert();
        },
        "Dieser Raum kann dieser Klasse nicht\nzugeordnet werden, da er bereits Klassenraum ist.");
    updateKlasse();
    aktualisiereAnsichten();
    saveDatenbestand();
}

// ---------------------------------------------------------------- help, info, printer

void TMainWindow::CmHilfe() {
    // The help file is opened with the desktop's viewer for it.
    const QString datei = QDir::current().absoluteFilePath("orvask.hlp");
    // A missing file and a failed hand-over to the desktop viewer both lead to the same error box;
    // the file check comes first, so no viewer is asked for a file that isn't there.
    if (!text::fileExists(ss(datei)) || !QDesktopServices::openUrl(QUrl::fromLocalFile(datei)))
        fehler(this, "Die Hilfedatei orvask.hlp konnte nicht geöffnet werden.");
}

void TMainWindow::CmInfo() {
    // exec blocks until the info dialog is closed; the dialog lives on the stack only for that
    // time.
    TInfoDialog dialog(this);
    dialog.exec();
}

// Page setup goes through the shared print service and acts on the window's own printer object.
void TMainWindow::CmDruckerEinrichten() { druckDienst().seiteEinrichten(this, k_drucker.get()); }
