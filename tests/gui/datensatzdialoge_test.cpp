// The record dialogs driven without exec(): controls found by id, OK pressed,
// the store and the recorded messages inspected; the main window's handlers
// that open them; and a picture of every dialog in new and change mode.
#include "app/hauptfenster.h"
#include "dialogs/ui/fehlzeitendialog.h"
#include "dialogs/ui/klassendialog.h"
#include "dialogs/ui/lehrerdialog.h"
#include "dialogs/ui/raumdialog.h"
#include "dialogs/ui/schuelerdialog.h"
#include "dialogs/ui/schuljahrwechseldialog.h"
#include "dialogs/ui/zensurendialog.h"
#include "fensterhilfe.h"
#include "model/datum.h"
#include "platform/text.h"
#include "platform/ui/listenansicht.h"
#include "platform/ui/meldung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test runs in its own empty folder under the temp directory, with case-sensitive text, a
// fixed today's date, messages captured in m_meldungen and a freshly reset c_Schulverwaltung.
// TearDown undoes each of these global settings so the next test starts from the same state.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_alt = fs::current_path();
        // The process id and the test name keep runs and tests apart. remove_all first clears
        // anything left by an earlier run that had the same pid and test name.
        m_ordner = fs::temp_directory_path() / ("orvask-dlg-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_ordner);
        fs::create_directories(m_ordner);
        // Switching into the folder makes files written through a relative name, such as the saves
        // below, land there. TearDown then removes them with the folder.
        fs::current_path(m_ordner);
        text::setIgnoreCase(false);
        // Arguments are day, month, year, as in the setDatum calls below, so today is 1 March 2024
        // and anything shown from the date stays the same between runs.
        setHeute(1, 3, 2024);
        // From here on, message boxes are recorded instead of shown. Tests read text, caption and
        // flags from m_meldungen and queue answers with antworte.
        setzeMeldungsDienst(&m_meldungen);
        sv = std::make_unique<c_Schulverwaltung>();
        std::string fehler;
        // The error text from reset is not checked; the tests only use the empty store it leaves.
        sv->reset(&fehler);
    }
    void TearDown() override {
        // The store is released while the recording message service is still installed; only after
        // that is the service removed.
        sv.reset();
        setzeMeldungsDienst(nullptr);
        setHeute(0, 0, 0);
        text::setIgnoreCase(false);
        // The working directory is switched back before the folder is removed, so the process is
        // not left inside a deleted directory.
        fs::current_path(m_alt);
        fs::remove_all(m_ordner);
    }
    template <class T>
    static T* kind(QWidget* w, int id) {
        // Controls carry the object name "id" plus their numeric id, e.g. id 1001 is found as
        // "id1001". A missing control records a failure naming the id but still returns null, so a
        // caller that dereferences the result stops the test there.
        T* k = w->findChild<T*>(QString("id%1").arg(id));
        EXPECT_NE(k, nullptr) << "id" << id;
        return k;
    }
    static void tippe(QWidget* w, int id, const char* text) {
        // The text is read as UTF-8 so umlauts arrive intact. When the id is missing, only the
        // failure from kind is recorded.
        if (QLineEdit* e = kind<QLineEdit>(w, id)) e->setText(QString::fromUtf8(text));
    }
    // Saves a picture of the dialog into the build folder and checks that no two
    // visible controls overlap and every label shows its whole text.
    void bild(QWidget* w, const std::string& name) {
        // Showing the dialog and processing pending events lets the layout settle before the grab
        // and the geometry checks.
        w->show();
        QApplication::processEvents();
        w->grab().save(bildschirmfotoOrdner() + QStringLiteral("/bild-") + QString::fromStdString(name) + QStringLiteral(".png"));
        // Only direct children are compared, so controls nested inside another widget are checked
        // only against their siblings through their parent.
        const QList<QWidget*> kinder = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* a : kinder) {
            if (!a->isVisible()) continue;
            EXPECT_TRUE(w->rect().contains(a->geometry())) << name << ": " << a->objectName().toStdString();
            auto* l = qobject_cast<QLabel*>(a);
            if (l && !l->wordWrap()) {
                // A label without word wrap fails when its width is below the horizontal advance
                // of its text, that is, when part of the text would be cut off.
                EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << name << ": " << l->text().toStdString();
            }
            // The pointer comparison a < b visits each unordered pair once and skips a widget
            // against itself, so an overlap is reported once.
            for (QWidget* b : kinder)
                if (a < b && b->isVisible() && a->geometry().intersects(b->geometry()))
                    ADD_FAILURE() << name << ": " << a->objectName().toStdString() << " overlaps "
                                  << b->objectName().toStdString();
        }
        // Hiding the dialog again leaves it as it was before the call, so a test can go on driving
        // it without the picture step changing its state.
        w->hide();
    }
    // Long labels in every template, as a school may define them.
    void langeBeschriftungen() {
        // The suffix goes into the six templates themselves. Records built afterwards by the
        // helpers below copy the template, so this must run before they are created.
        for (c_Datenliste* v : {sv->getSchuelerStruktur(), sv->getLehrerStruktur(), sv->getRaumStruktur(),
                                sv->getKlasseStruktur(), sv->getZensurStruktur(), sv->getFehlzeitStruktur()})
            for (const auto& f : *v) f->setBeschreibung(f->beschreibungText() + " (Pflichtangabe für Zeugnisse)");
    }
    // The raw pointer is taken before addFach receives the unique_ptr. It stays usable as long as
    // sv keeps the subject.
    c_Fach* fach(const char* name) {
        auto f = std::make_unique<c_Fach>(name);
        c_Fach* p = f.get();
        sv->addFach(f);
        return p;
    }
    // The class starts from a copy of the class template. For example, (5, 'a', "Sonnen") appears
    // as "5a Sonnen" in the dialogs' class choices.
    c_Klasse* klasse(int jahrgang, char bez, const char* name) {
        auto k = std::make_unique<c_Klasse>();
        k->setFelder(std::make_unique<c_Datenliste>(*sv->getKlasseStruktur()));
        k->setJahrgangBez(jahrgang, bez);
        k->setName(name);
        c_Klasse* p = k.get();
        sv->addKlasse(k);
        return p;
    }
    template <class T>
    T* person(const char* vorname, const char* name, c_Datenliste* vorlage) {
        auto p = std::make_unique<T>();
        p->setFelder(std::make_unique<c_Datenliste>(*vorlage));
        p->getFelder()->setString("VORNAME", vorname);
        p->getFelder()->setString("NAME", name);
        return p.release();
    }
    // The class is set before addSchueler, so the student is already linked to it when the store
    // takes ownership.
    c_Schueler* schueler(const char* vorname, const char* name, c_Klasse* k) {
        std::unique_ptr<c_Schueler> s(person<c_Schueler>(vorname, name, sv->getSchuelerStruktur()));
        s->setKlasse(k);
        c_Schueler* p = s.get();
        sv->addSchueler(s);
        return p;
    }
    c_Lehrer* lehrer(const char* vorname, const char* name) {
        std::unique_ptr<c_Lehrer> l(person<c_Lehrer>(vorname, name, sv->getLehrerStruktur()));
        // 24 duty hours and an empty subject list give the teacher what the teacher dialog reads
        // when it opens in change mode.
        l->getFelder()->setInt("PFLICHTSTUNDEN", 24);
        l->setFachliste(std::make_unique<c_Fachliste>());
        c_Lehrer* p = l.get();
        sv->addLehrer(l);
        return p;
    }
    c_Raum* raum(const char* name) {
        auto r = std::make_unique<c_Raum>();
        r->setFelder(std::make_unique<c_Datenliste>(*sv->getRaumStruktur()));
        r->getFelder()->setString("NAME", name);
        // Rooms are made active and given an empty subject list, as the room dialog expects in
        // change mode.
        r->setAktiv(true);
        r->setFachliste(std::make_unique<c_Fachliste>());
        c_Raum* p = r.get();
        sv->addRaum(r);
        return p;
    }

    // m_alt is the working directory to return to in TearDown; m_ordner is the per-test folder
    // that is created and removed.
    fs::path m_alt, m_ordner;
    AufzeichnenderMeldungsDienst m_meldungen;
    // Owned by the fixture. Tests that open TMainWindow reset it first and then work through
    // w.schulverwaltung().
    std::unique_ptr<c_Schulverwaltung> sv;
};

