// The appointment, settings and curriculum dialogs driven through their
// controls, and the main window commands that open them.
#include "app/hauptfenster.h"
#include "app/stundenplanmatrix.h"
#include "dialogs/ui/curriculumdialog.h"
#include "dialogs/ui/fehlzeitendialog.h"
#include "dialogs/ui/optionendialog.h"
#include "dialogs/ui/termindialoge.h"
#include "platform/ui/listenansicht.h"
#include "platform/ui/meldung.h"
#include "tests/core/jahrgang_hilfe.h"
#include "tests/core/termin_jahr.h"
#include "tests/gui/modal_hilfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace jahrgang;

namespace {

// Looks a control up by the object name "id" followed by its number, so kind<QLabel>(d, 1000)
// finds the child named "id1000". It returns null when no child of that type has the name, and
// most callers use the result without checking.
template <class T = QWidget>
T* kind(QWidget& w, int id) {
    return w.findChild<T*>(QString("id%1").arg(id));
}

// Fills the line edit with the given number, reading the literal as UTF-8 so umlauts arrive whole.
// A missing edit fails the test, but ASSERT_NE only leaves this helper, so the calling test goes
// on.
void tippe(QWidget& w, int id, const char* text) {
    auto* e = kind<QLineEdit>(w, id);
    ASSERT_NE(e, nullptr) << id;
    e->setText(QString::fromUtf8(text));
}

// Returns the combo box's item texts in display order; an empty box gives an empty list, which
// lets a whole list be compared in one EXPECT_EQ.
QStringList listenTexte(QComboBox* box) {
    QStringList l;
    for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
    return l;
}

// Saves a picture of a dialog into the build folder and checks that no two
// of its controls overlap and none sticks out of it.
void bild(QDialog& d, const char* name) {
    // The dialog has to be shown, and its pending events run, before grab() and geometry() report
    // the laid-out controls.
    d.show();
    QApplication::processEvents();
    d.grab().save(bildschirmfotoOrdner() + QString("/bild-%1.png").arg(name));
    // Only direct children are compared, so controls nested inside another widget are checked as
    // one block through their container.
    const QList<QWidget*> kinder = d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* a : kinder) {
        // Hidden controls are skipped both as the checked control and as its partner.
        if (!a->isVisible()) continue;
        EXPECT_TRUE(d.rect().contains(a->geometry())) << name << ": " << a->objectName().toStdString();
        // Comparing the pointers (a < b) checks each unordered pair once and never compares a
        // control with itself.
        for (QWidget* b : kinder)
            if (a < b && b->isVisible() && a->geometry().intersects(b->geometry()))
                ADD_FAILURE() << name << ": " << a->objectName().toStdString() << " / " << b->objectName().toStdString();
    }
    // Hidden again so the dialog does not stay on screen while the test goes on with it.
    d.hide();
}

// A school with 8 lessons a day and grades 5 to 10, the subjects Mathematik and Deutsch, the
// teachers Müller and Schmidt, the active room "Raum 101", the room "Keller" made inactive by the
// false argument, and class 5a. While each test runs, every message box goes to the recording
// service.
class Dialoge : public MitSchulverwaltung {
protected:
    void SetUp() override {
        MitSchulverwaltung::SetUp();
        // From here until TearDown, meldungen takes the place of the message service, so boxes are
        // recorded and answered from its script instead of shown.
        k_tausch = std::make_unique<MeldungsDienstTausch>(meldungen);
        sv->setStundenProTag(8);
        sv->setMinKlasse(5);
        sv->setMaxKlasse(10);
        mathe = fach(*sv, "Mathematik");
        fach(*sv, "Deutsch");
        mueller = add(*sv, lehrer(*sv, "Müller", "Jürgen", 20));
        schmidt = add(*sv, lehrer(*sv, "Schmidt", "Anna", 20));
        r101 = add(*sv, raum(*sv, "Raum 101"));
        keller = add(*sv, raum(*sv, "Keller", false));
        k5a = add(*sv, klasse(*sv, 5, "a", "Bärengruppe"));
    }
    void TearDown() override {
        // Destroying the swap first gives the previous message service back before the base
        // fixture tears down.
        k_tausch.reset();
        MitSchulverwaltung::TearDown();
    }
    // Records each message with its text, caption, flags and answer; antworte() queues the answers
    // given to later questions.
    AufzeichnenderMeldungsDienst meldungen;
    c_Fach* mathe;
    c_Lehrer *mueller, *schmidt;
    c_Raum *r101, *keller;
    c_Klasse* k5a;

private:
    std::unique_ptr<MeldungsDienstTausch> k_tausch;
};

