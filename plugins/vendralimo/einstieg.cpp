/*
 * Runs the import of an old year file. It asks a yes/no question, then shows a file-open dialog,
 * then converts the chosen file with c_Altdatenimport, and shows an error box when that fails. The
 * two dialogs are reached only through the Dialoge hooks. echteDialoge binds fuehreMeldungAus and
 * fuehreDateiwahlAus, which build their Qt widgets with baueMeldung and baueDateiDialog and then
 * exec them. Windows-style values (MB_ styles, ID results, OFN_ flags) are translated to and from
 * Qt's icons, buttons and file modes on the way. The file dialog is reached only after IDYES, and
 * the conversion only after a path was returned.
 */
#include "plugins/vendralimo/einstieg.h"

#include "plugins/vendralimo/altdatenimport.h"
#include "platform/systemfehler.h"
#include "platform/ui/meldungstasten.h"
#include "platform/ui/titelbreite.h"

#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <new>

namespace vendralimo {

const char* const NAME = "Importieren einer alten Schulverwaltungsdatei (.ssv)";
const char* const FRAGE_TITEL = "Daten aus Vorgängerversion importieren";
// The text carries its own '\n' breaks; baueMeldung sizes the label to the widest of these lines
// instead of letting Qt wrap them.
const char* const FRAGE_TEXT =
    "Diese Erweiterung importiert die Daten aus einer älteren\n"
    "Version der Schulverwaltung (bis einschließlich Version 1.1a).\n"
    "Wurden die Daten einmal importiert, muss dieser Vorgang\n"
    "nicht erneut durchgeführt werden.\n"
    "Die alten Daten (d.h. die Datei mit der Endung ssv) bleiben\n"
    "dabei unverändert.\n"
    "\n"
    "Bei diesem Vorgang gehen alle aktuellen Daten verloren.\n"
    "Möchten Sie dennoch die Daten importieren?";
const char* const FEHLER_TITEL = "Fehler";
const char* const FEHLER_TEXT =
    "Der Jahrgang konnte nicht wiederhergestellt\n"
    "werden! Entweder ist die Datei beschädigt\n"
    "oder es handelt sich um keinen\n"
    "gespeicherten Jahrgang.";

// The reason comes from systemFehlerText(fehler). With EFBIG the middle reads "die erlaubte
// Dateigröße ist überschritten", as the start-flow test checks.
std::string schreibfehlerText(int fehler) {
    return "Der Jahrgang konnte nicht in die Datei aktuell.sdb\n"
           "geschrieben werden: " +
           systemFehlerText(fehler) +
           ".\n"
           "Die gewählte Datei ist in Ordnung, und aktuell.sdb\n"
           "ist unverändert geblieben.";
}

namespace {

// OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
constexpr unsigned kDialogFlags = 0x1006;
// This is the only bit baueDateiDialog looks at; the other bits of kDialogFlags have no effect on
// the Qt dialog.
constexpr unsigned kOfnFileMustExist = 0x1000;

// "Beschreibung|Muster|..." as Qt name filters; a description that names its pattern in
// parentheses already is taken as it stands.
QStringList qtFilter(const std::string& filter) {
    // A trailing '|' yields an empty last element. The loop takes only full pairs, so that element
    // is ignored: "X (*.ssv)|*.ssv|" splits into three parts and gives one filter.
    const QStringList teile = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filterliste;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString& beschreibung = teile[i];
        // An empty pattern becomes "*". ';' between patterns turns into a space, since Qt
        // separates patterns by spaces: "Text|*.txt;*.log" gives "Text (*.txt *.log)".
        const QString muster = teile[i + 1].isEmpty() ? QStringLiteral("*") : teile[i + 1];
        filterliste << (beschreibung.contains(QLatin1Char('('))
                            ? beschreibung
                            : beschreibung + QStringLiteral(" (") + QString(muster).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                                  QLatin1Char(')'));
    }
    return filterliste;
}

// Runs the box modally. A yes/no box gives IDYES only for the Yes button and IDNO for any other
// result; every other style gives IDOK.
int fuehreMeldungAus(QWidget* besitzer, const std::string& text, const std::string& titel, unsigned stil) {
    auto box = baueMeldung(besitzer, text, titel, stil);
    const int knopf = box->exec();
    if ((stil & 0xF) == MB_YESNO) return knopf == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

// Returns nothing when the dialog is cancelled or returns no selection. QFile::encodeName turns
// the path into the local 8-bit file-name encoding, so the converter gets bytes it can open.
std::optional<std::string> fuehreDateiwahlAus(QWidget* eltern, const DateiDialogDaten& daten) {
    auto dialog = baueDateiDialog(eltern, daten);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList dateien = dialog->selectedFiles();
    if (dateien.isEmpty()) return std::nullopt;
    return QFile::encodeName(dateien.front()).toStdString();
}

}  // namespace

DateiDialogDaten importDialogDaten() {
    DateiDialogDaten d;
    d.flags = kDialogFlags;
    d.filter = "Jahrgangs Dateien aus Version 1.1a (*.ssv)|*.ssv|";
    d.standardEndung = "ssv";
    return d;
}

Dialoge echteDialoge() { return Dialoge{fuehreMeldungAus, fuehreDateiwahlAus}; }

std::unique_ptr<QMessageBox> baueMeldung(QWidget* besitzer, const std::string& text, const std::string& titel,
                                         unsigned stil) {
    // The low nibble of stil holds the button set and the next nibble holds the icon. For example,
    // 36 = MB_YESNO (4) | MB_ICONQUESTION (32) gives Yes/No with a question icon, and 48 gives OK
    // with a warning icon.
    const bool frage = (stil & 0xF) == MB_YESNO;
    const unsigned symbol = stil & 0xF0;
    const QMessageBox::Icon icon = symbol == MB_ICONQUESTION      ? QMessageBox::Question
                                   : symbol == MB_ICONEXCLAMATION ? QMessageBox::Warning
                                                                  : QMessageBox::NoIcon;
    auto box = std::make_unique<QMessageBox>(icon, QString::fromStdString(titel), QString::fromStdString(text),
                                             frage ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, besitzer);
    // Plain text keeps Qt from guessing rich text, so the text is shown exactly as given.
    box->setTextFormat(Qt::PlainText);
    // The text brings its own line breaks: make room for its widest line, so that the box does
    // not wrap a line in two.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics fm(label->font());
        int breite = 0;
        for (const QString& zeile : box->text().split(QLatin1Char('\n')))
            breite = std::max(breite, fm.horizontalAdvance(zeile));
        // One average character width is added as slack, so the widest line does not wrap by a
        // pixel.
        label->setMinimumWidth(breite + fm.averageCharWidth());
    }
    box->setDefaultButton(frage ? QMessageBox::Yes : QMessageBox::Ok);
    // As the program's boxes: the question is answered by Ja or Nein only, Escape and the
    // title bar's close do nothing; the error box takes both as OK.
    richteMeldungsTastenEin(box.get());
    gibTitelPlatz(box.get());
    return box;
}