TEST_F(DialogTest, StudentDialogStoresThroughTheForm) {
    c_Klasse* k = klasse(5, 'a', "Sonnen");
    TSchuelerDialog neu(nullptr, 510, sv.get(), nullptr);
    neu.setupFenster();
    EXPECT_EQ(neu.windowTitle(), "Schüler");
    EXPECT_EQ(kind<QLabel>(&neu, 1000)->text(), "Vorname:");
    auto* klassen = kind<QComboBox>(&neu, 251);
    // The class choice holds one entry ahead of the single class. That leading entry is selected
    // for a new student.
    ASSERT_EQ(klassen->count(), 2);
    EXPECT_EQ(klassen->itemText(1), "5a Sonnen");
    EXPECT_EQ(klassen->currentIndex(), 0);

    // OK on the empty form gives exactly one message naming the first required field, and the
    // dialog stays open.
    neu.CmOk();
    ASSERT_EQ(m_meldungen.anzahl(), 1u);
    EXPECT_EQ(m_meldungen.letzte().text, "Sie müssen das Feld\nVorname:\nausfüllen.");
    EXPECT_EQ(m_meldungen.letzte().caption, "Schüler");
    EXPECT_EQ(m_meldungen.letzte().flags, 0);
    EXPECT_FALSE(neu.istGeschlossen());
    // Grades cannot be opened for a student who has not been stored yet; this shows an error
    // message instead.
    neu.CmZensuren();
    EXPECT_EQ(m_meldungen.letzte().caption, "Fehler");
    EXPECT_EQ(m_meldungen.letzte().flags, 48);

    tippe(&neu, 1001, "Anna");
    tippe(&neu, 1003, "Groß");
    // The postcode field accepts "12345x". Read back as an int it gives 12345, as checked below.
    tippe(&neu, 1007, "12345x");
    klassen->setCurrentIndex(1);
    bild(&neu, "schueler-neu");
    neu.CmOk();
    EXPECT_TRUE(neu.istGeschlossen());
    ASSERT_EQ(sv->getSchuelerliste()->size(), 1u);
    // List positions start at 1 here, so the first and only student is getSchueler(1).
    c_Schueler* s = sv->getSchuelerliste()->getSchueler(1);
    EXPECT_EQ(s->getName(), "Groß");
    EXPECT_EQ(s->getFelder()->getInt("PLZ"), 12345);
    EXPECT_EQ(s->getKlasse(), k);

    TSchuelerDialog aendern(nullptr, 510, sv.get(), s);
    aendern.setupFenster();
    EXPECT_EQ(kind<QLineEdit>(&aendern, 1003)->text(), "Groß");
    // TAG was never set, so change mode shows it as "0".
    EXPECT_EQ(kind<QLineEdit>(&aendern, 1013)->text(), "0");  // TAG
    EXPECT_EQ(kind<QComboBox>(&aendern, 251)->currentIndex(), 1);
    bild(&aendern, "schueler-aendern");
    // Cancel leaves the student as it was.
    tippe(&aendern, 1003, "Klein");
    // Edits reach the record only through OK, so reject leaves the name "Groß" untouched.
    aendern.reject();
    EXPECT_EQ(s->getName(), "Groß");
}

