// Export and printing: the two area dialogs, the print window with its menu, effects, font,
// printing into a PDF file and the page preview, and the main window's commands 14, 18 and 19.
#include "app/hauptfenster.h"
#include "output/berichte.h"
#include "output/ui/druckerdialog.h"
#include "output/ui/druckfenster.h"
#include "output/ui/exportdialog.h"
#include "platform/ui/dateidialog.h"
#include "platform/ui/druckdienst.h"
#include "platform/ui/meldung.h"
#include "platform/ui/qtext.h"
#include "tests/core/alsnobody.h"
#include "tests/core/ausgabe_schule.h"
#include "tests/core/jahrgang_hilfe.h"
#include "tests/core/vollefestplatte.h"
#include "tests/gui/modal_hilfe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace jahrgang;

namespace {

// Fixture for the output tests. The three recording services are declared before the Tausch
// members that are given them, so each service is constructed before its swap and destroyed after
// it. Tests that need a populated year call baueJahr; until then the pointers below stay null and
// the year is empty.
class AusgabeTest : public MitSchulverwaltung {
protected:
    // Two subjects, two teachers, an inactive room before the active one, a class with both,
    // two students with a grade and an absence, a weekly lesson and a substitution.
    void baueJahr() {
        // Every helper call adds to the one year held by sv. The fixture pointers keep the
        // entities that later tests select or compare by.
        c_Schulverwaltung& s = *sv;
        mathe = fach(s, "Mathematik");
        deutsch = fach(s, "Deutsch");
        mueller = add(s, lehrer(s, "Müller", "Anna", 24, {mathe}));
        schmidt = add(s, lehrer(s, "Schmidt", "Bernd", 20, {deutsch}));
        // This room comes first, ahead of R101, so any code that picks the first active room gets
        // R101. zeigeRaum relies on that.
        add(s, raum(s, "A001", false));
        r101 = add(s, raum(s, "R101", true, {mathe}));
        k5a = add(s, klasse(s, 5, "a", "Sonnen"));
        // The class gets R101 as its room and Müller as class teacher. The class combo of both
        // dialogs later shows it as "5a Sonnen".
        k5a->setKlassenraum(r101);
        k5a->setKlassenlehrer(mueller);
        // Only Kim's pointer is kept, because the grade and the absence are attached to her. Lea
        // is added with neither.
        c_Schueler* adler = add(s, schueler(s, "Adler", "Kim", k5a));
        zensur(s, adler, "2", "gut", mathe);
        fehlzeit(s, adler->getFehlzeitliste(), 1, 2, 2024, 2, 2, 2024);
        add(s, schueler(s, "Zander", "Lea", k5a));
        // The weekly lesson ties 5a, R101, Schmidt and Deutsch together, so R101's timetable has
        // an entry to export and print.
        add(s, dauertermin(s, "Dienstag", 2, 3, k5a, r101, schmidt, deutsch));
        // The substitution falls inside the week that the main window export test sets. That is
        // why its weekly plan shows Schmidt on that day.
        add(s, vertretung(s, 5, 3, 2024, 2, 2, schmidt, mueller));
    }

    // Looks up a child by the object name "id<n>". For example, kind<QRadioButton>(&d, 401) finds
    // "id401". Like findChild, it returns null when no child of type T has that name, so a later
    // dereference fails at once.
    template <class T>
    static T* kind(QWidget* w, int id) {
        return w->findChild<T*>(QString("id%1").arg(id));
    }
    // Saves a screenshot as <name>.png in the screenshot folder. EXPECT rather than ASSERT, so a
    // failed save is reported but the test goes on.
    static void bild(QWidget* w, const char* name) {
        EXPECT_TRUE(w->grab().save(bildschirmfotoOrdner() + "/" + name + ".png"));
    }
    // Every child widget lies inside the dialog and is at least as wide as its text needs.
    static void pruefeLayout(QDialog& d) {
        // Only the dialog's direct children are checked. A nested widget's geometry is relative to
        // its own parent, so testing it against the dialog's rectangle would compare unrelated
        // coordinates.
        for (QWidget* w : d.findChildren<QWidget*>()) {
            // isVisibleTo counts a widget that would show along with the dialog, and skips
            // children hidden on purpose.
            if (!w->isVisibleTo(&d) || w->parentWidget() != &d) continue;
            SCOPED_TRACE(qPrintable(w->objectName() + " " + w->metaObject()->className()));
            EXPECT_TRUE(QRect(QPoint(0, 0), d.size()).contains(w->geometry()));
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) {
                auto* label = qobject_cast<QLabel*>(w);
                // A word-wrapped label can be narrower than its one-line size hint without losing
                // text, so only unwrapped labels and buttons must reach their hint width.
                if (!label || !label->wordWrap()) {
                    EXPECT_GE(w->width(), w->sizeHint().width());
                }
            }
        }
    }
    // Returns std::string so that rfind and find can be used with std::string literals, as in the
    // export tests.
    std::string druckerText(TPrintMainWindow* f) { return f->richEdit()->toPlainText().toStdString(); }

    AufzeichnenderMeldungsDienst m_meldungen;
    AufzeichnenderDateiDialog m_dateien;
    AufzeichnenderDruckDienst m_druck;
    // The swaps hold references to the recorders above, which is why these members come after
    // them.
    MeldungsDienstTausch m_meldungenTausch{m_meldungen};
    DateiDialogTausch m_dateienTausch{m_dateien};
    DruckDienstTausch m_druckTausch{m_druck};
    // Null until baueJahr fills them. Tests that skip baueJahr must not use them.
    c_Fach *mathe = nullptr, *deutsch = nullptr;
    c_Lehrer *mueller = nullptr, *schmidt = nullptr;
    c_Raum* r101 = nullptr;
    c_Klasse* k5a = nullptr;
};

// ---------------------------------------------------------------- dialogs