// A new single appointment: labels and lists, the stored fields after OK, the collision question
// with its proposal, and the change mode.
TEST_F(Dialoge, Einzeltermin) {
    add(*sv, klasse(*sv, 6, "b"));  // NAME holds an empty value: shown with its blank, as in the record dialogs
    // A null appointment opens the dialog for a new entry; passing a stored one, as aendern does
    // below, opens it to change that one.
    TEinzelterminDialog d(nullptr, 260, sv.get(), nullptr);
    d.setupFenster();
    EXPECT_EQ(d.windowTitle(), "Einzeltermin");
    EXPECT_EQ(kind<QLabel>(d, 1000)->text(), "Anfangsstunde:");
    EXPECT_EQ(kind<QLabel>(d, 1010)->text(), "Bezeichnung:");
    // The teacher list starts with the placeholder "[keiner]" and shows each teacher as
    // "Name,Vorname" with no blank.
    EXPECT_EQ(listenTexte(kind<QComboBox>(d, 266)), QStringList({"[keiner]", "Müller,Jürgen", "Schmidt,Anna"}));
    // Classes show as grade, letter, a blank and the class name, so class 6b with its empty name
    // keeps a trailing blank.
    EXPECT_EQ(listenTexte(kind<QComboBox>(d, 265)), QStringList({"[keine]", "5a Bärengruppe", "6b "}));
    EXPECT_EQ(listenTexte(kind<QComboBox>(d, 273)), QStringList({"Raum 101"}));  // active rooms only
    EXPECT_GE(kind<QLabel>(d, 1000)->x(), 200);
    // Each input field lies to the right of the label numbered one below it, e.g. field 1001 right
    // of label 1000.
    for (int id : {1001, 1003, 1005, 1007, 1009, 1011}) EXPECT_GT(kind(d, id)->x(), kind(d, id - 1)->x()) << id;
    bild(d, "einzeltermin-neu");

    // Lessons 3 to 4 on 4.3. of year "24", named Ausflug; the change mode below shows the year as
    // "2024", so two digits are taken as 20xx.
    for (auto [id, text] : {std::pair{1001, "3"}, {1003, "4"}, {1005, "4"}, {1007, "3"}, {1009, "24"}, {1011, "Ausflug"}})
        tippe(d, id, text);
    // Index 2 of the subject list picks Mathematik, as getFach() confirms after OK.
    kind<QComboBox>(d, 264)->setCurrentIndex(2);
    kind<QComboBox>(d, 266)->setCurrentIndex(1);
    d.CmOk();
    EXPECT_TRUE(d.istGeschlossen());
    ASSERT_EQ(sv->getEinzelterminliste()->size(), 1u);
    c_Einzeltermin* t = sv->getEinzelterminliste()->front();
    EXPECT_EQ(t->getFach(), mathe);
    EXPECT_EQ(t->getLehrer(), mueller);
    EXPECT_EQ(t->getRaum(), r101);

    // The same lessons and date again: the question, Yes, and the form shows the proposal.
    TEinzelterminDialog zweiter(nullptr, 260, sv.get(), nullptr);
    zweiter.setupFenster();
    // Lesson 4 on the same date overlaps lesson 4 of the stored Ausflug, and "2024" names the same
    // year as "24" did.
    for (auto [id, text] : {std::pair{1001, "4"}, {1003, "4"}, {1005, "4"}, {1007, "3"}, {1009, "2024"}, {1011, "X"}})
        tippe(zweiter, id, text);
    // The scripted Yes accepts the proposal: nothing is stored, the dialog stays open, and the day
    // field moves from 4 to 5 while the lesson stays 4.
    meldungen.antworte(IDYES);
    zweiter.CmOk();
    EXPECT_FALSE(zweiter.istGeschlossen());
    EXPECT_EQ(sv->getEinzelterminliste()->size(), 1u);
    EXPECT_EQ(kind<QLineEdit>(zweiter, 1005)->text(), "5");
    EXPECT_EQ(kind<QLineEdit>(zweiter, 1001)->text(), "4");
    // The second OK stores the proposed date without a further question, giving two appointments.
    zweiter.CmOk();
    EXPECT_TRUE(zweiter.istGeschlossen());
    EXPECT_EQ(sv->getEinzelterminliste()->size(), 2u);

    // Change mode: the stored appointment shown; an inactive room shows the first active one.
    t->setRaum(keller);
    TEinzelterminDialog aendern(nullptr, 260, sv.get(), t);
    aendern.setupFenster();
    EXPECT_EQ(kind<QLineEdit>(aendern, 1009)->text(), "2024");
    EXPECT_EQ(kind<QLineEdit>(aendern, 1011)->text(), "Ausflug");
    EXPECT_EQ(kind<QComboBox>(aendern, 264)->currentText(), "Mathematik");
    EXPECT_EQ(kind<QComboBox>(aendern, 266)->currentText(), "Müller,Jürgen");
    // Keller is inactive and so not in the room list; the dialog falls back to the first active
    // room.
    EXPECT_EQ(kind<QComboBox>(aendern, 273)->currentText(), "Raum 101");
    bild(aendern, "einzeltermin-aendern");
}