TEST_F(DialogTest, TeacherDialogLinksClassAndSubjects) {
    c_Klasse* k = klasse(5, 'a', "");
    fach("Deutsch");
    c_Fach* mathe = fach("Mathe");
    TLehrerDialog neu(nullptr, 241, sv.get(), nullptr);
    neu.setupFenster();
    EXPECT_EQ(neu.windowTitle(), "Lehrer");
    EXPECT_EQ(kind<QLabel>(&neu, 255)->text(), "Lehrer lehrt folgende Fächer:");
    // The teacher's own fields start at x = 215.
    EXPECT_EQ(kind<QLabel>(&neu, 1000)->x(), 215);  // right of the resource controls
    tippe(&neu, 1001, "Anna");
    tippe(&neu, 1003, "Müller");
    // Zero duty hours are refused, with the caption for a new teacher. The dialog stays open so
    // the value can be corrected.
    tippe(&neu, 1020, "0");
    neu.CmOk();
    ASSERT_EQ(m_meldungen.anzahl(), 1u);
    EXPECT_EQ(m_meldungen.letzte().text, "Die Pflichtstundenanzahl\nist ungültig.");
    EXPECT_EQ(m_meldungen.letzte().caption, "Lehrer anlegen");
    tippe(&neu, 1020, "20");
    kind<QComboBox>(&neu, 251)->setCurrentIndex(1);
    // Item 2 of the subject list is Mathe, as the stored list checked below confirms.
    kind<QListWidget>(&neu, 252)->item(2)->setSelected(true);
    // Checkbox 1018 marks the teacher as on leave, which isBeurlaubt reports after OK.
    kind<QCheckBox>(&neu, 1018)->setChecked(true);
    bild(&neu, "lehrer-neu");
    neu.CmOk();
    ASSERT_TRUE(neu.istGeschlossen());
    c_Lehrer* l = neu.datensatz();
    // Choosing class 1 in combo 251 makes the new teacher that class's class teacher.
    EXPECT_EQ(k->getKlassenlehrer(), l);
    EXPECT_TRUE(l->isBeurlaubt());
    ASSERT_EQ(l->getFachliste()->size(), 1u);
    EXPECT_EQ(l->getFachliste()->getFach(1), mathe);

    TLehrerDialog aendern(nullptr, 241, sv.get(), l);
    aendern.setupFenster();
    EXPECT_EQ(kind<QComboBox>(&aendern, 251)->currentIndex(), 1);
    // Change mode marks the same subject row that was chosen when creating the teacher.
    EXPECT_EQ(gewaehlteEintraege(kind<QListWidget>(&aendern, 252)), std::vector<int>{2});
    bild(&aendern, "lehrer-aendern");
}

TEST_F(DialogTest, RoomAndClassDialogsShowImmediateErrors) {
    c_Klasse* k = klasse(5, 'a', "Sonnen");
    raum("A1");
    TRaumDialog r(nullptr, 230, sv.get(), nullptr);
    r.setupFenster();
    EXPECT_EQ(r.windowTitle(), "Raum");
    EXPECT_EQ(gewaehlteEintraege(kind<QListWidget>(&r, 231)), std::vector<int>{0});
    tippe(&r, 1001, "A1");
    // A name that already exists is refused at once, before anything is stored.
    r.CmOk();
    ASSERT_EQ(m_meldungen.anzahl(), 1u);
    EXPECT_EQ(m_meldungen.letzte().text, "Dieser Raum existiert schon!");
    EXPECT_EQ(m_meldungen.letzte().flags, 48);
    tippe(&r, 1001, "B2");
    kind<QCheckBox>(&r, 1002)->setChecked(true);
    // Choosing class 1 here makes the new room the class room of 5a, as checked after OK.
    kind<QComboBox>(&r, 232)->setCurrentIndex(1);
    bild(&r, "raum-neu");
    r.CmOk();
    ASSERT_TRUE(r.istGeschlossen());
    EXPECT_EQ(k->getKlassenraum(), r.datensatz());
    TRaumDialog ra(nullptr, 230, sv.get(), r.datensatz());
    ra.setupFenster();
    EXPECT_EQ(kind<QComboBox>(&ra, 232)->currentIndex(), 1);
    EXPECT_TRUE(kind<QCheckBox>(&ra, 1002)->isChecked());
    bild(&ra, "raum-aendern");

    // The year range 5 to 10 is set before the class dialog opens, so a Jahrgang of 5 lies inside
    // it.
    sv->setMinKlasse(5);
    sv->setMaxKlasse(10);
    TKlassenDialog kd(nullptr, 220, sv.get(), nullptr);
    kd.setupFenster();
    EXPECT_EQ(kd.windowTitle(), "Klasse");
    tippe(&kd, 1001, "5");
    tippe(&kd, 1003, "a");
    // 5a already exists, so OK is refused with the "Fehler" caption.
    kd.CmOk();
    EXPECT_EQ(m_meldungen.letzte().text, "Eine Klasse mit diesem Namen\nexistiert schon.");
    EXPECT_EQ(m_meldungen.letzte().caption, "Fehler");
    tippe(&kd, 1003, "b");
    bild(&kd, "klasse-neu");
    kd.CmOk();
    ASSERT_TRUE(kd.istGeschlossen());
    // The new 5b follows 5a, so it sits at position 2 of the class list.
    EXPECT_EQ(sv->getKlassenliste()->getKlasse(2), kd.datensatz());
    TKlassenDialog ka(nullptr, 220, sv.get(), k);
    ka.setupFenster();
    EXPECT_EQ(kind<QLineEdit>(&ka, 1005)->text(), "Sonnen");
    bild(&ka, "klasse-aendern");
}

