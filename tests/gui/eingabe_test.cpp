// What the user types into the dialogs the main window opens, as real key events: the first keys
// land in the first field and replace what it holds; a character the data file cannot store is left
// out with a hint.
#include "app/stundenplanmatrix.h"
#include "model/schulverwaltung/schulverwaltung.h"
#include "dialogs/ui/klassendialog.h"
#include "dialogs/ui/lehrerdialog.h"
#include "dialogs/ui/raumdialog.h"
#include "dialogs/ui/schuelerdialog.h"
#include "dialogs/ui/termindialoge.h"
#include "fensterhilfe.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

// Keys to whatever has the focus, each with its text (QTest::keyClicks passes Latin-1 only).
void tippe(const QString& text) {
    for (const QChar c : text) {
        const auto taste = c == '\t' ? Qt::Key_Tab : static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), taste, QString(c), Qt::NoModifier);
    }
}

// Runs `handle` on the record dialog of type D once it is shown and active, then closes it.
template <class D>
void bei(std::function<void(TFormularDialog*)> handle, bool* gefunden) {
    beiModalemFenster<D>(
        [handle](D* d) {
            for (int i = 0; i < 50 && QApplication::activeWindow() != d; ++i) QApplication::processEvents();
            handle(d);
            d->reject();
        },
        gefunden);
}
using Bei = void (*)(std::function<void(TFormularDialog*)>, bool*);

}  // namespace

using Eingabe = FensterTest;

// A new room or teacher opened with the focus in the subject list or the class choice, where the
// first keys chose by type-ahead. Every record dialog, new or changed, takes them in its first field
// (a stored value is selected and replaced).
TEST_F(Eingabe, WhatIsTypedAtOnceLandsInTheFirstField) {
    auto w = fenster();
    // The record changed is the first row of the list `waehle` or the second entry of that choice;
    // `text` begins as an entry of a list or choice in the dialog.
    const struct { const char* name; Bei bei; int reiter, waehle; const char* text; } faelle[] = {
        {"Schüler", bei<TSchuelerDialog>, REITER_SCHUELER, 103, "5a"},
        {"Lehrer", bei<TLehrerDialog>, REITER_LEHRER, 104, "5a Max"},
        {"Raum", bei<TRaumDialog>, REITER_RAEUME, 102, "Deutschraum"},
        {"Klasse", bei<TKlassenDialog>, REITER_KLASSEN, 107, "7"},
        {"Einzeltermin", bei<TEinzelterminDialog>, REITER_EINZELTERMINE, 105, "De"},
        {"Vertretungstermin", bei<TVertretungsterminDialog>, REITER_VERTRETUNGEN, 117, "De"},
        {"Dauertermin", bei<TDauerterminDialog>, REITER_STUNDENPLAN, 111, "Mi"},
    };
    for (const auto& f : faelle)
        for (const bool aendern : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (aendern ? ", Ändern" : ", Neu"));
            w->waehleReiter(f.reiter);
            if (auto* l = kind<TListenAnsicht>(w.get(), f.waehle)) {
                l->setFokusZeile(0);
            } else if (auto* c = kind<QComboBox>(w.get(), f.waehle)) {
                c->setCurrentIndex(1);
                emit c->activated(1);
            }
            if (aendern && f.waehle == 111) w->stundenplan()->zelle(2, 2)->click();  // Schmidt's lesson
            bool gefunden = false;
            f.bei(
                [&](TFormularDialog* d) {
                    auto* erstes = kind<QLineEdit>(d, 1001);
                    ASSERT_NE(erstes, nullptr);
                    EXPECT_EQ(erstes->text().isEmpty(), !aendern) << erstes->text().toStdString();
                    if (!aendern) bild(d, (std::string("neu-") + f.name).c_str());
                    tippe(QString::fromUtf8(f.text));
                    EXPECT_EQ(erstes->text().toStdString(), f.text);
                    EXPECT_EQ(QApplication::focusWidget(), erstes);
                },
                &gefunden);
            w->befehl(aendern ? CM_AENDERN : CM_NEU);
            EXPECT_TRUE(gefunden);
        }
    EXPECT_EQ(m_meldungen.anzahl(), 0u) << (m_meldungen.anzahl() ? m_meldungen.letzte().text : "");
}