TEST_F(AusgabeTest, BothDialogsShowTheirControlsAndTexts) {
    // The year must be built before the dialogs, or the class combo checked below would be empty.
    baueJahr();
    // Both dialogs get the same year, room and week, so one loop can compare them control by
    // control.
    TExportDialog exp(nullptr, 400, sv.get(), nullptr, r101, nullptr, 4, 3, 2024);
    QPrinter drucker;
    TDruckerDialog dru(nullptr, 413, &drucker, sv.get(), nullptr, r101, nullptr, 4, 3, 2024);
    // Per dialog, only the title, the verb in the option texts, the OK label and the screenshot
    // name differ.
    const struct {
        QDialog* dialog;
        const char* titel;
        const char* verb;
        const char* ok;
        const char* bild;
    } faelle[] = {{&exp, "Exportieren", "exportieren", "&OK", "exportdialog"},
                  {&dru, "Drucken", "drucken", "&Weiter >>", "druckerdialog"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        QDialog& d = *f.dialog;
        EXPECT_EQ(d.windowTitle(), f.titel);
        const QString verb = f.verb;
        const QStringList texte = {"Alle Stundenpläne " + verb, "Nur aktuell angezeigten Stundenplan " + verb,
                                   "Vertretungsplan der aktuellen Woche " + verb, "Liste aller Schüler",
                                   "Übersicht über die Klasse:", "Liste aller Lehrer", "Liste aller Räume"};
        // The seven options are id401 to id407, in the order of texte. Only the second (i == 1,
        // id402) starts checked.
        for (int i = 0; i < 7; ++i) {
            auto* r = kind<QRadioButton>(&d, 401 + i);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->text(), texte[i]);
            EXPECT_EQ(r->isChecked(), i == 1);
        }
        EXPECT_EQ(kind<QCheckBox>(&d, 409)->text(), "Bei Listen mit Schülern auch deren Zensuren " + verb);
        EXPECT_EQ(kind<QPushButton>(&d, 1)->text(), f.ok);
        EXPECT_EQ(kind<QPushButton>(&d, 2)->text(), "&Abbruch");
        // The combo id408 lists the one class of the year.
        auto* klassen = kind<QComboBox>(&d, 408);
        ASSERT_EQ(klassen->count(), 1);
        EXPECT_EQ(klassen->itemText(0), "5a Sonnen");
        EXPECT_EQ(klassen->currentIndex(), 0);
        // The dialog is shown first, so its layout has given the children their real geometry
        // before pruefeLayout measures it.
        d.show();
        pruefeLayout(d);
        bild(&d, f.bild);
    }
}