TEST_F(DialogTest, GradesAndAbsencesChangeTheStudentAtOnce) {
    c_Fach* mathe = fach("Mathe");
    fach("Physik");
    c_Klasse* k = klasse(5, 'a', "");
    c_Schueler* s = schueler("Kim", "Zander", k);

    TZensurenDialog z(nullptr, 600, sv.get(), s, nullptr);
    z.setupFenster();
    EXPECT_FALSE(z.istGeschlossen());
    EXPECT_EQ(z.windowTitle(), "Zensuren");
    auto* liste = kind<TListenAnsicht>(&z, 605);
    EXPECT_EQ(liste->spaltenTitel(0), "Zensur:");
    tippe(&z, 1001, "2+");
    tippe(&z, 1003, "mündlich");
    // The grade is stored on the student at once, under the subject selected in combo 604, here
    // Mathe at index 0.
    z.CmHinzufuegen();
    ASSERT_EQ(liste->anzahlZeilen(), 1);
    EXPECT_EQ(liste->text(0, 1), "mündlich");
    EXPECT_EQ(s->getZensurliste()->getZensur(1)->getFach(), mathe);
    kind<QComboBox>(&z, 604)->setCurrentIndex(1);
    // changeselection is called by hand after each index change. The list then shows only grades
    // of the chosen subject, so Physik shows none.
    z.changeselection();
    EXPECT_EQ(liste->anzahlZeilen(), 0);
    kind<QComboBox>(&z, 604)->setCurrentIndex(0);
    z.changeselection();
    // With no row focused, deleting only shows a message; the grade is removed only after a row is
    // focused.
    z.CmLoeschen();
    EXPECT_EQ(m_meldungen.letzte().text, "Sie müssen eine Zensur markieren,\nbevor Sie sie entfernen können.");
    bild(&z, "zensuren");
    liste->setFokusZeile(0);
    z.CmLoeschen();
    EXPECT_TRUE(s->getZensurliste()->empty());

    // Opened from the class tab for a class without students: two boxes, then closed.
    m_meldungen.leeren();
    // Opened for a class without students, the dialog reports twice and closes itself during
    // setupFenster.
    TZensurenDialog leer(nullptr, 600, sv.get(), nullptr, klasse(6, 'a', ""));
    leer.setupFenster();
    EXPECT_TRUE(leer.istGeschlossen());
    ASSERT_EQ(m_meldungen.anzahl(), 2u);
    EXPECT_EQ(m_meldungen.meldungen()[1].text, "Zensurendialog: changeselection: Schüler ist NULL");

    m_meldungen.leeren();
    TFehlzeitenDialog f(nullptr, 650, sv.get(), s, nullptr);
    f.setupFenster();
    EXPECT_EQ(f.windowTitle(), "Fehlzeiten für Kim Zander");
    // The absence runs from 4 March to 8 March 2024. Column 3 of the list shows the end day, 8.
    for (auto [id, t] : {std::pair{1001, "4"}, {1003, "3"}, {1005, "2024"}, {1007, "8"}, {1009, "3"}, {1011, "2024"}})
        tippe(&f, id, t);
    f.CmHinzufuegen();
    EXPECT_EQ(m_meldungen.anzahl(), 0u);
    auto* fl = kind<TListenAnsicht>(&f, 653);
    ASSERT_EQ(fl->anzahlZeilen(), 1);
    EXPECT_EQ(fl->text(0, 3), "8");
    bild(&f, "fehlzeiten");
    fl->setFokusZeile(0);
    f.CmLoeschen();  // a student's absence goes without a question
    EXPECT_EQ(m_meldungen.anzahl(), 0u);
    EXPECT_TRUE(s->getFehlzeitliste()->empty());
}