// Einstellungen opened with the cursor before the lowest grade level 5: the typed 6 gave 65, stored
// with an error. "Gehe zu" opened with the cursor before the day: the typed 24 was refused, the field
// being full. The curriculum opened in its list of entries, where typing chose nothing. Each dialog
// opens on its first field with its whole value selected, and the keys typed at once replace it.
TEST_F(Eingabe, WhatIsTypedAtOnceReplacesTheFirstFieldOfEveryDialog) {
    auto w = fenster();
    c_Schulverwaltung* sv = w->schulverwaltung();
    sv->setMinKlasse(5);
    sv->setMaxKlasse(10);
    const struct {
        const char* name;
        std::function<void()> oeffne;
        const char* dialog;  // its object name
        int feld;
        const char* vorher;
        const char* getippt;
        const char* nachher;  // what the field holds then (of a choice: the entry chosen)
    } faelle[] = {
        {"Einstellungen", [&] { w->befehl(CM_EINSTELLUNGEN); }, "id201", 207, "5", "6", "6"},
        {"Gehe zu",
         [&] {
             w->waehleReiter(REITER_STUNDENPLAN);
             kind<QPushButton>(w.get(), 118)->click();
         },
         "id760", 761, "5", "24", "24"},
        {"Curriculum", [&] { w->befehl(CM_CURRICULUM); }, "id290", 294, "Deutsch", "M", "Mathematik"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        bool gefunden = false;
        QString vorher, nachher;
        beiModalemFenster<QDialog>(
            [&](QDialog* d) {
                for (int i = 0; i < 50 && QApplication::activeWindow() != d; ++i) QApplication::processEvents();
                EXPECT_EQ(d->objectName().toStdString(), f.dialog);
                QWidget* feld = kind<QWidget>(d, f.feld);
                ASSERT_NE(feld, nullptr);
                EXPECT_EQ(QApplication::focusWidget(), feld);
                auto text = [feld] {
                    auto* edit = qobject_cast<QLineEdit*>(feld);
                    return edit ? edit->text() : qobject_cast<QComboBox*>(feld)->currentText();
                };
                vorher = text();
                if (auto* edit = qobject_cast<QLineEdit*>(feld)) {
                    EXPECT_EQ(edit->selectedText(), vorher);
                }
                tippe(QString::fromUtf8(f.getippt));
                nachher = text();
                d->reject();
            },
            &gefunden);
        f.oeffne();
        EXPECT_TRUE(gefunden);
        EXPECT_EQ(vorher.toStdString(), f.vorher);
        EXPECT_EQ(nachher.toStdString(), f.nachher);
    }
    EXPECT_EQ(m_meldungen.anzahl(), 0u) << (m_meldungen.anzahl() ? m_meldungen.letzte().text : "");
}

// "ş" typed into a teacher's first name opened a box that took the keys after it. It is left out,
// a hint beside the field names it, and "e", Tab and the name land where they were typed.
TEST_F(Eingabe, ACharacterThatCannotBeStoredIsLeftOutAndTheKeysAfterItLand) {
    auto w = fenster();
    w->waehleReiter(REITER_LEHRER);
    bool gefunden = false;
    bei<TLehrerDialog>(
        [&](TFormularDialog* d) {
            tippe(QString::fromUtf8("Ayşe\tÖzdemir"));
            EXPECT_EQ(kind<QLineEdit>(d, 1001)->text().toStdString(), "Aye");
            EXPECT_EQ(kind<QLineEdit>(d, 1003)->text().toStdString(), "Özdemir");
            EXPECT_EQ(QApplication::focusWidget(), kind<QLineEdit>(d, 1003));
            EXPECT_EQ(QApplication::activeWindow(), d);
            auto* hinweis = d->findChild<QLabel*>(QStringLiteral("zeichenHinweis"));
            ASSERT_NE(hinweis, nullptr);
            EXPECT_TRUE(hinweis->isVisible());
            EXPECT_EQ(hinweis->text().toStdString(), "Diese Zeichen können nicht gespeichert werden: ş");
            // Whole at the default font, on the screen, and over neither field.
            const QRect h = hinweis->geometry();
            EXPECT_EQ(hinweis->font(), QApplication::font());
            EXPECT_GE(hinweis->contentsRect().width() - 2 * hinweis->margin(),
                      QFontMetrics(QApplication::font()).horizontalAdvance(hinweis->text()));
            EXPECT_GE(h.height(), hinweis->sizeHint().height());
            EXPECT_TRUE(d->screen()->availableGeometry().contains(h));
            for (const int id : {1001, 1003}) {
                auto* feld = kind<QLineEdit>(d, id);
                EXPECT_FALSE(h.intersects(QRect(feld->mapToGlobal(QPoint()), feld->size()))) << id;
            }
            // A picture of the dialog with the hint where it stands on the screen.
            const QRect dialog(d->mapToGlobal(QPoint()), d->size()), alles = dialog.united(h).adjusted(-8, -8, 8, 8);
            QPixmap bild(alles.size());
            bild.fill(Qt::darkGray);
            QPainter(&bild).drawPixmap(dialog.topLeft() - alles.topLeft(), d->grab());
            QPainter(&bild).drawPixmap(h.topLeft() - alles.topLeft(), hinweis->grab());
            bild.save(bildschirmfotoOrdner() + QStringLiteral("/zeichenhinweis-lehrer.png"));
        },
        &gefunden);
    w->befehl(CM_NEU);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(m_meldungen.anzahl(), 0u) << (m_meldungen.anzahl() ? m_meldungen.letzte().text : "");
}

// A 70-character class name stopped at the field's length, cut mid-word, with no sign in a field of
// 100 pixels. The key that no longer fits gets the hint, naming the length; the hint takes neither
// the focus nor the keys after it.
TEST_F(Eingabe, AKeyThatNoLongerFitsIsToldAndTheKeysAfterItLand) {
    auto w = fenster();
    w->waehleReiter(REITER_KLASSEN);
    bool gefunden = false;
    bei<TKlassenDialog>(
        [&](TFormularDialog* d) {
            auto* name = kind<QLineEdit>(d, 1005);
            ASSERT_NE(name, nullptr);
            const int laenge = name->maxLength();
            const QString lang = QStringLiteral("Arbeitsgemeinschaft Naturwissenschaften und Technologie, Jahrgänge 7/8");
            ASSERT_EQ(lang.size(), 70);
            ASSERT_LT(laenge, lang.size());
            QTest::mouseClick(name, Qt::LeftButton);
            tippe(lang.left(laenge));
            auto* hinweis = d->findChild<QLabel*>(QStringLiteral("zeichenHinweis"));
            EXPECT_FALSE(hinweis && hinweis->isVisible()) << "a field just filled is not yet too full";
            tippe(lang.mid(laenge));
            EXPECT_EQ(name->text(), lang.left(laenge));
            hinweis = d->findChild<QLabel*>(QStringLiteral("zeichenHinweis"));
            ASSERT_NE(hinweis, nullptr);
            EXPECT_TRUE(hinweis->isVisible());
            EXPECT_EQ(hinweis->text(), QStringLiteral("Das Feld nimmt höchstens %1 Zeichen auf.").arg(laenge));
            EXPECT_TRUE(d->screen()->availableGeometry().contains(hinweis->geometry()));
            EXPECT_FALSE(hinweis->geometry().intersects(QRect(name->mapToGlobal(QPoint()), name->size())));
            EXPECT_EQ(QApplication::focusWidget(), name);
            EXPECT_EQ(QApplication::activeWindow(), d);
            // The keys after it still land in the field: the last word made shorter.
            for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            tippe(QStringLiteral("24"));
            EXPECT_EQ(name->text(), lang.left(laenge - 4) + "24");
        },
        &gefunden);
    w->befehl(CM_NEU);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(m_meldungen.anzahl(), 0u) << (m_meldungen.anzahl() ? m_meldungen.letzte().text : "");
}