// Keller is inactive from SetUp, so after this no active room is left; setupFenster then shows one
// warning with OK and an exclamation mark and closes the dialog at once.
TEST_F(Dialoge, OhneAktivenRaumSchliesstDerDialog) {
    r101->setAktiv(false);
    TVertretungsterminDialog d(nullptr, 275, sv.get(), nullptr);
    d.setupFenster();
    EXPECT_TRUE(d.istGeschlossen());
    ASSERT_EQ(meldungen.anzahl(), 1u);
    EXPECT_EQ(meldungen.letzte().text, "Solange kein aktiver Raum vorhanden\nist, können Sie keinen Termin anlegen.");
    EXPECT_EQ(meldungen.letzte().flags, MB_OK | MB_ICONEXCLAMATION);
}

// A weekly appointment stored for Samstag while the school has no Saturday; Müller's counter is
// set to the 2 lessons it covers (2 to 3).
TEST_F(Dialoge, Dauertermin) {
    c_Dauertermin* sa = add(*sv, dauertermin(*sv, "Samstag", 2, 3, k5a, r101, mueller, mathe));
    mueller->setVergebeneStunden(2);
    TDauerterminDialog d(nullptr, 267, sv.get(), sa);
    d.setupFenster();
    EXPECT_EQ(d.windowTitle(), "Dauertermin");
    auto* tag = kind<QComboBox>(d, 272);
    EXPECT_EQ(listenTexte(tag), QStringList({"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"}));
    // Samstag is not among the five weekdays offered, so no day is selected.
    EXPECT_EQ(tag->currentIndex(), -1);
    EXPECT_EQ(kind<QLineEdit>(d, 1001)->text(), "2");
    // Index 1 of the class list is 5a, the appointment's class.
    EXPECT_EQ(kind<QComboBox>(d, 265)->currentIndex(), 1);
    EXPECT_GE(kind<QLabel>(d, 1000)->x(), 150);
    bild(d, "dauertermin-aendern");
    // To Schmidt, still on Saturday.
    kind<QComboBox>(d, 266)->setCurrentIndex(2);
    // The day list is left untouched, so OK keeps Samstag; the 2 assigned lessons move from Müller
    // (2 to 0) to Schmidt (0 to 2).
    d.CmOk();
    EXPECT_TRUE(d.istGeschlossen());
    EXPECT_EQ(sa->getWochentag(), "Samstag");
    EXPECT_EQ(mueller->getVergebeneStunden(), 0);
    EXPECT_EQ(schmidt->getVergebeneStunden(), 2);

    // With Saturday on, a new weekly appointment offers six days and starts on Montag, index 0.
    sv->setSamstag(true);
    TDauerterminDialog neu(nullptr, 267, sv.get(), nullptr);
    neu.setupFenster();
    EXPECT_EQ(kind<QComboBox>(neu, 272)->count(), 6);
    EXPECT_EQ(kind<QComboBox>(neu, 272)->currentIndex(), 0);
    bild(neu, "dauertermin-neu");
    // Lessons 1 to 2 for Müller add 2 to his counter, which is back at 0 since the change above.
    tippe(neu, 1001, "1");
    tippe(neu, 1003, "2");
    kind<QComboBox>(neu, 266)->setCurrentIndex(1);
    neu.CmOk();
    EXPECT_TRUE(neu.istGeschlossen());
    EXPECT_EQ(sv->getDauerterminliste()->back()->getWochentag(), "Montag");
    EXPECT_EQ(mueller->getVergebeneStunden(), 2);
}