TEST_F(DialogTest, SchoolYearChangeDialog) {
    sv->setMinKlasse(5);
    sv->setMaxKlasse(10);
    c_Klasse* k = klasse(5, 'a', "Sonnen");
    schueler("Kim", "Zander", k);
    TSchuljahrwechselDialog d(nullptr, 280, sv.get());
    d.setupFenster();
    EXPECT_EQ(d.windowTitle(), "Schuljahreswechsel");
    auto* alle = kind<QListWidget>(&d, 282);
    ASSERT_EQ(alle->count(), 1);
    EXPECT_EQ(alle->item(0)->text(), "Zander, Kim");
    alle->item(0)->setSelected(true);
    d.CmHinzufuegen();
    // Adding the same student a second time is refused with a message, and the list of students
    // who repeat keeps one row.
    d.CmHinzufuegen();
    EXPECT_EQ(m_meldungen.letzte().text, "Dieser Schüler ist bereits in die\nListe der Sitzenbleiber aufgenommen.");
    EXPECT_EQ(kind<QListWidget>(&d, 283)->item(0)->text(), "Zander, Kim [5a Sonnen]");
    bild(&d, "schuljahreswechsel");
    // The queued No answers the question that OK asks, so the dialog closes but the class stays in
    // Jahrgang 5.
    m_meldungen.antworte(IDNO);
    d.CmOk();
    EXPECT_TRUE(d.istGeschlossen());
    EXPECT_EQ(k->getJahrgang(), 5);
    EXPECT_EQ(m_meldungen.letzte().caption, "Schuljahreswechsel");
    EXPECT_EQ(m_meldungen.letzte().flags, 36);
}

TEST_F(DialogTest, PicturesWithLongLabels) {
    // The labels are made long first, so every dialog below is built with the long texts.
    langeBeschriftungen();
    fach("Mathematik");
    c_Klasse* k = klasse(5, 'a', "Sonnenblumenklasse");
    c_Schueler* s = schueler("Kim", "Zander", k);
    c_Lehrer* l = lehrer("Anna", "Müller");
    c_Raum* r = raum("Physiksaal");
    TSchuelerDialog sd(nullptr, 510, sv.get(), s);
    sd.setupFenster();
    bild(&sd, "schueler-lang");
    TLehrerDialog ld(nullptr, 241, sv.get(), l);
    ld.setupFenster();
    bild(&ld, "lehrer-lang");
    TRaumDialog rd(nullptr, 230, sv.get(), r);
    rd.setupFenster();
    bild(&rd, "raum-lang");
    TKlassenDialog kd(nullptr, 220, sv.get(), k);
    kd.setupFenster();
    bild(&kd, "klasse-lang");
    TZensurenDialog zd(nullptr, 600, sv.get(), s, nullptr);
    zd.setupFenster();
    bild(&zd, "zensuren-lang");
    // Here the absences belong to a teacher: the student argument is null and the teacher comes
    // last.
    TFehlzeitenDialog fd(nullptr, 650, sv.get(), nullptr, l);
    fd.setupFenster();
    bild(&fd, "fehlzeiten-lang");
    // No dialog in this test may report anything while opening.
    EXPECT_EQ(m_meldungen.anzahl(), 0u);
}

TEST_F(DialogTest, LongEntriesAndValuesShowWhole) {
    // Names as long as a school has them: every choice shows its entries whole, every edit of a
    // record in change mode the start of its value, every list its headings and a whole row.
    fach("Mathematik");
    fach("Gesellschaftslehre");
    c_Klasse* k = klasse(5, 'a', "Sonnenblumen-Entdeckerklasse West");
    schueler("Kim", "Zander", k);
    c_Schueler* s = schueler("Lena", "Schmidt-Hohenberger", k);
    s->getFelder()->setString("STRASSE", "Am Hohen Ufer der Niedersächsischen Weser 123");
    c_Lehrer* l = lehrer("Anna-Katharina", "Fuchs-Überall-Lüdenscheidt-Meyer");
    c_Raum* r = raum("Naturwissenschaftlicher Fachraum 2");
    // Each case names its picture, builds its dialog, and may run an extra step after
    // setupFenster.
    struct Fall {
        const char* name;
        std::function<std::unique_ptr<TFormularDialog>()> dialog;
        std::function<void(TFormularDialog*)> danach;
    };
    const Fall faelle[] = {
        {"schueler-aendern-lang", [&] { return std::make_unique<TSchuelerDialog>(nullptr, 510, sv.get(), s); }, {}},
        {"lehrer-aendern-lang", [&] { return std::make_unique<TLehrerDialog>(nullptr, 241, sv.get(), l); }, {}},
        {"raum-aendern-lang", [&] { return std::make_unique<TRaumDialog>(nullptr, 230, sv.get(), r); }, {}},
        {"klasse-aendern-lang", [&] { return std::make_unique<TKlassenDialog>(nullptr, 220, sv.get(), k); }, {}},
        {"zensuren-klasse-lang",
         [&] { return std::make_unique<TZensurenDialog>(nullptr, 600, sv.get(), nullptr, k); },
         [](TFormularDialog* d) {
             // In class mode the student choice shows the full first and last name of its current
             // student.
             EXPECT_EQ(kind<QComboBox>(d, 603)->currentText(), "Lena Schmidt-Hohenberger");
         }},
        {"schuljahreswechsel-lang", [&] { return std::make_unique<TSchuljahrwechselDialog>(nullptr, 280, sv.get()); },
         {}},
        {"fehlzeiten-zeile",
         [&] { return std::make_unique<TFehlzeitenDialog>(nullptr, 650, sv.get(), s, nullptr); },
         [](TFormularDialog* d) {
             // Dates 14 November to 28 December 2024 give a row of two-digit values. Column 5
             // holds the end year.
             for (auto [id, t] :
                  {std::pair{1001, "14"}, {1003, "11"}, {1005, "2024"}, {1007, "28"}, {1009, "12"}, {1011, "2024"}})
                 tippe(d, id, t);
             static_cast<TFehlzeitenDialog*>(d)->CmHinzufuegen();
             EXPECT_EQ(kind<TListenAnsicht>(d, 653)->text(0, 5), "2024");
         }},
    };
    for (const Fall& f : faelle) {
        // Every failure inside the loop is labelled with the case name.
        SCOPED_TRACE(f.name);
        std::unique_ptr<TFormularDialog> d = f.dialog();
        d->setupFenster();
        ASSERT_FALSE(d->istGeschlossen());
        // An empty std::function tests false, so cases without an extra step skip it.
        if (f.danach) f.danach(d.get());
        bild(d.get(), f.name);  // also: no control overlaps another or leaves the dialog
        // Every combo box, edit and list view in the dialog is checked, including nested ones,
        // since findChildren searches recursively here.
        for (const QComboBox* c : d->findChildren<QComboBox*>()) pruefeAuswahl(c, c->objectName().toStdString());
        for (const QLineEdit* e : d->findChildren<QLineEdit*>()) pruefeEdit(e, e->objectName().toStdString());
        for (const TListenAnsicht* a : d->findChildren<TListenAnsicht*>())
            pruefeSpalten(a, a->objectName().toStdString(), true);
    }
    EXPECT_EQ(m_meldungen.anzahl(), 0u);
}