TEST_F(AusgabeTest, ExportRefusesAnEmptyAreaThenWritesTheChosenFile) {
    // The dialog is built on the empty year, with no owner passed, so the timetable choice has
    // nothing to export.
    TExportDialog leer(nullptr, 400, sv.get(), nullptr, nullptr, nullptr, 4, 3, 2024);
    kind<QRadioButton>(&leer, 401)->setChecked(true);
    kind<QPushButton>(&leer, 1)->click();
    // Exactly one message is shown and no file dialog is asked for. The empty area is caught
    // before a target is chosen.
    ASSERT_EQ(m_meldungen.anzahl(), 1u);
    EXPECT_EQ(m_meldungen.letzte().text, "Zum ausgewählten Gebiet gibt\nes keine Daten zum Exportieren");
    EXPECT_EQ(m_meldungen.letzte().caption, "Fehler");
    EXPECT_EQ(m_meldungen.letzte().flags, 48);
    EXPECT_EQ(m_dateien.anzahl(), 0u);
    // A result of 0 means the dialog was neither accepted nor rejected, so the user can choose
    // another area.
    EXPECT_EQ(leer.result(), 0);  // still open

    // The substitution plan always has data; a cancelled file dialog closes without writing.
    kind<QRadioButton>(&leer, 403)->setChecked(true);
    // m_dateien has no answer queued yet, which is the cancelled file dialog of the comment above.
    kind<QPushButton>(&leer, 1)->click();
    EXPECT_EQ(leer.result(), QDialog::Accepted);
    ASSERT_EQ(m_dateien.anzahl(), 1u);
    EXPECT_EQ(m_dateien.anfragen()[0].art, AufzeichnenderDateiDialog::Art::Speichern);
    EXPECT_EQ(m_dateien.anfragen()[0].auswahl.filter, "Text-Dateien (*.txt)|*.txt|");
    EXPECT_EQ(m_dateien.anfragen()[0].auswahl.standardEndung, "txt");
    // eintraege() still lists only orvask.str, so the cancelled export left no text file behind.
    EXPECT_EQ(eintraege(), "orvask.str;");

    // The student list with grades, in Windows-1252 with CR LF.
    baueJahr();
    // A fresh dialog is built after the year has been filled, with the student option (id404) and
    // the grades box (id409) ticked.
    TExportDialog d(nullptr, 400, sv.get(), nullptr, nullptr, nullptr, 4, 3, 2024);
    kind<QRadioButton>(&d, 404)->setChecked(true);
    kind<QCheckBox>(&d, 409)->setChecked(true);
    // Queues the name that the next save request returns, so the export writes schueler.txt in the
    // working folder.
    m_dateien.antworte(std::string("schueler.txt"));
    kind<QPushButton>(&d, 1)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.getDateiname(), "schueler.txt");
    const std::string bytes = lese("schueler.txt");
    // rfind(..., 0) == 0 holds only if the bytes start with that text: Kim Adler's record comes
    // first, with CR LF line ends.
    EXPECT_EQ(bytes.rfind("Vorname:: Kim\r\nName:: Adler\r\n", 0), 0u) << bytes;
    // Deutsch appears with an empty entry although Kim has no grade in it. Every subject is
    // listed.
    EXPECT_NE(bytes.find("Zensuren:\r\nDeutsch: \r\nMathematik: Zensur:: 2 | Bemerkung:: gut | \r\n\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find(", Klasse: 5a Sonnen\r\nFehlzeiten: \r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Sch\xC3\xBC"), std::string::npos);  // no UTF-8 on disk
    // Still the one message from the empty-area attempt: a successful export adds none.
    EXPECT_EQ(m_meldungen.anzahl(), 1u);

    // A target that cannot be written: the message, the dialog closes.
    std::filesystem::create_directory("ordner.txt");
    TExportDialog fehl(nullptr, 400, sv.get(), nullptr, nullptr, nullptr, 4, 3, 2024);
    kind<QRadioButton>(&fehl, 407)->setChecked(true);
    m_dateien.antworte(std::string("ordner.txt"));
    kind<QPushButton>(&fehl, 1)->click();
    EXPECT_EQ(m_meldungen.letzte().text, "Datei konnte nicht angelegt werden.\nBitte überprüfen Sie Ihren Datenträger.");
    EXPECT_EQ(m_meldungen.letzte().flags, 48);
    // The dialog is accepted even though the write failed. Only the message tells the user.
    EXPECT_EQ(fehl.result(), QDialog::Accepted);
}

TEST_F(AusgabeTest, PrintDialogCountsNoSubstitutionsForAllTimetables) {
    // The only data is a substitution with no teachers. The "all timetables" choice does not count
    // it, so the area stays empty.
    add(*sv, vertretung(*sv, 5, 3, 2024, 2, 2, nullptr, nullptr));
    TDruckerDialog d(nullptr, 413, nullptr, sv.get(), nullptr, nullptr, nullptr, 4, 3, 2024);
    kind<QRadioButton>(&d, 401)->setChecked(true);
    kind<QPushButton>(&d, 1)->click();
    ASSERT_EQ(m_meldungen.anzahl(), 1u);
    EXPECT_EQ(m_meldungen.letzte().text, "Zum ausgewählten Gebiet gibt\nes keine Daten zum Drucken");
    EXPECT_EQ(m_meldungen.letzte().flags, 48);
    EXPECT_EQ(d.result(), 0);
    // No print window was made, since the refusal comes before it.
    EXPECT_EQ(d.druckfenster(), nullptr);
}

// ---------------------------------------------------------------- print window

TEST_F(AusgabeTest, PrintWindowMenuEffectsFontPrintAndPreview) {
    baueJahr();
    TDruckerDialog d(nullptr, 413, nullptr, sv.get(), nullptr, nullptr, nullptr, 4, 3, 2024);
    // id406 is the teacher list, whose text is checked inside the print window below.
    kind<QRadioButton>(&d, 406)->setChecked(true);
    const QString pdf = QDir::current().absoluteFilePath("ausdruck.pdf");
    // Prints go into this PDF file instead of a printer. beiAnsicht is handed the preview widget
    // to photograph it.
    m_druck.setzePdfDatei(pdf);
    m_druck.beiAnsicht([](QWidget* ansicht) { bild(ansicht, "seitenansicht"); });
    bool gefunden = false;
    // The callback runs while the print window is modal, inside the event loop started by the
    // click further down. gefunden records that it ran at all.
    beiModalemFenster<TPrintMainWindow>([&](TPrintMainWindow* f) {
        EXPECT_EQ(f, d.druckfenster());
        EXPECT_EQ(f->windowTitle(), "Druckvorschau");
        EXPECT_EQ(f->size(), QSize(400, 350));
        QTextEdit* edit = f->richEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->objectName(), "id256");
        EXPECT_TRUE(edit->font().fixedPitch());
        const std::string text = druckerText(f);
        // The teacher list starts with its heading, then Müller, Anna.
        EXPECT_EQ(text.rfind("Liste aller Lehrer:\n\nVorname:: Anna\nName:: Müller\n", 0), 0u) << text;
        EXPECT_NE(text.find(", Faecher: Mathematik, Fehlzeiten:  keine\n"), std::string::npos);

        // Menu 4096: two popups, the character effects in a sub-menu.
        const QList<QAction*> oben = f->menuBar()->actions();
        ASSERT_EQ(oben.size(), 2);
        EXPECT_EQ(oben[0]->text(), "&Drucken");
        EXPECT_EQ(oben[1]->text(), "F&ormat");
        QStringList eintraege;
        for (QAction* a : oben[0]->menu()->actions()) eintraege << (a->isSeparator() ? "-" : a->text());
        EXPECT_EQ(eintraege, QStringList({"&Drucken...", "&Seitenansicht...", "-", "&Abbruch"}));
        eintraege.clear();
        for (QAction* a : oben[1]->menu()->actions()) eintraege << a->text();
        EXPECT_EQ(eintraege, QStringList({"&Zeichen", "&Schrift..."}));
        eintraege.clear();
        for (QAction* a : oben[1]->menu()->actions()[0]->menu()->actions()) eintraege << a->text();
        EXPECT_EQ(eintraege, QStringList({"&Fett", "&Kursiv", "&Unterstrichen", "&Durchgestrichen"}));
        // All eight command ids used below must have actions, so a missing one fails here rather
        // than as a null dereference later.
        for (int id : {24337, 24340, 4948, 4944, 4945, 4946, 4947, 4865}) EXPECT_NE(f->aktion(id), nullptr) << id;

        // The first line selected: each effect toggles on, bold toggles off again.
        const QString klartext = edit->toPlainText();
        QTextCursor c(edit->document());
        // The selection runs from the start to the first line break, which is the heading line
        // only.
        c.setPosition(static_cast<int>(klartext.indexOf('\n')), QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
        // The format of the character at a position of the text.
        auto formatBei = [edit](qsizetype pos) {
            QTextCursor z(edit->document());
            z.setPosition(static_cast<int>(pos) + 1);
            return z.charFormat();
        };
        // Each effect is toggled once on the selection. The bold toggle-off that follows shows
        // 4944 to be bold.
        for (int id : {4944, 4945, 4946, 4947}) f->aktion(id)->trigger();
        QTextCharFormat fmt = formatBei(0);
        EXPECT_EQ(fmt.fontWeight(), QFont::Bold);
        EXPECT_TRUE(fmt.fontItalic());
        EXPECT_TRUE(fmt.fontUnderline());
        EXPECT_TRUE(fmt.fontStrikeOut());
        f->befehl(4944);
        fmt = formatBei(0);
        EXPECT_EQ(fmt.fontWeight(), QFont::Normal);
        // Bold is switched back on, so the first line is bold again for the checks that follow.
        f->befehl(4944);
        // The second line keeps the plain format.
        EXPECT_EQ(formatBei(klartext.indexOf("Vorname")).fontWeight(), QFont::Normal);
        // The first ':' is in the heading line, so it must be bold, while "Vorname" on a later
        // line stays plain.
        EXPECT_EQ(formatBei(klartext.indexOf(':')).fontWeight(), QFont::Bold);

        // Font choice: cancelled leaves the text alone, a chosen font lands on the selection.
        f->aktion(4865)->trigger();
        EXPECT_TRUE(m_druck.schriftStart().fixedPitch());
        QFont gross(QStringLiteral("DejaVu Serif"));
        gross.setPointSize(14);
        // The second trigger gets the 14-point font, which lands on the same first-line selection.
        m_druck.antworteSchrift(gross);
        f->aktion(4865)->trigger();
        fmt = formatBei(0);
        EXPECT_EQ(fmt.font().pointSize(), 14);
        bild(f, "druckfenster");

        // Menu item and tool bar button print alike, into the PDF file.
        f->aktion(24337)->trigger();
        auto* leiste = f->findChild<QToolBar*>();
        ASSERT_NE(leiste, nullptr);
        ASSERT_EQ(leiste->actions().size(), 1);
        // The tool bar's one action is the same QAction as the menu item, so the click below
        // prints a second time and the count becomes 2.
        EXPECT_EQ(leiste->actions()[0], f->aktion(24337));
        qobject_cast<QToolButton*>(leiste->widgetForAction(leiste->actions()[0]))->click();
        EXPECT_EQ(m_druck.anzahl(AufzeichnenderDruckDienst::Art::Drucken), 2u);
        EXPECT_EQ(m_druck.druckDokument(), "Tessaluna Schulverwaltung Ausdruck");
        EXPECT_EQ(lese(pdf.toStdString()).rfind("%PDF", 0), 0u);
        // A print dialog cancelled: nothing printed, nothing said.
        std::filesystem::remove(pdf.toStdString());
        // The file is removed and the next print dialog answers "cancel". The file must not come
        // back, and no message may appear.
        m_druck.antworteDrucken(false);
        f->befehl(24337);
        EXPECT_FALSE(std::filesystem::exists(pdf.toStdString()));

        // The preview's window title and document name are both "Seitenansicht", and it has at
        // least one page.
        f->befehl(24340);
        EXPECT_EQ(m_druck.ansichtTitel(), "Seitenansicht");
        EXPECT_EQ(m_druck.ansichtDokument(), "Seitenansicht");
        EXPECT_GE(m_druck.ansichtSeiten(), 1);
        // The window made its own printer and keeps it.
        EXPECT_NE(f->drucker(), nullptr);

        // 4948 hides the window, which ends the modal loop and lets the click below return.
        f->befehl(4948);
        EXPECT_FALSE(f->isVisible());
    }, &gefunden);
    // This click opens the print window modally. The callback above runs before it returns.
    kind<QPushButton>(&d, 1)->click();
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Once closed, the dialog no longer holds the print window.
    EXPECT_EQ(d.druckfenster(), nullptr);
    EXPECT_TRUE(m_meldungen.meldungen().empty());
}

TEST_F(AusgabeTest, PrintFailureIsReportedInGerman) {
    baueJahr();
    QPrinter drucker;
    // The window is built directly, given the printer and a new editor. setupFenster comes before
    // any text or command here and in every test that builds it this way.
    TPrintMainWindow f(nullptr, &drucker, "Druckvorschau", new QTextEdit);
    f.setupFenster();
    f.appendText("Zeile 1\nZeile 2\n");
    // appendText adds to the end, so the two calls join into three lines.
    f.appendText("Zeile 3\n");
    EXPECT_EQ(f.richEdit()->toPlainText(), "Zeile 1\nZeile 2\nZeile 3\n");
    // The folder "fehlt" does not exist, so the PDF file cannot be made and printing fails.
    m_druck.setzePdfDatei(QDir::current().absoluteFilePath("fehlt/ausdruck.pdf"));
    f.CmDrucken();
    ASSERT_EQ(m_meldungen.anzahl(), 1u);
    EXPECT_EQ(m_meldungen.letzte().text, druckFehlerText(false));
    EXPECT_EQ(m_meldungen.letzte().caption, "Fehler");
    EXPECT_EQ(m_meldungen.letzte().flags, 48);
    // The window keeps the printer it was given and does not make its own.
    EXPECT_EQ(f.drucker(), &drucker);

    // Without a rich edit the window does nothing with text, preview, font or effects.
    TPrintMainWindow ohne(nullptr, nullptr, "Druckvorschau", nullptr);
    ohne.setupFenster();
    ohne.appendText("x");
    for (int id : {24340, 4865, 4944}) ohne.befehl(id);
    // The one recorded call is the failed print above. Preview, font and bold added none.
    EXPECT_EQ(m_druck.aufrufe().size(), 1u);
}

// Printing into a file that cannot be written whole: Qt reports its printer as idle all the
// same, so the file is checked. The pages go into a file beside the chosen one first: a broken
// print is reported and leaves nothing behind, and a file printed before stays as it was.
TEST_F(AusgabeTest, PrintIntoAFileThatCannotBeWrittenWholeKeepsTheOldFile) {
    std::string text;
    // 200 lines make a PDF larger than 2000 bytes (checked for the unlimited cases below), so a
    // 2000-byte limit fails part of the way through.
    for (int i = 1; i <= 200; ++i) text += "Zeile " + std::to_string(i) + " des Ausdrucks\n";
    TPrintMainWindow f(nullptr, nullptr, "Druckvorschau", new QTextEdit);
    f.setupFenster();
    f.appendText(text);
    const QString pdf = QDir::current().absoluteFilePath("ausdruck.pdf");
    m_druck.setzePdfDatei(pdf);
    const QByteArray alt = "%PDF-1.4 ein älterer Ausdruck %%EOF";
    const struct {
        const char* was;
        bool alteDatei;
        bool begrenzt;
        rlim_t grenze;
    } faelle[] = {{"full from the start", false, true, 0},
                  {"full half-way", false, true, 2000},
                  {"full half-way, an older print there", true, true, 2000},
                  {"room enough", false, false, 0},
                  {"room enough, an older print there", true, false, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Messages are cleared per case, so each count and text belongs to that case alone.
        m_meldungen.leeren();
        QFile::remove(pdf);
        if (fall.alteDatei) {
            QFile datei(pdf);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(alt);
            datei.close();
            // Owner read-write plus group read is mode 0640. The unlimited case checks that the
            // replacing file takes on this mode.
            ASSERT_TRUE(datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        }
        {
            // Kept in its own block, so the limit and the signal handling are restored before the
            // file is read and checked. The unique_ptr leaves the unlimited cases without one.
            std::unique_ptr<VolleFestplatte> grenze;
            if (fall.begrenzt) {
                grenze = std::make_unique<VolleFestplatte>(fall.grenze);
                ASSERT_TRUE(grenze->gesetzt());
            }
            f.befehl(CM_DRUCK_DRUCKEN);
        }
        // Nothing beside the file, whatever happened; the printer keeps the user's file name.
        EXPECT_EQ(QDir::current().entryList({"ausdruck.pdf*"}, QDir::Files), fall.alteDatei || !fall.begrenzt
                                                                                   ? QStringList{"ausdruck.pdf"}
                                                                                   : QStringList{});
        // The pages went to a file beside the chosen one, yet the printer still names the user's
        // file afterwards.
        EXPECT_EQ(f.drucker()->outputFileName(), pdf);
        QFile datei(pdf);
        if (!fall.begrenzt) {
            EXPECT_TRUE(m_meldungen.meldungen().empty());
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
            EXPECT_GT(datei.size(), 2000);
            struct stat st {};
            ASSERT_EQ(::stat("ausdruck.pdf", &st), 0);
            if (fall.alteDatei) {
                EXPECT_EQ(st.st_mode & 0777, 0640u);  // the mode of the file it replaced
            }
            continue;
        }
        ASSERT_EQ(m_meldungen.anzahl(), 1u);
        // The text depends on whether an old file existed, since only then does it say the old
        // file is unchanged.
        EXPECT_EQ(m_meldungen.letzte().text, dateiFehlerText(ss(pdf), fall.alteDatei));
        EXPECT_EQ(m_meldungen.letzte().caption, "Fehler");
        EXPECT_EQ(m_meldungen.letzte().flags, 48);
        if (fall.alteDatei) {
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
            EXPECT_EQ(datei.readAll(), alt);
        }
    }
    EXPECT_EQ(dateiFehlerText("/tmp/a.pdf", true),
              "Der Ausdruck konnte nicht vollständig in die Datei\n/tmp/a.pdf\ngeschrieben werden.\nVielleicht ist "
              "der Datenträger voll.\nDie bisherige Datei ist unverändert geblieben.");
    // Builds the message box with the old-file text and photographs it for visual review.
    auto box = baueMeldungsBox(nullptr, dateiFehlerText(ss(pdf), true), "Fehler", 48);
    box->show();
    bild(box.get(), "meldung-druckdatei");
}

// Printing into a file respects the file as the exports do, for a user without root's rights: a
// file that may not be written is refused as write-protected and stays as it is; a writable
// file in a folder where nothing new can be made is printed into directly.
TEST_F(AusgabeTest, PrintIntoAFileThatMayNotBeWrittenIsRefusedOneInAClosedFolderIsPrintedDirectly) {
    TPrintMainWindow f(nullptr, nullptr, "Druckvorschau", new QTextEdit);
    f.setupFenster();
    f.appendText("Zeile 1 des Ausdrucks\nZeile 2 des Ausdrucks\n");
    const QByteArray alt = "%PDF-1.4 ein älterer Ausdruck %%EOF";
    const struct {
        const char* was;
        mode_t ordnerModus, dateiModus;  // both root's, so another owner's for the printing user
        bool gedruckt;
    } faelle[] = {
        {"write-protected, in a folder open to all", 0777, 0444, false},
        {"not the user's to write, in a closed folder", 0755, 0644, false},
        {"writable by all, in a closed folder", 0755, 0666, true},
    };
    // The working folder is made open to all, so that nobody can reach the numbered subfolders.
    ASSERT_EQ(::chmod(".", 0755), 0);
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Each case has its own folder (1, 2, 3), so folder modes do not carry over between cases.
        const std::string ordner = std::to_string(++nummer);
        ASSERT_TRUE(std::filesystem::create_directory(ordner));
        const QString pdf = QDir::current().absoluteFilePath(QString::fromStdString(ordner + "/ausdruck.pdf"));
        {
            QFile datei(pdf);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(alt);
        }
        ASSERT_EQ(::chmod(qPrintable(pdf), fall.dateiModus), 0);
        ASSERT_EQ(::chmod(ordner.c_str(), fall.ordnerModus), 0);
        m_druck.setzePdfDatei(pdf);
        // Everything runs as nobody and comes back as one string: first the message count, then
        // each message's text, caption and flags.
        const std::string antwort = testhilfe::alsNobody([&] {
            m_meldungen.leeren();
            f.befehl(CM_DRUCK_DRUCKEN);
            std::string was = std::to_string(m_meldungen.anzahl()) + "\n";
            for (const auto& m : m_meldungen.meldungen()) was += m.text + "|" + m.caption + "|" + std::to_string(m.flags);
            return was;
        });
        const std::string meldung = fall.gedruckt ? "" : dateiGeschuetztText(ss(pdf)) + "|Fehler|48";
        EXPECT_EQ(antwort, (fall.gedruckt ? "0\n" : "1\n") + meldung);
        QFile datei(pdf);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray jetzt = datei.readAll();
        if (fall.gedruckt) {
            EXPECT_TRUE(jetzt.startsWith("%PDF") && jetzt.trimmed().endsWith("%%EOF") && jetzt.size() > alt.size());
        } else {
            EXPECT_EQ(jetzt, alt);
        }
        struct stat st {};
        ASSERT_EQ(::stat(qPrintable(pdf), &st), 0);
        // The mode and owner stay root's even where the file was printed into. A direct print
        // writes into the existing file instead of replacing it.
        EXPECT_EQ(st.st_mode & 07777, fall.dateiModus);
        EXPECT_EQ(st.st_uid, ::geteuid());
        // Nothing left beside it.
        EXPECT_EQ(QDir(QString::fromStdString(ordner)).entryList(QDir::Files), QStringList{"ausdruck.pdf"});
    }
    EXPECT_EQ(dateiGeschuetztText("/a.pdf"), "Der Ausdruck konnte nicht in die Datei\n/a.pdf\ngeschrieben werden: Die "
                                             "Datei ist schreibgeschützt.\nDie bisherige Datei ist unverändert geblieben.");
}

// Without a new file beside it, only a writable file whose folder refuses new ones is printed into.
TEST(Druckweg, FileIsPrintedIntoDirectlyOnlyWhereItsFolderRefusesNewFiles) {
    using W = Druckweg;
    // Each row is dateiDruckweg(file exists, protected, error making a file beside it, file
    // writable) and the path it must choose. A protected file is refused even when a file could be
    // made beside it. EACCES or EPERM with a writable file goes direct. ENOSPC or EDQUOT is
    // refused even when the file is writable. A file that does not exist becomes Unmoeglich.
    const struct { bool vorhanden, geschuetzt; int nachbarFehler; bool beschreibbar; W weg; } faelle[] = {
        {true, false, 0, true, W::Nachbar},          {true, true, 0, true, W::Geschuetzt},
        {true, false, EACCES, true, W::Direkt},      {true, false, EPERM, true, W::Direkt},
        {true, false, EACCES, false, W::Geschuetzt}, {true, false, ENOSPC, true, W::Abgelehnt},
        {true, false, EDQUOT, true, W::Abgelehnt},   {false, false, EACCES, false, W::Unmoeglich}};
    // The row's index is streamed on failure, since the rows have no names.
    for (const auto& f : faelle)
        EXPECT_EQ(dateiDruckweg(f.vorhanden, f.geschuetzt, f.nachbarFehler, f.beschreibbar), f.weg) << &f - faelle;
}

// Where nothing can be made beside the file (no free inode, a read-only medium, a name with no room
// for the suffix), the print is refused, the box names that reason, and the older file stays byte
// for byte with nothing beside it.
TEST_F(AusgabeTest, PrintIntoAFileWhereNothingCanBeMadeBesideItSaysWhyAndLeavesTheOldFile) {
    TPrintMainWindow f(nullptr, nullptr, "Druckvorschau", new QTextEdit);
    f.setupFenster();
    f.appendText("Zeile 1 des Ausdrucks\n");
    const QByteArray alt = "%PDF-1.4 ein älterer Ausdruck %%EOF";
    enum class Art { NameZuLang, Voll, NurLesbar };
    const struct {
        Art art;
        const char* ordner;
        std::string name;
        const char* grund;
    } faelle[] = {  // the first needs no mount of its own
        {Art::NameZuLang, "lang", std::string(251, 'x') + ".pdf", "der Pfad ist zu lang"},  // ENAMETOOLONG
        {Art::Voll, "voll", "ausdruck.pdf", "der Datenträger ist voll"},                     // ENOSPC
        {Art::NurLesbar, "nurlesbar", "ausdruck.pdf", "der Datenträger ist schreibgeschützt"},  // EROFS
    };
    // What the child mounts goes with it: a mount namespace of its own.
    const auto eigenerNamensraum = [] {
        // After unshare, every mount is made private recursively, so mounts made in the child do
        // not propagate back to the parent's namespace.
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.grund);
        // The folder is created in the parent, so it exists before the child mounts onto it or
        // writes into it.
        ASSERT_TRUE(std::filesystem::create_directory(fall.ordner));
        const QString pdf =
            QDir::current().absoluteFilePath(QString::fromStdString(std::string(fall.ordner) + "/" + fall.name));
        m_druck.setzePdfDatei(pdf);
        const auto schreibeAlt = [&] {
            QFile datei(pdf);
            return datei.open(QIODevice::WriteOnly) && datei.write(alt) == alt.size();
        };
        // The first function sets up inside the child, the second prints and reports there. An
        // empty answer is read below as a setup that could not be done.
        const std::string antwort = testhilfe::imKindprozess(
            [&] {
                switch (fall.art) {
                case Art::Voll:  // a tmpfs of two inodes: its root folder takes one, the old file the other
                    return eigenerNamensraum() &&
                           ::mount("tmpfs", fall.ordner, "tmpfs", 0, "size=1m,nr_inodes=2") == 0 && schreibeAlt();
                case Art::NurLesbar:  // the folder bound read-only onto itself
                    // The old file is written before the remount, since afterwards nothing in the
                    // folder can be written. A bind mount only becomes read-only through a second
                    // remount call.
                    return schreibeAlt() && eigenerNamensraum() &&
                           ::mount(fall.ordner, fall.ordner, nullptr, MS_BIND, nullptr) == 0 &&
                           ::mount(nullptr, fall.ordner, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
                default:
                    return schreibeAlt();
                }
            },
            [&] {
                f.befehl(CM_DRUCK_DRUCKEN);
                QFile datei(pdf);
                const bool gleich = datei.open(QIODevice::ReadOnly) && datei.readAll() == alt;
                // The report joins the message text, a marker if the old file changed, and the
                // folder's files. Only the old file's name may be listed.
                return (m_meldungen.anzahl() == 1 ? m_meldungen.letzte().text : "?") + (gleich ? "" : " (verändert)") +
                       "|" + QDir(fall.ordner).entryList(QDir::Files).join(' ').toStdString();
            });
        // Only the mount cases may skip, and GTEST_SKIP ends the whole test, including any cases
        // after it.
        if (antwort.empty() && fall.art != Art::NameZuLang) GTEST_SKIP() << "no file system can be mounted here";
        EXPECT_EQ(antwort, "Der Ausdruck konnte nicht in die Datei\n" + ss(pdf) + "\ngeschrieben werden: " + fall.grund +
                               ".\nDie bisherige Datei ist unverändert geblieben.|" + fall.name);
    }
    // EDQUOT is not produced by any case above, so its wording is checked on a path here.
    EXPECT_EQ(dateiAbgelehntText("/a.pdf", EDQUOT), "Der Ausdruck konnte nicht in die Datei\n/a.pdf\ngeschrieben werden: "
                                                    "das Speicherkontingent ist erschöpft.\nDie bisherige Datei ist "
                                                    "unverändert geblieben.");
    // A message box with the read-only reason is photographed for visual review.
    auto box = baueMeldungsBox(nullptr, dateiAbgelehntText("/home/sekretariat/ausdruck.pdf", EROFS), "Fehler", 48);
    box->show();
    bild(box.get(), "meldung-druckdatei-grund");
}

TEST_F(AusgabeTest, LongTextIsPaginatedLineByLine) {
    std::string text;
    // 250 short lines must spread over at least three preview pages.
    for (int i = 1; i <= 250; ++i) text += "Zeile " + std::to_string(i) + "\n";
    TPrintMainWindow f(nullptr, nullptr, "Druckvorschau", new QTextEdit);
    f.setupFenster();
    f.appendText(text);
    EXPECT_EQ(f.richEdit()->toPlainText().toStdString(), text);
    f.befehl(CM_SEITENANSICHT);
    EXPECT_GE(m_druck.ansichtSeiten(), 3);
    // The PDF is written into the screenshot folder, so it can be inspected after the run.
    m_druck.setzePdfDatei(bildschirmfotoOrdner() + "/zeilen.pdf");
    f.befehl(CM_DRUCK_DRUCKEN);
    EXPECT_TRUE(m_meldungen.meldungen().empty());

    // The real preview dialog, closed from inside its event loop.
    QtDruckDienst echt;
    DruckDienstTausch tausch(echt);
    bool gefunden = false;
    int seiten = 0;
    // The real preview dialog is modal, so the callback reads its page count and closes it to let
    // the command return.
    beiModalemFenster<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Seitenansicht");
        seiten = d->findChild<QPrintPreviewWidget*>()->pageCount();
        bild(d, "seitenansicht-dialog");
        d->close();
    }, &gefunden);
    f.befehl(CM_SEITENANSICHT);
    EXPECT_TRUE(gefunden);
    // The real dialog must count as many pages as the recorded preview did earlier.
    EXPECT_EQ(seiten, m_druck.ansichtSeiten());
}