// The helper's last two teachers come out as substitute Schmidt (list 274) and substituted teacher
// Müller (list 266), as the checks below show.
TEST_F(Dialoge, Vertretungstermin) {
    c_Vertretungstermin* v = add(*sv, vertretung(*sv, 4, 3, 2024, 1, 2, schmidt, mueller));
    v->setRaum(r101);
    TVertretungsterminDialog d(nullptr, 275, sv.get(), v);
    d.setupFenster();
    EXPECT_EQ(d.windowTitle(), "Vertretungstermin");
    EXPECT_EQ(kind<QComboBox>(d, 266)->currentText(), "Müller,Jürgen");
    EXPECT_EQ(kind<QComboBox>(d, 274)->currentText(), "Schmidt,Anna");
    EXPECT_EQ(kind<QComboBox>(d, 274)->itemText(0), "[Freistunde]");
    bild(d, "vertretung-aendern");
    // Index 0, "[Freistunde]", stores the substitution with no substituting teacher, so
    // getLehrer() becomes null.
    kind<QComboBox>(d, 274)->setCurrentIndex(0);
    // The two-digit year "49" is stored as 2049.
    tippe(d, 1009, "49");
    tippe(d, 1011, "Vertretung Mathe");
    d.CmOk();
    EXPECT_TRUE(d.istGeschlossen());
    EXPECT_EQ(v->getLehrer(), nullptr);
    EXPECT_EQ(v->getVertretenerLehrer(), mueller);
    int t, m, j;
    v->getDatum(&t, &m, &j);
    EXPECT_EQ(j, 2049);

    // Opened for a new substitution only to take its picture.
    TVertretungsterminDialog neu(nullptr, 275, sv.get(), nullptr);
    neu.setupFenster();
    bild(neu, "vertretung-neu");
}

// Moving a stored weekly lesson onto a lesson of its class: OK shows the
// collision question as a real box; No leaves the dialog open and the stored
// lesson, its links and the counters as they were.
TEST_F(Dialoge, GeaenderterDauerterminAufBelegtemPlatzFragt) {
    // The moved lesson uses its own room, so the only overlap is class 5a's Monday lessons 3 to 4
    // with the new 4 to 5.
    c_Raum* r102 = add(*sv, raum(*sv, "Raum 102"));
    add(*sv, dauertermin(*sv, "Montag", 3, 4, k5a, r101, mueller, mathe));
    c_Dauertermin* t = add(*sv, dauertermin(*sv, "Dienstag", 1, 1, nullptr, r102, schmidt, mathe));
    // The counters are set by hand to the lessons each appointment covers: 2 for lessons 3 to 4, 1
    // for lesson 1.
    mueller->setVergebeneStunden(2);
    schmidt->setVergebeneStunden(1);
    TDauerterminDialog d(nullptr, 267, sv.get(), t);
    d.setupFenster();
    d.show();
    kind<QComboBox>(d, 272)->setCurrentIndex(0);  // Montag
    tippe(d, 1001, "4");
    tippe(d, 1003, "5");
    kind<QComboBox>(d, 265)->setCurrentIndex(1);  // 5a

    // Inside the fixture's recording swap, this nested swap shows the real QMessageBox until the
    // scope ends.
    QtMeldungsDienst echt;
    MeldungsDienstTausch tausch(echt);
    bool gefunden = false;
    QString text, titel;
    // The callback runs on the modal box once it appears: it records the text and title, saves a
    // picture and clicks No; gefunden tells whether a box was met.
    beiModalemFenster<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        titel = box->windowTitle();
        box->grab().save(bildschirmfotoOrdner() + QStringLiteral("/bild-dauertermin-kollision.png"));
        box->button(QMessageBox::No)->click();
    }, &gefunden);
    // OK is clicked through the button with number 1, so the button's own connection is what runs
    // the check.
    kind<QPushButton>(d, 1)->click();
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(text.toStdString(), TEXT_UEBERSCHNEIDUNG);
    EXPECT_EQ(titel, "Fehler");
    EXPECT_FALSE(d.istGeschlossen());
    EXPECT_EQ(t->getWochentag(), "Dienstag");
    EXPECT_EQ(std::make_pair(t->getAStd(), t->getEStd()), std::make_pair(1, 1));
    EXPECT_EQ(t->getKlasse(), nullptr);
    EXPECT_EQ(std::make_pair(mueller->getVergebeneStunden(), schmidt->getVergebeneStunden()), std::make_pair(2, 1));
    // The appointment is still the last in the list: a refused move neither removes nor re-adds
    // it.
    EXPECT_EQ(sv->getDauerterminliste()->back(), t);
}

