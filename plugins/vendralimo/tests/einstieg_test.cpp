// The start flow with scripted dialogs, and pictures of the real boxes and the file dialog.
#include "plugins/vendralimo/einstieg.h"

#include "plugins/vendralimo/tests/gui_hilfe.h"
#include "tests/core/vollefestplatte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>

#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

using namespace vendralimo;
using namespace vendralimo_test;

namespace {

// The folder of the stored sample files, from a build definition.
const std::string kDaten = VENDRALIMO_TESTDATEN;

struct Meldung {
    std::string text, titel;
    unsigned stil;
};

// Records what the flow shows and answers as scripted.
struct Skript {
    int antwort = IDYES;
    std::optional<std::string> datei;
    std::vector<Meldung> meldungen;
    std::vector<DateiDialogDaten> dialoge;
    QWidget* besitzer = nullptr;

    // The lambdas capture this, so the Skript must outlive the returned Dialoge. The answer is
    // used only for a yes/no style; other styles get IDOK, as fuehreMeldungAus does.
    Dialoge hooks() {
        return Dialoge{[this](QWidget* b, const std::string& text, const std::string& titel, unsigned stil) {
                           besitzer = b;
                           meldungen.push_back({text, titel, stil});
                           return (stil & 0xF) == MB_YESNO ? antwort : IDOK;
                       },
                       [this](QWidget*, const DateiDialogDaten& d) {
                           dialoge.push_back(d);
                           return datei;
                       }};
    }
};

class Einstieg : public ImOrdner {};

}  // namespace