// Closes the next modal dialog once it is shown and reports its object name and title.
struct ModalSchliesser {
    QString name, titel;
    void planen() {
        // The zero-delay timer fires only once an event loop runs, which is the loop of the modal
        // dialog that befehl opens. Rejecting it lets befehl return. Tying the timer to
        // testKontext drops it if that object is destroyed first.
        QTimer::singleShot(0, testKontext(), [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                name = w->objectName();
                titel = w->windowTitle();
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            }
        });
    }
};

TEST_F(DialogTest, MainWindowOpensTheRecordDialogs) {
    // The fixture's store is released so only the main window's own state is in use.
    sv.reset();
    TMainWindow w;
    w.setupFenster();
    ModalSchliesser zu;
    struct Fall {
        int reiter;
        const char* name;
        const char* titel;
    };
    for (const Fall& f : {Fall{REITER_SCHUELER, "id510", "Schüler"}, Fall{REITER_LEHRER, "id241", "Lehrer"},
                          Fall{REITER_RAEUME, "id230", "Raum"}, Fall{REITER_KLASSEN, "id220", "Klasse"}}) {
        w.waehleReiter(f.reiter);
        // Clearing the fields first means a case where no dialog opens leaves an empty name and
        // fails the check.
        zu = {};
        zu.planen();
        w.befehl(CM_NEU);
        EXPECT_EQ(zu.name, f.name);
        EXPECT_EQ(zu.titel, f.titel);
    }
    // Ändern on the class tab with "[keine]" opens the class dialog as for a new class.
    zu = {};
    zu.planen();
    w.befehl(CM_AENDERN);
    EXPECT_EQ(zu.name, "id220");

    m_meldungen.leeren();
    // With no class yet, the year change stops at a message and opens no dialog.
    w.befehl(CM_SCHULJAHRESWECHSEL);
    ASSERT_EQ(m_meldungen.anzahl(), 1u);
    EXPECT_EQ(m_meldungen.letzte().text,
              "Es muß mindestens eine Klasse existieren,\nbevor Sie einen Schuljahreswechsel\ndurchführen können");
    // Without a chosen class, grades cannot be opened; a message says so.
    w.CmZensuren();
    EXPECT_EQ(m_meldungen.letzte().text,
              "Sie müssen erst eine Klasse auswählen,\nbevor Sie die Zensuren bearbeiten können.");
}