// A date that does not exist gets each dated dialog's own date message, and nothing is stored.
TEST_F(Dialoge, DatumDasEsNichtGibt) {
    // Fills lessons 1 to 2 on the given day and month of 2027 under the name Ausflug.
    const auto tippeTermin = [](QDialog& d, const char* tag, const char* monat) {
        for (auto [id, text] : {std::pair{1001, "1"}, {1003, "2"}, {1005, tag}, {1007, monat}, {1009, "2027"},
                                {1011, "Ausflug"}})
            tippe(d, id, text);
    };
    TEinzelterminDialog einzel(nullptr, 260, sv.get(), nullptr);
    einzel.setupFenster();
    // 29 February does not exist in 2027, which is not a leap year.
    tippeTermin(einzel, "29", "2");
    kind<QPushButton>(einzel, 1)->click();
    TVertretungsterminDialog vertretung(nullptr, 275, sv.get(), nullptr);
    vertretung.setupFenster();
    // April has only 30 days, so the 31st does not exist.
    tippeTermin(vertretung, "31", "4");
    // A teacher is chosen as well, so the message expected from this form is the date message.
    kind<QComboBox>(vertretung, 266)->setCurrentIndex(1);
    kind<QPushButton>(vertretung, 1)->click();
    ASSERT_EQ(meldungen.anzahl(), 2u);
    for (const auto* m : {&meldungen.meldungen()[0], &meldungen.meldungen()[1]})
        EXPECT_EQ(m->caption + ": " + m->text, "Fehler!: Das eingegebene Datum ist nicht korrekt.");
    EXPECT_FALSE(einzel.istGeschlossen());
    EXPECT_FALSE(vertretung.istGeschlossen());
    EXPECT_TRUE(sv->getEinzelterminliste()->empty());
    EXPECT_TRUE(sv->getVertretungsterminliste()->empty());

    meldungen.leeren();
    // A new absence for Müller through dialog 650: the start, 31.2.2026, does not exist, while the
    // end, 3.3.2026, does.
    TFehlzeitenDialog fehlzeiten(nullptr, 650, sv.get(), nullptr, mueller);
    fehlzeiten.setupFenster();
    for (auto [id, text] : {std::pair{1001, "31"}, {1003, "2"}, {1005, "2026"}, {1007, "3"}, {1009, "3"},
                            {1011, "2026"}})
        tippe(fehlzeiten, id, text);
    // Button 651 is the one that checks the absence and stores it.
    kind<QPushButton>(fehlzeiten, 651)->click();
    ASSERT_EQ(meldungen.anzahl(), 1u);
    EXPECT_EQ(meldungen.letzte().text, "Der Fehlzeitbeginn hat kein gültiges Datum.");
    EXPECT_TRUE(mueller->getFehlzeitliste()->empty());
}

// The settings dialog shows the grade range and lessons per day, and adds and removes subjects
// through its list.
TEST_F(Dialoge, Einstellungen) {
    // The lowercase name comes first in the list (biologie, Deutsch, Mathematik), so the order
    // does not put capital letters before small ones.
    fach(*sv, "biologie");
    TOptionenDialog d(nullptr, 201, sv.get());
    d.setupFenster();
    EXPECT_EQ(d.windowTitle(), "Einstellungen");
    // Field 207 shows the lowest grade, 5, and field 211 the lessons per day, 8, both set in
    // SetUp.
    EXPECT_EQ(kind<QLineEdit>(d, 207)->text(), "5");
    EXPECT_EQ(kind<QLineEdit>(d, 211)->text(), "8");
    auto* liste = kind<QListWidget>(d, 202);
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text(), "biologie");
    EXPECT_EQ(liste->item(2)->text(), "Mathematik");
    bild(d, "einstellungen");

    // Adding keeps the store's order; the marked row is the subject that goes.
    tippe(d, 205, "Chemie");
    // Button 203 adds the typed subject and clears the field; Chemie falls between biologie and
    // Deutsch at row 1.
    kind<QPushButton>(d, 203)->click();
    EXPECT_EQ(kind<QLineEdit>(d, 205)->text(), "");
    ASSERT_EQ(liste->count(), 4);
    EXPECT_EQ(liste->item(1)->text(), "Chemie");
    liste->item(1)->setSelected(true);
    // Button 204 removes the selected row's subject from the list and from the store.
    kind<QPushButton>(d, 204)->click();
    EXPECT_EQ(liste->count(), 3);
    EXPECT_EQ(sv->getFachliste()->getFach(2)->getName(), "Deutsch");
}