// Printed and previewed, long lines wrap at the right margin in the editor's fonts; on screen they stay whole.
TEST_F(AusgabeTest, LongLinesWrapAtTheRightMarginOfThePrintedAndPreviewedPages) {
    baueJahr();
    QStringList woerter;  // a word longer than any line, then 30 lines of 60 different words each
    // Words are named by line and position. For example, i = 61 gives "Z2Wort2", so every word is
    // unique and its order can be checked.
    for (int i = 0; i < 30 * 60; ++i) woerter << QString("Z%1Wort%2").arg(i / 60 + 1).arg(i % 60 + 1);
    auto zeile = [&](int z) { return woerter.mid(z * 60, 60).join(' '); };
    // A 400-character line with no spaces cannot break at a word boundary and must be split
    // wherever the margin falls.
    QString lang = QString(400, 'x') + '\n';
    for (int z = 0; z < 30; ++z) lang += zeile(z) + '\n';
    const QString pdf = bildschirmfotoOrdner() + "/umbruch.pdf";
    m_druck.setzePdfDatei(pdf);
    m_druck.beiAnsicht([](QWidget* ansicht) { bild(ansicht, "seitenansicht-umbruch"); });
    // The queued font answers CM_SCHRIFT below, applied to the second line.
    m_druck.antworteSchrift(QFont(QStringLiteral("DejaVu Serif"), 12));
    TDruckerDialog d(nullptr, 413, nullptr, sv.get(), nullptr, nullptr, nullptr, 4, 3, 2024);
    kind<QRadioButton>(&d, 406)->setChecked(true);
    bool gefunden = false;
    beiModalemFenster<TPrintMainWindow>([&](TPrintMainWindow* f) {
        QTextEdit* edit = f->richEdit();
        f->appendText(ss(lang));
        // find returns a cursor that selects the found text, so the command formats exactly that
        // line.
        edit->setTextCursor(edit->document()->find(zeile(0)));  // the first line bold
        f->befehl(CM_FETT);
        edit->setTextCursor(edit->document()->find(zeile(1)));  // the second in a serif font
        f->befehl(CM_SCHRIFT);
        f->befehl(CM_DRUCK_DRUCKEN);
        f->befehl(CM_SEITENANSICHT);
        // On screen the editor keeps NoWrap; only the pages wrap.
        EXPECT_EQ(edit->lineWrapMode(), QTextEdit::NoWrap);

        // The pages: 2 cm margins, no line beyond the right one, every word whole and in order.
        const std::unique_ptr<QTextDocument> seiten = seitenText(*edit->document(), f->drucker());
        const qreal links = seiten->documentLayout()->blockBoundingRect(seiten->begin()).left();
        // A 2 cm margin is 2 / 2.54 inches times the printer's dpi. At 1200 dpi that is about 945
        // points, with a tolerance of 2.
        EXPECT_NEAR(links, 2 / 2.54 * f->drucker()->logicalDpiX(), 2);
        EXPECT_GE(seiten->pageCount(), 3);  // whole lines would fit on one; this lays the pages out
        int zuBreit = 0;
        QStringList gedruckt;
        for (QTextBlock b = seiten->begin(); b.isValid(); b = b.next())
            for (int i = 0; i < b.layout()->lineCount(); ++i) {
                const QTextLine z = b.layout()->lineAt(i);
                // A line is too wide when its left margin, offset and natural width pass the page
                // width minus an equal right margin. The bool adds 1 per offending line, with 0.5
                // of slack.
                zuBreit += links + z.x() + z.naturalTextWidth() > seiten->pageSize().width() - links + 0.5;
                // Soft line breaks become spaces, so a word split across layout lines is not
                // merged with its neighbour.
                const QString teil = b.text().mid(z.textStart(), z.textLength()).replace(QChar::LineSeparator, ' ');
                gedruckt << teil.split(' ', Qt::SkipEmptyParts);
            }
        EXPECT_EQ(zuBreit, 0);
        // From the first word on, the printed words must be exactly woerter, in order. Only the x
        // line comes before them.
        EXPECT_TRUE(gedruckt.mid(gedruckt.indexOf(woerter[0]), woerter.size()) == woerter);
        EXPECT_EQ(seiten->find("Z1Wort30").charFormat().fontWeight(), QFont::Bold);
        EXPECT_EQ(seiten->find("Z2Wort30").charFormat().font().family(), "DejaVu Serif");
        // The PDF file and the preview have the pages of that layout.
        EXPECT_EQ(QByteArray::fromStdString(lese(pdf.toStdString())).count("/Type /Page\n"), seiten->pageCount());
        EXPECT_EQ(m_druck.ansichtSeiten(), seiten->pageCount());
        // Closing ends the modal loop so that the click below returns.
        f->befehl(CM_DRUCK_ABBRUCH);
    }, &gefunden);
    kind<QPushButton>(&d, 1)->click();
    EXPECT_TRUE(gefunden);
}