// Deleting a teacher's absence with Yes inside Ändern removes substitutions: the substitution rows must follow,
// or a later Löschen on that tab takes the record at a row that now shows another one.
TEST_F(DialogTest, TeacherAbsenceDeleteRefreshesTheSubstitutionRows) {
    c_Lehrer* l = lehrer("Anna", "Müller");
    c_Lehrer* vertreter = lehrer("Ben", "Adler");
    auto f = std::make_unique<c_Fehlzeit>();
    f->setFelder(std::make_unique<c_Datenliste>(*sv->getFehlzeitStruktur()));
    // The absence covers 4 to 8 March 2024.
    for (auto [k, v] : {std::pair{"ATAG", 4}, {"AMONAT", 3}, {"AJAHR", 2024}, {"ETAG", 8}, {"EMONAT", 3}, {"EJAHR", 2024}})
        f->getFelder()->setInt(k, v);
    l->getFehlzeitliste()->push_back(f.release());
    for (int tag : {5, 20}) {  // one inside the absence, one after it
        auto v = std::make_unique<c_Vertretungstermin>();
        v->setFelder(std::make_unique<c_Datenliste>(*sv->getVertretungsterminStruktur()));
        v->setDatum(tag, 3, 2024);
        v->setVertretenerLehrer(l);
        v->setLehrer(vertreter);
        sv->addVertretungstermin(v);
    }
    // save returns 1 on success. The store is then released, and the main window's lists show the
    // saved records.
    ASSERT_EQ(sv->save(AKTUELLE_DATEI), 1);
    sv.reset();
    TMainWindow w;
    w.setupFenster();
    w.waehleReiter(REITER_LEHRER);
    auto* lehrerListe = kind<TListenAnsicht>(&w, 104);
    lehrerListe->setFokusZeile(1);  // Müller, after Adler
    // Teacher dialog: open its absences; absences dialog: delete the marked one (Yes), close; then cancel.
    int phase = 0;
    std::function<void()> schritt = [&] {
        // A fresh timer each time: the next step must run inside the nested loop this one opens.
        if (phase < 3) QTimer::singleShot(10, testKontext(), schritt);
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* ld = qobject_cast<TLehrerDialog*>(modal)) {
            // CmFehlzeiten opens a nested modal loop, so this call returns only after the absence
            // dialog has been closed by the next step.
            if (phase++ == 0)
                ld->CmFehlzeiten();
            else
                ld->reject();
        } else if (auto* fd = qobject_cast<TFehlzeitenDialog*>(modal)) {
            kind<TListenAnsicht>(fd, 653)->setFokusZeile(0);
            // The Yes is queued before deleting, so it answers the question about the absence.
            m_meldungen.antworte(IDYES);
            fd->CmLoeschen();
            fd->reject();
            ++phase;
        }
    };
    QTimer::singleShot(10, testKontext(), schritt);
    // befehl returns only when the teacher dialog is closed. A timer left over once phase is 3
    // finds no modal dialog and does nothing.
    w.befehl(CM_AENDERN);
    ASSERT_EQ(phase, 3);
    EXPECT_EQ(m_meldungen.letzte().caption, "Fehlzeit löschen");
    // The substitution on 5 March lay inside the absence and is gone. The one on 20 March remains,
    // and list 117 must show exactly that row.
    ASSERT_EQ(w.schulverwaltung()->getVertretungsterminliste()->size(), 1u);
    EXPECT_EQ(kind<TListenAnsicht>(&w, 117)->anzahlZeilen(), 1);
}

// The rooms list names each room's class; after the year change it must show the promoted class, not the old one.
TEST_F(DialogTest, SchoolYearChangeRefreshesTheRoomRows) {
    sv->setMinKlasse(5);
    sv->setMaxKlasse(10);
    // The room R1 is the class room of 5a, so the rooms list shows that class in column 2.
    klasse(5, 'a', "Sonnen")->setKlassenraum(raum("R1"));
    ASSERT_EQ(sv->save(AKTUELLE_DATEI), 1);
    sv.reset();
    TMainWindow w;
    w.setupFenster();
    auto* raeume = kind<TListenAnsicht>(&w, 102);
    ASSERT_EQ(raeume->text(0, 2).toStdString(), "5a Sonnen");
    QTimer::singleShot(10, testKontext(), [] {
        // OK is pressed from the timer while the dialog's loop runs. The question that follows is
        // answered without a queued reply.
        if (auto* d = qobject_cast<TSchuljahrwechselDialog*>(QApplication::activeModalWidget())) d->CmOk();
    });
    w.befehl(CM_SCHULJAHRESWECHSEL);  // the question is answered Yes
    EXPECT_EQ(m_meldungen.letzte().caption, "Schuljahreswechsel");
    // After the year change the class is in Jahrgang 6, and the same row must show it.
    EXPECT_EQ(raeume->text(0, 2).toStdString(), "6a Sonnen");
}

// The appointment rows show the names of their room and class; a dialog that renames either must refresh them.
TEST_F(DialogTest, RenamesRefreshTheAppointmentRows) {
    sv->setMinKlasse(5);
    sv->setMaxKlasse(10);
    c_Raum* r = raum("R1");
    c_Klasse* k = klasse(5, 'a', "Sonnen");
    auto e = std::make_unique<c_Einzeltermin>();
    e->setFelder(std::make_unique<c_Datenliste>(*sv->getEinzelterminStruktur()));
    e->setDatum(5, 3, 2024);
    e->setRaum(r);
    e->setKlasse(k);
    // addEinzeltermin returns null when the appointment was added.
    ASSERT_EQ(sv->addEinzeltermin(e), nullptr);
    auto v = std::make_unique<c_Vertretungstermin>();
    v->setFelder(std::make_unique<c_Datenliste>(*sv->getVertretungsterminStruktur()));
    v->setDatum(6, 3, 2024);
    v->setRaum(r);
    v->setKlasse(k);
    sv->addVertretungstermin(v);
    ASSERT_EQ(sv->save(AKTUELLE_DATEI), 1);
    sv.reset();
    TMainWindow w;
    w.setupFenster();
    // Searches every column of the first row for the exact text.
    auto zeigt = [](TListenAnsicht* liste, const char* text) {
        for (int s = 0; s < liste->anzahlSpalten(); ++s)
            if (liste->text(0, s) == QString::fromUtf8(text)) return true;
        return false;
    };
    struct Fall {
        int reiter;
        int editId;
        const char* neu;
        const char* angezeigt;
    };
    // A class is shown with its Jahrgang and letter, so renaming it to "Sterne" appears as "5a
    // Sterne".
    for (const Fall& f : {Fall{REITER_RAEUME, 1001, "Physiksaal", "Physiksaal"},
                          Fall{REITER_KLASSEN, 1005, "Sterne", "5a Sterne"}}) {
        w.waehleReiter(f.reiter);
        kind<TListenAnsicht>(&w, 102)->setFokusZeile(0);
        kind<QComboBox>(&w, 107)->setCurrentIndex(1);
        QTimer::singleShot(10, testKontext(), [f] {
            if (auto* d = qobject_cast<TFormularDialog*>(QApplication::activeModalWidget())) {
                // The new name goes into the edit, and OK is pressed through its button, id1, as a
                // user would do.
                if (auto* edit = d->findChild<QLineEdit*>(QString("id%1").arg(f.editId))) edit->setText(f.neu);
                if (auto* ok = d->findChild<QPushButton*>("id1")) ok->click();
                if (!d->istGeschlossen()) d->reject();  // a refused OK must not leave the test waiting
            }
        });
        w.befehl(CM_AENDERN);
        // Both lists, 105 and 117, hold the single appointment of their kind and must show the new
        // name.
        for (int id : {105, 117}) {
            auto* liste = kind<TListenAnsicht>(&w, id);
            ASSERT_EQ(liste->anzahlZeilen(), 1) << id;
            EXPECT_TRUE(zeigt(liste, f.angezeigt)) << id << " " << f.angezeigt;
        }
    }
}