// Curriculum entries: the weekly limit, the grade list and adding and removing entries.
TEST_F(Dialoge, Curriculum) {
    sv->setStundenProTag(6);
    fach(*sv, "Sport");
    TCurriculumDialog d(nullptr, 290, sv.get());
    d.setupFenster();
    // The limit is read when the dialog opens: 6 lessons on 5 days gives 30, and turning Saturday
    // on afterwards leaves it at 30.
    sv->setSamstag(true);  // fixed when the dialog opened
    EXPECT_EQ(d.maxStunden(), 30);
    // The grade list runs from the lowest grade to the highest, 5 to 10, as set in SetUp.
    EXPECT_EQ(listenTexte(kind<QComboBox>(d, 295)), QStringList({"5", "6", "7", "8", "9", "10"}));
    const struct {
        int fach, jahrgang;
        const char* stunden;
    } eingaben[] = {{0, 2, "10"}, {1, 2, "10"}, {2, 2, "8"}, {1, 0, "4"}};
    for (const auto& e : eingaben) {
        kind<QComboBox>(d, 294)->setCurrentIndex(e.fach);
        kind<QComboBox>(d, 295)->setCurrentIndex(e.jahrgang);
        tippe(d, 296, e.stunden);
        // Button 292 adds the entry selected in the lists and typed in field 296.
        kind<QPushButton>(d, 292)->click();
    }
    EXPECT_EQ(meldungen.anzahl(), 0u);
    auto* liste = kind<QListWidget>(d, 291);
    ASSERT_EQ(liste->count(), 4);
    // The one grade 5 entry comes first in the list, ahead of the three grade 7 entries.
    EXPECT_EQ(liste->item(0)->text(), "[Jahrgang:5] [Stunden:4] Mathematik");
    bild(d, "curriculum");
    liste->item(0)->setSelected(true);
    // Button 293 removes the selected entry; the first grade 7 entry, Deutsch with 10 hours, moves
    // up.
    kind<QPushButton>(d, 293)->click();
    EXPECT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text(), "[Jahrgang:7] [Stunden:10] Deutsch");
}

// Runs `schritt` on the modal dialog the next command opens; it must carry `resId`.
void imDialog(int resId, std::function<void(QDialog&)> schritt) {
    // The carrier object serves as the timer's context and is deleted after the one shot;
    // ausschauFand marks that the dialog was met.
    QObject* traeger = neueAusschau();
    QTimer::singleShot(0, traeger, [=] {
        traeger->deleteLater();
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Without a modal dialog the assertion ends this lambda only, before the step runs.
        ASSERT_NE(d, nullptr);
        ausschauFand(traeger);
        EXPECT_EQ(d->objectName(), QString("id%1").arg(resId));
        schritt(*d);
        if (d->isVisible()) d->reject();
    });
}