// ---------------------------------------------------------------- main window commands

class AusgabeHauptfensterTest : public AusgabeTest {
protected:
    // The populated year is saved first, and the save must return 1. The window is then set up and
    // shows the timetable tab.
    std::unique_ptr<TMainWindow> fenster() {
        baueJahr();
        EXPECT_EQ(sv->save(AKTUELLE_DATEI), 1);
        auto w = std::make_unique<TMainWindow>();
        w->resize(900, 560);
        w->setupFenster();
        w->waehleReiter(REITER_STUNDENPLAN);
        return w;
    }
    // Shows the rooms in the timetable tab: the first active room, R101.
    static void zeigeRaum(TMainWindow& w) {
        // Index 1 of the category combo id110 selects the rooms. The owner combo id111 at index 0
        // is then the first active room.
        auto* kategorie = w.findChild<QComboBox*>("id110");
        kategorie->setCurrentIndex(1);
        w.changeKategorie();
        w.findChild<QComboBox*>("id111")->setCurrentIndex(0);
        w.changeBesitzer();
    }
};

TEST_F(AusgabeHauptfensterTest, ExportTakesTheOwnerAndWeekOfTheTimetableTab) {
    auto w = fenster();
    zeigeRaum(*w);
    w->setWoche(4, 3, 2024);
    bool gefunden = false;
    m_dateien.antworte(std::string("plan.txt"));
    // The callback clicks OK with the defaults. The second option, only the shown timetable,
    // starts checked, so plan.txt holds R101's timetable.
    beiModalemFenster<TExportDialog>([](TExportDialog* d) { kind<QPushButton>(d, 1)->click(); }, &gefunden);
    w->befehl(CM_EXPORTIEREN);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(lese("plan.txt").rfind("\r\nStundenplan von: R101\r\n", 0), 0u);

    m_dateien.antworte(std::string("woche.txt"));
    beiModalemFenster<TExportDialog>([](TExportDialog* d) {
        // id403 is the substitution plan of the week set above, running Monday to Saturday.
        kind<QRadioButton>(d, 403)->setChecked(true);
        kind<QPushButton>(d, 1)->click();
    }, &gefunden);
    w->befehl(CM_EXPORTIEREN);
    EXPECT_TRUE(gefunden);
    const std::string woche = lese("woche.txt");
    EXPECT_EQ(woche.rfind("\r\nVertretungsplan\r\nvom: 4.3.2024\r\nbis: 9.3.2024\r\n", 0), 0u) << woche;
    EXPECT_NE(woche.find("5.3.2024 : \r\n  , Schmidt, , \r\n\r\n6.3.2024 : \r\n"), std::string::npos) << woche;
    EXPECT_TRUE(m_meldungen.meldungen().empty());
}