// Figures on a year near the list limits; run with --gtest_also_run_disabled_tests.
TEST_F(DialogTest, DISABLED_BenchmarkNearTheLimits) {
    c_Fach* f = fach("Mathe");
    // Jahrgang 5 + i / 26 and letter 'a' + i % 26: i = 27 gives 6b, and i = 299 gives Jahrgang 16
    // with letter 'n'.
    for (int i = 0; i < 300; ++i) klasse(5 + i / 26, static_cast<char>('a' + i % 26), "");
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Lehrer%04d", i);
        lehrer("Vorname", name);
    }
    // Students go straight into the list without addSchueler, with classes assigned in turn by 1 +
    // i % 300, and the list is sorted once afterwards.
    for (int i = 0; i < 31998; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Schueler%05d", i);
        auto s = std::make_unique<c_Schueler>();
        s->setFelder(std::make_unique<c_Datenliste>(*sv->getSchuelerStruktur()));
        s->getFelder()->setString("NAME", name);
        s->setKlasse(sv->getKlassenliste()->getKlasse(1 + i % 300));
        sv->getSchuelerliste()->push_back(s.release());
    }
    sv->getSchuelerliste()->sort();
    ASSERT_EQ(sv->save(AKTUELLE_DATEI), 1);
    sv.reset();
    TMainWindow w;
    w.setupFenster();
    c_Schulverwaltung* haupt = w.schulverwaltung();
    using Uhr = std::chrono::steady_clock;
    auto ms = [](Uhr::time_point a) { return std::chrono::duration<double, std::milli>(Uhr::now() - a).count(); };

    // One student added through the dialog, from OK to the refreshed list.
    TSchuelerDialog sd(&w, 510, haupt, nullptr);
    sd.setupFenster();
    tippe(&sd, 1001, "Neu");
    tippe(&sd, 1003, "Mittelmann");
    auto t0 = Uhr::now();
    // Timing starts at OK and includes the refreshes the main window needs after a new student.
    sd.CmOk();
    w.updateSchueler();
    w.updateKlasse();
    w.updateStundenplan();
    const double neuMs = ms(t0);
    // 31998 students loaded plus the one added through the dialog.
    ASSERT_EQ(haupt->getSchuelerliste()->size(), 31999u);

    // One teacher changed.
    c_Lehrer* l = haupt->getLehrerliste()->getLehrer(500);
    TLehrerDialog ld(&w, 241, haupt, l);
    ld.setupFenster();
    tippe(&ld, 1003, "Umbenannt");
    t0 = Uhr::now();
    ld.CmOk();
    w.updateLehrer();
    w.updateKlasse();
    w.updateStundenplan();
    w.updateEinzeltermine();
    const double lehrerMs = ms(t0);

    // The grades dialog of a student with 50 grades.
    c_Schueler* s = haupt->getSchuelerliste()->getSchueler(1000);
    for (int i = 0; i < 50; ++i) {
        auto z = std::make_unique<c_Zensur>();
        z->setFelder(std::make_unique<c_Datenliste>(*haupt->getZensurStruktur()));
        // Grades cycle through the values 1 to 6, all in the first subject.
        z->getFelder()->setString("ZENSUR", std::to_string(1 + i % 6));
        z->setFach(haupt->getFachliste()->getFach(1));
        s->getZensurliste()->push_back(z.release());
    }
    // Only building the dialog and filling it with the 50 grades is timed.
    t0 = Uhr::now();
    TZensurenDialog zd(&w, 600, haupt, s, nullptr);
    zd.setupFenster();
    const double zensurenMs = ms(t0);
    EXPECT_EQ(kind<TListenAnsicht>(&zd, 605)->anzahlZeilen(), 50);
    // Figures only; a machine's load must not make a test fail.
    std::printf("student added: %.1f ms, teacher changed: %.1f ms, grades dialog (50 grades): %.1f ms\n", neuMs,
                lehrerMs, zensurenMs);
    (void)f;
}

}  // namespace