// Saves a school to the current file and lets the main window load it, then runs Neu, Ändern,
// settings and curriculum through their commands.
TEST_F(Dialoge, HauptfensterOeffnetDieDialogeUndFrischtAuf) {
    add(*sv, einzeltermin(*sv, 4, 3, 2024, 7, 8, "Elternabend"))->setRaum(r101);
    sv->setNeuKlasse(2);
    ASSERT_EQ(sv->save(AKTUELLE_DATEI), 1);
    // The fixture's store is dropped, so the window works only on what it loaded from the file.
    sv.reset();
    TMainWindow w;
    w.setupFenster();
    c_Schulverwaltung& s = *w.schulverwaltung();
    c_Lehrer* m = s.getLehrerliste()->getLehrer(1);
    ASSERT_EQ(m->getName(), "Müller");
    // The tab decides which dialog Neu opens: on the timetable tab it is the weekly appointment,
    // 267.
    w.waehleReiter(REITER_STUNDENPLAN);

    // Neu on the timetable tab: the weekly appointment, shown in Müller's week.
    imDialog(267, [](QDialog& d) {
        // Lessons 2 to 3 for the teacher at index 1, Müller, on the day the new dialog starts
        // with.
        tippe(d, 1001, "2");
        tippe(d, 1003, "3");
        kind<QComboBox>(d, 266)->setCurrentIndex(1);
        kind<QPushButton>(d, 1)->click();
    });
    w.befehl(CM_NEU);
    ASSERT_EQ(s.getDauerterminliste()->size(), 1u);
    EXPECT_EQ(m->getVergebeneStunden(), 2);
    TStundenplanMatrix* g = w.stundenplan();
    // Both grid cells for the two lessons hold the new appointment, so the grid was refreshed
    // after the command.
    EXPECT_EQ(g->getDauertermin(1, 2), s.getDauerterminliste()->front());
    EXPECT_EQ(g->getDauertermin(1, 3), s.getDauerterminliste()->front());

    // Ändern on the marked cell: the same dialog with it; to Schmidt, off Müller's week.
    g->zelle(1, 3)->click();
    imDialog(267, [](QDialog& d) {
        EXPECT_EQ(kind<QLineEdit>(d, 1001)->text(), "2");
        kind<QComboBox>(d, 266)->setCurrentIndex(2);
        kind<QPushButton>(d, 1)->click();
    });
    w.befehl(CM_AENDERN);
    EXPECT_EQ(m->getVergebeneStunden(), 0);
    EXPECT_EQ(s.getLehrerliste()->getLehrer(2)->getVergebeneStunden(), 2);
    // After the move to Schmidt the cell is empty, since the grid shows Müller's week.
    EXPECT_EQ(g->getDauertermin(1, 2), nullptr);

    // Lowering the lessons per day: the grid follows, the single appointment in lessons 7-8 leaves its list.
    auto* einzel = w.findChild<TListenAnsicht*>("id105");
    ASSERT_EQ(einzel->anzahlZeilen(), 1);
    // No answers the warning the settings change raises, its caption checked below as "Warnung".
    meldungen.antworte(IDNO);
    imDialog(201, [](QDialog& d) {
        // 6 lessons a day and the box 210 turned on: afterwards the grid has 6 lessons and 6 days.
        tippe(d, 211, "6");
        kind<QCheckBox>(d, 210)->setChecked(true);
        kind<QPushButton>(d, 1)->click();
    });
    w.befehl(CM_EINSTELLUNGEN);
    EXPECT_EQ(meldungen.letzte().caption, "Warnung");
    EXPECT_EQ(g->getStunden(), 6);
    EXPECT_EQ(g->getTage(), 6);
    // The Elternabend in lessons 7 to 8 lies beyond lesson 6, so it leaves the list.
    EXPECT_EQ(einzel->anzahlZeilen(), 0);

    imDialog(290, [](QDialog& d) {
        // Only the hours are typed; subject and grade stay at the dialog's first selections, and
        // OK stores the one entry.
        tippe(d, 296, "4");
        kind<QPushButton>(d, 292)->click();
        EXPECT_EQ(kind<QListWidget>(d, 291)->count(), 1);
        kind<QPushButton>(d, 1)->click();
    });
    w.befehl(CM_CURRICULUM);
    EXPECT_EQ(s.getCurriculum()->size(), 1u);
}

// Neu and Ändern on the two appointment tabs: the dialog of the tab, the focused
// row's appointment, and the message without a focused row; on the timetable
// tab without a marked cell only the message.
TEST_F(Dialoge, NeuUndAendernAufDenTerminreitern) {
    add(*sv, einzeltermin(*sv, 4, 3, 2024, 7, 8, "Elternabend"))->setRaum(r101);
    add(*sv, vertretung(*sv, 5, 3, 2024, 1, 2, schmidt, mueller))->setRaum(r101);
    sv->getVertretungsterminliste()->front()->setName("Vertretung");
    ASSERT_EQ(sv->save(AKTUELLE_DATEI), 1);
    sv.reset();
    TMainWindow w;
    w.setupFenster();
    // The message Ändern shows on an appointment tab when no row has the focus.
    const char* const keinTermin = "Sie müssen erst einen Termin markieren,\nbevor Sie ihn ändern können.";
    const struct {
        int reiter, liste, dialog;
        const char* name;
    } faelle[] = {{REITER_EINZELTERMINE, 105, 260, "Elternabend"}, {REITER_VERTRETUNGEN, 117, 275, "Vertretung"}};
    for (const auto& f : faelle) {
        w.waehleReiter(f.reiter);
        // The new dialog starts with an empty name; imDialog then closes it without storing.
        imDialog(f.dialog, [](QDialog& d) { EXPECT_EQ(kind<QLineEdit>(d, 1011)->text(), ""); });
        w.befehl(CM_NEU);

        meldungen.leeren();
        w.befehl(CM_AENDERN);  // no focused row: the message and no dialog
        // Lets queued events run, so a dialog opened by mistake would show as the active modal
        // window.
        QApplication::processEvents();
        ASSERT_EQ(meldungen.anzahl(), 1u) << f.dialog;
        EXPECT_EQ(meldungen.letzte().text, keinTermin);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // Focusing row 0 gives Ändern an appointment; the dialog must then show its name.
        w.findChild<TListenAnsicht*>(QString("id%1").arg(f.liste))->setFokusZeile(0);
        const std::string name = f.name;
        imDialog(f.dialog, [name](QDialog& d) { EXPECT_EQ(kind<QLineEdit>(d, 1011)->text().toStdString(), name); });
        w.befehl(CM_AENDERN);
    }
    w.waehleReiter(REITER_STUNDENPLAN);
    meldungen.leeren();
    // Without a marked cell, Ändern on the timetable tab shows its own message and no dialog.
    w.befehl(CM_AENDERN);
    ASSERT_EQ(meldungen.anzahl(), 1u);
    EXPECT_EQ(meldungen.letzte().text, "Sie müssen einen vorhandenen Termin markieren,\nbevor Sie ihn ändern können.");
}