TEST_F(AusgabeHauptfensterTest, PrintOpensThePrintWindowAndPrinterSetUpConfirms) {
    auto w = fenster();
    zeigeRaum(*w);
    bool dialog = false, druckfenster = false;
    std::string text;
    // The print window callback is registered inside the dialog's callback, so it catches the
    // window opened by that dialog's OK click.
    beiModalemFenster<TDruckerDialog>([&](TDruckerDialog* d) {
        beiModalemFenster<TPrintMainWindow>([&](TPrintMainWindow* f) {
            text = druckerText(f);
            bild(f, "druckfenster-stundenplan");
            m_druck.setzePdfDatei(bildschirmfotoOrdner() + "/stundenplan.pdf");
            f->befehl(CM_DRUCK_DRUCKEN);
            f->befehl(CM_DRUCK_ABBRUCH);
        }, &druckfenster);
        kind<QPushButton>(d, 1)->click();
    }, &dialog);
    w->befehl(CM_DRUCKEN);
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(druckfenster);
    // The printed text starts like the export of R101's timetable, but with LF where the file has
    // CR LF.
    EXPECT_EQ(text.rfind("\nStundenplan von: R101\n", 0), 0u) << text;
    // Closing the print window returns to the main window: no dialog is left.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Printer setup is recorded once. The one print counted is the one from the print window
    // above.
    w->befehl(CM_DRUCKER_EINRICHTEN);
    EXPECT_EQ(m_druck.anzahl(AufzeichnenderDruckDienst::Art::Einrichten), 1u);
    EXPECT_EQ(m_druck.anzahl(AufzeichnenderDruckDienst::Art::Drucken), 1u);
    EXPECT_TRUE(m_meldungen.meldungen().empty());
}

}  // namespace