std::unique_ptr<QFileDialog> baueDateiDialog(QWidget* eltern, const DateiDialogDaten& daten) {
    auto dialog = std::make_unique<QFileDialog>(eltern);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile makes Qt refuse names of files that do not exist. Without the OFN bit any name
    // is accepted.
    dialog->setFileMode(daten.flags & kOfnFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setNameFilters(qtFilter(daten.filter));
    dialog->setDefaultSuffix(QString::fromStdString(daten.standardEndung));
    // An empty folder leaves the dialog at Qt's default directory.
    if (!daten.anfangsordner.empty()) dialog->setDirectory(QString::fromStdString(daten.anfangsordner));
    return dialog;
}

void starteImport(QWidget* fenster, const Dialoge& dialoge) {
    if (dialoge.meldung(fenster, FRAGE_TEXT, FRAGE_TITEL, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const std::optional<std::string> datei = dialoge.dateiwahl(fenster, importDialogDaten());
    if (!datei) return;
    // Both values start at failure with no write error. A std::bad_alloc therefore leaves
    // schreibfehler at 0 and reports FEHLER_TEXT.
    bool ok = false;
    int schreibfehler = 0;
    try {
        c_Altdatenimport import;
        import.setDateiname(*datei);
        ok = import.importDatei();
        // A non-zero value means the file was read and converted but aktuell.sdb could not be
        // written.
        schreibfehler = import.getSchreibfehler();
    } catch (const std::bad_alloc&) {
        ok = false;  // a file too large for the memory: nothing was written
    }
    // The write error is named only when there was one; otherwise the chosen file is reported as
    // unreadable or not an old year.
    if (!ok)
        dialoge.meldung(fenster, schreibfehler != 0 ? schreibfehlerText(schreibfehler) : std::string(FEHLER_TEXT),
                        FEHLER_TITEL, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace vendralimo
