#include "app/speicherstand.h"

#include "platform/ui/meldung.h"

#include <QWidget>

#include <algorithm>
#include <utility>

TSpeicherstand::TSpeicherstand(QWidget* fenster, std::function<void()> faellig, bool startGemeldet)
    : k_fenster(fenster), k_faellig(std::move(faellig)), k_fehlerGemeldet(startGemeldet) {
    k_uhr.setSingleShot(true);
    k_wiederholUhr.setSingleShot(true);
    QObject::connect(&k_uhr, &QTimer::timeout, fenster, [this] { faelligWennFrei(); });
    QObject::connect(&k_wiederholUhr, &QTimer::timeout, fenster, [this] { faelligWennFrei(); });
}

void TSpeicherstand::faelligWennFrei() {
    // A write that ended while its box is open would open the next box over it.
    if (k_meldungOffen) {
        k_uhr.start(NACHFRAGE);
        return;
    }
    k_faellig();
}

int TSpeicherstand::melde(const std::string& text, const std::string& titel, int flags, QWidget* eltern) {
    const bool vorher = std::exchange(k_meldungOffen, true);
    const int antwort = meldung(text, titel, flags, eltern ? eltern : k_fenster);
    k_meldungOffen = vorher;
    return antwort;
}

void TSpeicherstand::meldeVerweigerung(const std::string& text) {
    if (melde(text + "\n\nMöchten Sie den Jahrgang jetzt in einer anderen Datei archivieren?", "Fehler",
              MB_YESNO | MB_ICONEXCLAMATION) == IDYES &&
        k_archivieren)
        k_archivieren();
}

void TSpeicherstand::geaendert() {
    // A quiet moment after the last change, but never later than HOECHSTENS after the first
    // change that is not on the disk yet, however closely the changes follow each other.
    if (!k_ungespeichert || !k_seitErsterAenderung.isValid()) k_seitErsterAenderung.start();
    k_ungespeichert = true;
    if (!k_verweigert.empty()) return;  // nothing is written here any more
    const qint64 rest = HOECHSTENS - k_seitErsterAenderung.elapsed();
    k_uhr.start(static_cast<int>(std::clamp<qint64>(rest, 0, VERZOEGERUNG)));
}

void TSpeicherstand::spaeter() {
    if (k_verweigert.empty()) k_uhr.start(NACHFRAGE);
}

void TSpeicherstand::gleich() {
    if (k_verweigert.empty()) k_uhr.start(0);
}

void TSpeicherstand::halteAn() {
    k_uhr.stop();
    k_wiederholUhr.stop();
}

void TSpeicherstand::weiter() {
    if (k_ungespeichert && k_verweigert.empty()) k_uhr.start(VERZOEGERUNG);
}

void TSpeicherstand::nichtsOffen() {
    k_ungespeichert = false;
    halteAn();
}

void TSpeicherstand::verweigere(const std::string& grund) {
    k_verweigert = grund;
    halteAn();
}

void TSpeicherstand::geschrieben(const std::string& fehler, Bericht bericht, bool wiederholbar) {
    if (fehler.empty()) {
        nichtsOffen();
        if (!std::exchange(k_fehlerGemeldet, false)) return;
        melde("Das Speichern ist wieder gelungen: Der Datenbestand ist jetzt vollständig in der Datei "
              "aktuell.sdb gespeichert.",
              "Gespeichert", MB_OK | MB_ICONINFORMATION);
        return;
    }
    k_seitErsterAenderung.start();
    if (!k_verweigert.empty()) {
        // Another program's year is in the folder now: said once, never tried again.
        halteAn();
        if (std::exchange(k_verweigertGemeldet, true) || bericht == Bericht::VomAufrufer) return;
        meldeVerweigerung(fehler);
        return;
    }
    // Tried again quietly, with the next change or after a while without one (room on the disk may
    // come back), counted from when the report is closed. A year without its structure cannot be
    // written in this session at all.
    if (!std::exchange(k_fehlerGemeldet, true) && bericht == Bericht::Selbst) {
        const char* const weiter =
            wiederholbar
                ? "\n\nDie Änderungen bleiben erhalten, solange das Programm läuft;\ndas Speichern wird mit jeder "
                  "Änderung und etwa alle 30 Sekunden\nerneut versucht."
                : "\n\nÄnderungen können in dieser Sitzung nicht gespeichert werden;\ndie Datei aktuell.sdb bleibt, "
                  "wie sie ist. Um weiterzuarbeiten,\nstellen Sie über „Programm › Jahrgang wiederherstellen“ einen\n"
                  "archivierten Jahrgang wieder her, oder beenden Sie das Programm\nund ersetzen Sie die "
                  "beschädigte Datei durch eine Sicherung.";
        melde(fehler + weiter, "Fehler", MB_OK | MB_ICONEXCLAMATION);
    }
    if (wiederholbar && k_verweigert.empty()) k_wiederholUhr.start(k_wiederholung);
}