// ---------------------------------------------------------------- benchmark

// Opening the print window with the student list with grades of 32000 students (10 grades
// each). Not part of the test run; start it with
//   tests/orvask_gui_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
TEST(AusgabeBenchmark, DISABLED_PrintWindowWithTheLongStudentList) {
    planung_schule::Arbeitsordner ordner;
    planung_schule::Schule s;
    const planung_schule::Realistisch r = ausgabe_schule::baueSchuleMitPlan(s);
    // ORVASK_SCHUELER overrides the number of students. Otherwise 32000 are built.
    const int anzahl = qEnvironmentVariableIsSet("ORVASK_SCHUELER") ? qEnvironmentVariableIntValue("ORVASK_SCHUELER")
                                                                    : 32000;
    ausgabe_schule::baueSchueler(s, r, anzahl, 10);
    AufzeichnenderMeldungsDienst meldungen;
    MeldungsDienstTausch tausch(meldungen);
    TDruckerDialog d(nullptr, 413, nullptr, s.get(), nullptr, nullptr, nullptr, 2, 3, 2026);
    // The student list with grades, the largest text the print window is given here.
    d.findChild<QRadioButton*>("id404")->setChecked(true);
    d.findChild<QCheckBox*>("id409")->setChecked(true);
    QElapsedTimer uhr;
    qint64 offen = 0, gezeichnet = 0;
    int zeichen = 0;
    bool gefunden = false;
    beiModalemFenster<TPrintMainWindow>([&](TPrintMainWindow* f) {
        // offen is taken when the window is up. grab forces a full paint, so gezeichnet includes
        // drawing the whole visible text.
        offen = uhr.elapsed();
        f->grab();
        gezeichnet = uhr.elapsed();
        zeichen = f->richEdit()->document()->characterCount();
        f->close();
    }, &gefunden);
    // The timer starts just before the click. Every time is measured from that point, including
    // zu, taken after the window has closed.
    uhr.start();
    d.findChild<QPushButton*>("id1")->click();
    const qint64 zu = uhr.elapsed();
    EXPECT_TRUE(gefunden);
    // The times are only printed: nothing fails on them, since the benchmark just reports.
    std::printf("Druckfenster mit %d Zeichen: sichtbar nach %lld ms, gezeichnet nach %lld ms, geschlossen nach %lld ms\n",
                zeichen, static_cast<long long>(offen), static_cast<long long>(gezeichnet),
                static_cast<long long>(zu));
}