// The benchmark through the main window (run with --gtest_also_run_disabled_tests):
// a weekly appointment stored from Neu on the timetable tab, a single one with
// the collision proposal from Neu on its tab, and lowering the lessons per day
// from 8 to 6, each with the dialog, the refreshers and the repaint.
TEST_F(Dialoge, DISABLED_MessungHauptfenster) {
    // Times one step with QElapsedTimer and prints the milliseconds under the step's description.
    const auto messe = [](const char* was, const std::function<void()>& schritt) {
        QElapsedTimer uhr;
        uhr.start();
        schritt();
        std::printf("[ Messung ] %-60s %6lld ms\n", was, static_cast<long long>(uhr.elapsed()));
    };
    // Two rounds with years of N-1 and N single appointments: the smaller one times the two Neu
    // commands, the larger the settings change.
    for (int n : {termin_jahr::N - 1, termin_jahr::N}) {
        {
            planung_schule::Schule schule;
            // Each round builds its school, saves it and drops it before the window loads the
            // file.
            termin_jahr::baueJahr(schule, n, false);
            ASSERT_EQ(schule->save(AKTUELLE_DATEI), 1);
        }
        TMainWindow w;
        // A sized and shown window makes the measured commands repaint it as well.
        w.resize(900, 560);
        w.show();
        w.setupFenster();
        c_Schulverwaltung& s = *w.schulverwaltung();
        ASSERT_EQ(s.getEinzelterminliste()->size(), static_cast<std::size_t>(n));
        if (n < termin_jahr::N) {
            w.waehleReiter(REITER_STUNDENPLAN);
            imDialog(267, [](QDialog& d) {
                tippe(d, 1001, "1");
                tippe(d, 1003, "2");
                // The last teacher and the last room in their lists are picked, whatever their
                // count.
                kind<QComboBox>(d, 266)->setCurrentIndex(kind<QComboBox>(d, 266)->count() - 1);
                kind<QComboBox>(d, 273)->setCurrentIndex(kind<QComboBox>(d, 273)->count() - 1);
                kind<QPushButton>(d, 1)->click();
            });
            messe("Neu: Dauertermin gespeichert, Listen und Gitter", [&] { w.befehl(CM_NEU); });
            EXPECT_EQ(s.getDauerterminliste()->size(), static_cast<std::size_t>(n + 1));

            w.waehleReiter(REITER_EINZELTERMINE);
            // Yes answers the collision question; the dialog stays open with the proposed day 12,
            // and imDialog then rejects it.
            meldungen.antworte(IDYES);
            imDialog(260, [](QDialog& d) {
                for (auto [id, text] : {std::pair{1001, "3"}, {1003, "3"}, {1005, "7"}, {1007, "8"}, {1009, "2023"},
                                        {1011, "Neu"}})
                    tippe(d, id, text);
                kind<QPushButton>(d, 1)->click();
                EXPECT_EQ(kind<QLineEdit>(d, 1005)->text(), "12");
            });
            messe("Neu: Einzeltermin mit Ersatzvorschlag, Listen und Gitter", [&] { w.befehl(CM_NEU); });
            EXPECT_EQ(meldungen.letzte().text, TEXT_UEBERSCHNEIDUNG);
        } else {
            // No answers the warning the change to 6 lessons raises.
            meldungen.antworte(IDNO);
            imDialog(201, [](QDialog& d) {
                tippe(d, 209, "2");
                tippe(d, 207, "5");
                tippe(d, 208, "10");
                tippe(d, 211, "6");
                kind<QPushButton>(d, 1)->click();
            });
            messe("Einstellungen: 8 auf 6 Stunden, Listen und Gitter", [&] { w.befehl(CM_EINSTELLUNGEN); });
            // The store's count of single appointments is checked once the change has run.
            EXPECT_EQ(s.getEinzelterminliste()->size(), 24000u);
        }
    }
}

}  // namespace