TEST_F(Einstieg, AblaufNachAntwortUndDateiwahl) {
    enum class Ergebnis { Unberuehrt, Importiert };
    struct Fall {
        const char* was;
        int antwort;
        const char* datei;  // null: the file dialog is cancelled
        std::size_t dateidialoge;
        const char* fehlermeldung;  // null: none
        Ergebnis ergebnis;
        bool vollePlatte = false;
    };
    // The expected write failure for EFBIG, checked against schreibfehlerText after the loop.
    const std::string schreibfehler = "Der Jahrgang konnte nicht in die Datei aktuell.sdb\ngeschrieben werden: die "
                                      "erlaubte Dateigröße ist überschritten.\nDie gewählte Datei ist in Ordnung, und "
                                      "aktuell.sdb\nist unverändert geblieben.";
    const Fall faelle[] = {
        {"No ends the flow before the file dialog", IDNO, "v1.ssv", 0, nullptr, Ergebnis::Unberuehrt},
        {"a cancelled file dialog ends the flow", IDYES, nullptr, 1, nullptr, Ergebnis::Unberuehrt},
        {"a good file is imported silently", IDYES, "v1.ssv", 1, nullptr, Ergebnis::Importiert},
        {"a file that is no old year shows the failure", IDYES, "fremd.txt", 1, FEHLER_TEXT, Ergebnis::Unberuehrt},
        {"a file that does not exist shows the failure", IDYES, "weg.ssv", 1, FEHLER_TEXT, Ergebnis::Unberuehrt},
        {"a full disk names the failed write, not the good file", IDYES, "v1.ssv", 1, schreibfehler.c_str(),
         Ergebnis::Unberuehrt, true},
    };
    QWidget fenster;
    schreibeDatei("v1.ssv", leseDatei(kDaten + "/v1.ssv"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        schreibeDatei("aktuell.sdb", kAlt);
        Skript s;
        s.antwort = f.antwort;
        // Without a file the dialog hook returns nothing, which starteImport treats as a cancel.
        if (f.datei) s.datei = pfad(f.datei);
        {
            // The VolleFestplatte lives only for the call to starteImport and is gone before
            // aktuell.sdb is read back. In that case the write fails with the EFBIG text expected
            // above.
            std::unique_ptr<VolleFestplatte> voll;
            if (f.vollePlatte) {
                voll = std::make_unique<VolleFestplatte>(100);
                ASSERT_TRUE(voll->gesetzt());
            }
            starteImport(&fenster, s.hooks());
        }

        ASSERT_GE(s.meldungen.size(), 1u);
        EXPECT_EQ(s.meldungen[0].text, FRAGE_TEXT);
        EXPECT_EQ(s.meldungen[0].titel, "Daten aus Vorgängerversion importieren");
        // 36 is MB_YESNO (4) plus MB_ICONQUESTION (32).
        EXPECT_EQ(s.meldungen[0].stil, 36u);
        EXPECT_EQ(s.besitzer, &fenster);
        ASSERT_EQ(s.dialoge.size(), f.dateidialoge);
        if (f.dateidialoge) {
            EXPECT_EQ(s.dialoge[0].flags, 0x1006u);
            EXPECT_EQ(s.dialoge[0].filter, "Jahrgangs Dateien aus Version 1.1a (*.ssv)|*.ssv|");
            EXPECT_EQ(s.dialoge[0].anfangsordner, "");
            EXPECT_EQ(s.dialoge[0].standardEndung, "ssv");
        }
        // The error box appears only after a failure; a refusal, a cancel or a good import show
        // only the question.
        ASSERT_EQ(s.meldungen.size(), f.fehlermeldung ? 2u : 1u);
        if (f.fehlermeldung) {
            EXPECT_EQ(s.meldungen[1].text, f.fehlermeldung);
            EXPECT_EQ(s.meldungen[1].titel, "Fehler");
            // 48 is MB_OK (0) plus MB_ICONEXCLAMATION (48).
            EXPECT_EQ(s.meldungen[1].stil, 48u);
        }
        // Only a good import may change aktuell.sdb; every other case must find kAlt.
        EXPECT_EQ(leseDatei("aktuell.sdb"), f.ergebnis == Ergebnis::Importiert ? leseDatei(kDaten + "/v1.sdb") : kAlt);
    }
    EXPECT_EQ(schreibfehlerText(EFBIG), schreibfehler);
}

// Builds the real boxes and the file dialog without running them. It checks their setup and saves
// a picture of each into bildOrdner().
TEST_F(Einstieg, EchteBoxenUndDateidialogAlsBild) {
    QWidget fenster;
    fenster.resize(640, 480);
    struct Box {
        const char* datei;
        const char* text;
        const char* titel;
        unsigned stil;
        QMessageBox::StandardButtons knoepfe;
        QMessageBox::Icon symbol;
    };
    const std::string schreibfehler = schreibfehlerText(ENOSPC);
    const Box boxen[] = {
        {"vendralimo-frage.png", FRAGE_TEXT, FRAGE_TITEL, 36, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question},
        {"vendralimo-fehler.png", FEHLER_TEXT, FEHLER_TITEL, 48, QMessageBox::Ok, QMessageBox::Warning},
        {"vendralimo-schreibfehler.png", schreibfehler.c_str(), FEHLER_TITEL, 48, QMessageBox::Ok, QMessageBox::Warning},
    };
    for (const Box& b : boxen) {
        SCOPED_TRACE(b.datei);
        auto box = baueMeldung(&fenster, b.text, b.titel, b.stil);
        EXPECT_EQ(box->parentWidget(), &fenster);
        EXPECT_EQ(box->text().toStdString(), b.text);
        EXPECT_EQ(box->windowTitle().toStdString(), b.titel);
        EXPECT_EQ(box->standardButtons(), b.knoepfe);
        EXPECT_EQ(box->icon(), b.symbol);
        box->show();
        QCoreApplication::processEvents();
        // Wide enough for the whole title beside the frame's icon and buttons.
        QFont fett = QApplication::font();
        fett.setBold(true);
        // 120 pixels leave room for the frame's icon and buttons next to the bold title.
        EXPECT_GE(box->width(), QFontMetrics(fett).horizontalAdvance(box->windowTitle()) + 120);
        if (b.stil == 36) {
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
            EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        }
        EXPECT_TRUE(box->grab().save(bildOrdner() + QLatin1Char('/') + QLatin1String(b.datei)));
    }

    auto dialog = baueDateiDialog(&fenster, importDialogDaten());
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Jahrgangs Dateien aus Version 1.1a (*.ssv)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("ssv"));
    // Sets the dialog to the current folder, so the picture shows the test's folder.
    dialog->setDirectory(QDir::currentPath());
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(bildOrdner() + QStringLiteral("/vendralimo-dateiwahl.png")));
}

// The plug-in's real question box, as the program's, takes no Escape: it stays open until Ja or Nein.
TEST_F(Einstieg, EscapeLaesstDieFrageOffen) {
    bool offen = false;
    Bediener b({[&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // Processes events up to 50 times until the box is the active window, so the key reaches
        // the box.
        for (int i = 0; i < 50 && QApplication::activeWindow() != box; ++i) QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // If Escape left the box open, Yes is clicked so exec returns; offen records whether it
        // stayed open.
        if ((offen = box->isVisible())) box->button(QMessageBox::Yes)->click();
    }});
    // IDYES can only come from the Yes click, which shows that Escape did not close the box with
    // another result.
    EXPECT_EQ(echteDialoge().meldung(nullptr, FRAGE_TEXT, FRAGE_TITEL, MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_TRUE(offen);
    EXPECT_EQ(b.offen(), 0u);
}
